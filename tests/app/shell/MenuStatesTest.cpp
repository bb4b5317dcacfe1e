/*
 * Checks the state rule and the blanket switch on MenuStates, where flags are plain members and
 * one flag can stand for several items. The first test carries one object through the camera
 * states, so each step starts from the flags the previous one left. The second calls the switch
 * with and without a camera.
 */
#include "MenuStates.h"

#include <gtest/gtest.h>

using namespace solvane::shell;

namespace {

struct Expected {
    bool file, live, camera, monitor, hdmi, align;
};

void expect(const MenuStates& m, Expected e, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(m.fileItems, e.file);
    EXPECT_EQ(m.liveItem, e.live);
    EXPECT_EQ(m.cameraMenuItem, e.camera);
    EXPECT_EQ(m.turnOFFCameraImageMonitorMenuItem, e.monitor);
    EXPECT_EQ(m.ControlHDMIExternalRecordingMenuItem, e.hdmi);
    EXPECT_EQ(m.alignMenuItemList, e.align);
}

TEST(MenuStates, StateRuleByCameraState)
{
    MenuStates m;
    MenuInputs in;
    setMenuItemListBasedOnDeviceConnection(m, in);
    expect(m, {false, false, false, false, false, false}, "no camera");

    in.cameraConnected = true;
    in.liveViewDisplayed = true;
    in.movieRecording = true;
    setMenuItemListBasedOnDeviceConnection(m, in);
    expect(m, {true, false, false, true, false, true}, "recording");

    in.movieRecording = false;
    in.shootingGoing = true;
    setMenuItemListBasedOnDeviceConnection(m, in);
    expect(m, {false, false, false, false, false, true}, "shooting");
    EXPECT_FALSE(m.appItems);
    EXPECT_FALSE(m.toolItems);
    EXPECT_FALSE(m.helpItem);

    // The shooting ends: the items it turned off come back with the state rule.
    in.shootingGoing = false;
    in.fullySupported = false;
    in.monitorOffSettable = true;
    setMenuItemListBasedOnDeviceConnection(m, in);
    // Live view is still displayed, so align stays on; the camera item comes back, but the live
    // item stays off.
    expect(m, {true, false, true, true, false, true}, "idle");
    EXPECT_TRUE(m.appItems);
    EXPECT_TRUE(m.toolItems);
    EXPECT_TRUE(m.helpItem);
}

TEST(MenuStates, BlanketSwitch)
{
    MenuStates m;
    MenuInputs in;
    in.cameraConnected = true;
    in.movieRecording = true;
    // Both flags are set first so that the false values below can only come from the switch.
    m.cameraMenuItem = m.liveItem = true;
    setMenuMainItemListEnable(m, true, in);
    EXPECT_FALSE(m.cameraMenuItemList);
    EXPECT_FALSE(m.cameraMenuItem);
    EXPECT_FALSE(m.liveItem);
    EXPECT_FALSE(m.alignMenuItemList); // live view hidden

    MenuStates n;
    // Starts at false so that a switch writing true without a camera would show.
    n.cameraMenuItemList = false;
    setMenuMainItemListEnable(n, true, MenuInputs{});
    EXPECT_FALSE(n.cameraMenuItemList); // without a camera the camera menu is not touched
    setMenuMainItemListEnable(n, false, MenuInputs{});
    EXPECT_FALSE(n.fileMenuItemList);
    EXPECT_FALSE(n.commandItems);
    EXPECT_FALSE(n.appItems);
}

} // namespace
