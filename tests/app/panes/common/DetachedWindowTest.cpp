#include "app/model/DeviceDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/panes/common/DetachedWindowRules.h"

#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

using namespace solvane::panes;
using platform::ui::Rect;
using solvane::bridge::DeviceDetails;

namespace {

auto parts(const Rect& r) { return std::make_tuple(r.minX(), r.minY(), r.width(), r.height()); }
using Four = std::tuple<double, double, double, double>;

} // namespace

TEST(DetachedWindow, CloseRules)
{
    using K = DialogKind;
    using R = CloseRule;
    // Without a camera every rule closes every dialog.
    for (auto rule : {R::PopUp, R::Top, R::Shooting, R::Cancel})
        for (auto kind : {K::Other, K::IntervalTimer, K::FocusShift, K::Connection, K::WhiteBalance})
            EXPECT_TRUE(detachedWindowCloses(rule, kind, nullptr, false));

    DeviceDetails d;
    struct Case {
        R rule;
        K kind;
        bool closes;
    };
    // Nothing running: the top rule takes the connection dialogs, the shooting rule the others.
    const Case idle[] = {{R::PopUp, K::Other, true}, {R::PopUp, K::Connection, true}, {R::Top, K::Connection, true},
        {R::Top, K::Other, false}, {R::Top, K::IntervalTimer, false}, {R::Shooting, K::Connection, false},
        {R::Shooting, K::WhiteBalance, true}, {R::Shooting, K::IntervalTimer, true}, {R::Cancel, K::FocusShift, true}};
    for (const auto& c : idle)
        EXPECT_EQ(detachedWindowCloses(c.rule, c.kind, &d, false), c.closes) << int(c.rule) << " " << int(c.kind);

    d.interval().intervalShootOnOffValue = 1;
    for (auto rule : {R::PopUp, R::Shooting, R::Cancel})
        EXPECT_FALSE(detachedWindowCloses(rule, K::IntervalTimer, &d, false)) << int(rule);
    EXPECT_TRUE(detachedWindowCloses(R::PopUp, K::Other, &d, false)); // only the dialog that controls it stays
    d.interval().intervalShootOnOffValue = 0;

    d.specialShooting().isFocusShiftShootingStart = 1;
    EXPECT_FALSE(detachedWindowCloses(R::PopUp, K::FocusShift, &d, false));
    EXPECT_FALSE(detachedWindowCloses(R::Shooting, K::Other, &d, true)); // the focus-shift pop-up is up
    EXPECT_TRUE(detachedWindowCloses(R::Cancel, K::FocusShift, &d, false)); // cancel reads the on/off value only
    d.specialShooting().isFocusShiftShootingON_OFFValue = 1;
    EXPECT_FALSE(detachedWindowCloses(R::Cancel, K::FocusShift, &d, false));

    std::ostringstream console;
    detachedWindowCloses(R::PopUp, K::FocusShift, &d, false, &console);
    d.specialShooting().isFocusShiftShootingStart = d.specialShooting().isFocusShiftShootingON_OFFValue = 0;
    detachedWindowCloses(R::Shooting, K::Other, &d, false, &console);
    EXPECT_EQ(console.str(), "popUpAction  Inside ---------> 1\npopUpAction else ---------> 0\n");
}

TEST(DetachedWindow, PlacementBesideTheMainWindow)
{
    const ScreenFrames screen {{0, 0, 1920, 1080}, {0, 0, 1920, 1050}};
    DetachedPlacement in;
    in.screens = {screen};
    in.mainScreen = 0;
    in.frame = {0, 0, 300, 200};
    in.mainWindow = Rect {600, 100, 530, 700};
    in.sender = {0, 650};
    // Right edge on the main window's left edge, top level with the pane's top.
    EXPECT_EQ(parts(placeDetachedWindow(in)), (Four {300, 550, 300, 200}));

    // Too far left: to the right of the main window.
    in.mainWindow = Rect {100, 100, 530, 700};
    EXPECT_EQ(parts(placeDetachedWindow(in)), (Four {630, 550, 300, 200}));
    // ... and past the right limit there: half the limit.
    in.mainWindow = Rect {100, 100, 1700, 700};
    EXPECT_EQ(parts(placeDetachedWindow(in)), (Four {960, 550, 300, 200}));

    // A pane low in the window: the dialog's bottom on the main window's bottom.
    in.mainWindow = Rect {600, 100, 530, 700};
    in.sender = {0, 100};
    EXPECT_EQ(parts(placeDetachedWindow(in)), (Four {300, 100, 300, 200}));

    // The white-balance dialog goes by the main window's bottom whatever the pane.
    in.dialog = DialogKind::WhiteBalance;
    in.dialogViewHeight = 180;
    EXPECT_EQ(parts(placeDetachedWindow(in)), (Four {300, 100 + (180 - 200) + 20, 300, 200}));
}

TEST(DetachedWindow, PlacementAfterAMove)
{
    DetachedPlacement in;
    in.screens = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1050}}};
    in.mainScreen = 0;
    in.mainWindow = Rect {600, 100, 530, 700};
    in.frame = {40, 500, 300, 260};
    in.previousFrame = Rect {40, 500, 300, 200};
    in.showRestorePosition = true;
    in.moved = true;
    EXPECT_EQ(parts(placeDetachedWindow(in)), (Four {40, 500, 300, 260})); // stays where the user put it
    in.dialog = DialogKind::WhiteBalance;
    in.dialogViewHeight = 260;
    EXPECT_EQ(parts(placeDetachedWindow(in)), (Four {40, 440, 300, 260})); // its top kept
    in.previousFrame = Rect {40, 100, 300, 200}; // near the screen's bottom
    EXPECT_EQ(parts(placeDetachedWindow(in)), (Four {40, 120, 300, 260}));
    // Not moved: placed beside the main window again.
    in.moved = false;
    in.dialog = DialogKind::Other;
    in.sender = {0, 650};
    EXPECT_EQ(parts(placeDetachedWindow(in)), (Four {300, 490, 300, 260}));
}

TEST(DetachedWindow, SecondScreen)
{
    DetachedPlacement in;
    in.screens = {{{0, 0, 1440, 900}, {0, 0, 1440, 870}}, {{1440, 0, 1920, 1080}, {1440, 0, 1920, 1050}}};
    in.mainScreen = 0;
    in.frame = {0, 0, 300, 200};
    in.mainWindow = Rect {1500, 100, 530, 700};
    in.sender = {0, 650};
    // Beyond the first screen the second counts: left of its edge, so to the right of the main window.
    EXPECT_EQ(parts(placeDetachedWindow(in)), (Four {2030, 550, 300, 200}));
    // Its right limit adds the first screen's width: past 3360, half of it.
    in.mainWindow = Rect {3000, 100, 530, 700};
    in.frame = {0, 0, 1700, 200};
    EXPECT_EQ(parts(placeDetachedWindow(in)), (Four {1680, 550, 1700, 200}));
}
