/*
 * Decides which menu items can be chosen, with some flags standing for a whole set, such as the
 * tool items. Both rules overwrite flags in the MenuStates passed in and keep no earlier values,
 * so where they touch the same flag the later call wins.
 */
#include "MenuStates.h"

namespace solvane::shell {
namespace {

void setGroups(MenuStates& m, bool v)
{
    m.appItems = v;
    m.fileItems = v;
    m.toolItems = v;
    m.helpItem = v;
}

} // namespace

void setMenuMainItemListEnable(MenuStates& m, bool value, const MenuInputs& in)
{
    m.fileMenuItemList = value;
    m.appMenuItemList = value;
    setGroups(m, value);
    m.enviMemuItemList = value;
    if (in.cameraConnected) {
        if (in.movieRecording) {
            // These go off even when value is true; without a camera the five flags are left
            // untouched.
            m.cameraMenuItemList = false;
            m.turnOFFCameraImageMonitorMenuItem = false;
            m.ControlHDMIExternalRecordingMenuItem = false;
            m.liveItem = false;
            m.cameraMenuItem = false;
        } else {
            m.cameraMenuItemList = value;
        }
    }
    m.alignMenuItemList = value && in.liveViewDisplayed;
    m.helpMenuItemList = value;
    m.commandItems = value;
}

void setMenuItemListBasedOnDeviceConnection(MenuStates& m, const MenuInputs& in)
{
    if (!in.cameraConnected) {
        m.fileItems = false;
        m.liveItem = false;
        m.cameraMenuItem = false;
        m.turnOFFCameraImageMonitorMenuItem = false;
        m.ControlHDMIExternalRecordingMenuItem = false;
        m.alignMenuItemList = false;
        return;
    }
    m.fileItems = true;
    m.liveItem = in.fullySupported;
    m.alignMenuItemList = in.liveViewDisplayed;
    // Checked before shootingGoing, so when both are true the recording rule applies and the
    // application, tool and help flags keep their values.
    if (in.movieRecording) {
        m.turnOFFCameraImageMonitorMenuItem = true;
        m.ControlHDMIExternalRecordingMenuItem = false;
        m.liveItem = false;
        m.cameraMenuItem = false;
        return;
    }
    if (in.shootingGoing) {
        m.liveItem = false;
        m.cameraMenuItem = false;
        m.ControlHDMIExternalRecordingMenuItem = false;
        m.turnOFFCameraImageMonitorMenuItem = false;
        // Also overrides the fileItems = true set above, so the file items are off during a
        // shooting.
        setGroups(m, false);
        return;
    }
    // Idle: what the shooting turned off is back.
    setGroups(m, true);
    m.cameraMenuItem = true;
    m.turnOFFCameraImageMonitorMenuItem = in.monitorOffSettable;
    m.ControlHDMIExternalRecordingMenuItem = in.hdmiRecordingSettable;
}

} // namespace solvane::shell
