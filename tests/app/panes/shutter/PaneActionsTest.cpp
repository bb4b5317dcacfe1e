#include "FakePaneHost.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include "../../shared/CapturedLog.h"

#include <gtest/gtest.h>

#include <memory>

TEST(PaneActions, StopCancelsThenClearsTheSeries)
{
    FakeHost h;
    h.camera->interval().isIntervalShootingStart = 1;
    h.camera->specialShooting().isFocusShiftShootingStart = 1;
    h.camera->specialShooting().specialShootingModeCurrentIndex = 2; // the camera's focus-shift mode keeps its flag
    h.camera->movie().isMovieRecordingStart = 1;
    PaneActions actions(h);
    actions.stop();
    EXPECT_EQ(h.stopButton, std::vector<bool> {false});
    h.drain();
    EXPECT_EQ(h.stopButton, (std::vector<bool> {false, true}));
    EXPECT_EQ(h.count("cancel"), 1);
    EXPECT_EQ(h.camera->interval().isIntervalShootingStart, 0);
    EXPECT_EQ(h.camera->specialShooting().isFocusShiftShootingStart, 1);
    EXPECT_EQ(h.camera->movie().isMovieRecordingStart, 1);
    const auto cancel = std::find(h.events.begin(), h.events.end(), "cancel");
    const auto notif = std::find(h.events.begin(), h.events.end(), "timerShootingNotif");
    EXPECT_LT(cancel, notif);
    // In that mode the flags decide no strip: the stop itself shows the
    // shooting buttons again, before the information line is rewritten.
    EXPECT_EQ(h.count("shootingButtons"), 1);
    const auto buttons = std::find(h.events.begin(), h.events.end(), "shootingButtons");
    EXPECT_LT(cancel, buttons);
    EXPECT_LT(buttons, std::find(h.events.begin(), h.events.end(), "infoLabel"));

    FakeHost modal;
    modal.modal = true;
    PaneActions modalActions(modal);
    modalActions.stop();
    modal.drain();
    EXPECT_EQ(modal.count("cancel"), 0);
}

TEST(PaneActions, ModeSwitchRefreshesOnlyWhenTheCameraTakesIt)
{
    for (bool accepted : {true, false}) {
        FakeHost h;
        h.selectorAccepted = accepted;
        PaneActions actions(h);
        CapturedLog log;
        actions.selectMode(1);
        h.drain();
        // The camera's answer, on standard output.
        using solvane::applog::Level;
        EXPECT_EQ(log.lines, (CapturedLog::Lines {{Level::output, accepted ? "true" : "false"}}));
        EXPECT_EQ(h.selectorWritten, 1);
        // On the camera's road, not beside it.
        EXPECT_EQ(h.cameraWrites, std::vector<std::int32_t> {solvane::bridge::setting::LiveViewSelector});
        EXPECT_EQ(h.count("modeRefresh"), accepted ? 1 : 0);
        EXPECT_EQ(h.count("UpdateUINotif"), accepted ? 1 : 0) << accepted;
        EXPECT_EQ(h.count("ShootingPopUp"), 1);
    }
    // The panes refresh once, from the new side's settings: after the re-read,
    // which reads into the camera of the press, whatever connected meanwhile.
    FakeHost h;
    PaneActions actions(h);
    const auto pressed = h.camera;
    actions.selectMode(1);
    h.camera = std::make_shared<DeviceDetails>();
    h.drain();
    EXPECT_EQ(h.count("UpdateUINotif"), 1);
    EXPECT_EQ(h.count("timerShootingNotif"), 0);
    EXPECT_EQ(h.rereadCameras, (std::vector<std::shared_ptr<DeviceDetails>> {pressed}));
    const auto reread = std::find(h.events.begin(), h.events.end(), "modeRefresh");
    EXPECT_LT(reread, std::find(h.events.begin(), h.events.end(), "UpdateUINotif"));

    FakeHost none;
    none.camera = nullptr;
    PaneActions noneActions(none);
    noneActions.selectMode(0);
    none.drain();
    EXPECT_EQ(none.selectorWritten, -1);
}

// Without a camera facade the switch closes the pop-up and ends there: no
// answer is printed, nothing is re-read and the panes are not refreshed.
TEST(PaneActions, AModeSwitchWithoutAFacadeEndsSilently)
{
    FakeHost h;
    h.facade = false;
    PaneActions actions(h);
    CapturedLog log;
    actions.selectMode(1);
    h.drain();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(h.selectorWritten, -1);
    EXPECT_EQ(h.count("modeRefresh"), 0);
    EXPECT_EQ(h.count("UpdateUINotif"), 0);
    EXPECT_EQ(h.count("ShootingPopUp"), 1);
}

TEST(PaneActions, AModeSwitchTheCameraAnswersAfterThePanesEndLeavesThePaneAlone)
{
    FakeHost h;
    auto actions = std::make_unique<PaneActions>(h);
    actions->selectMode(1);
    ASSERT_EQ(h.background.size(), 1u);
    auto write = std::move(h.background.front());
    h.background.pop_front();
    h.drain(); // the pop-up closes while the pane lives
    // The pane ends while the write waits on the camera.
    actions.reset();
    h.ended = true;
    write();
    h.drain();
    EXPECT_EQ(h.selectorWritten, 1);
    EXPECT_EQ(h.count("modeRefresh"), 0);
    EXPECT_EQ(h.count("UpdateUINotif"), 0);
}

TEST(PaneActions, AStopTheCameraAnswersAfterThePanesEndLeavesThePaneAlone)
{
    FakeHost h;
    h.camera->interval().isIntervalShootingStart = 1;
    auto actions = std::make_unique<PaneActions>(h);
    h.endsWhileAnswering(actions); // while the camera cancels
    actions->stop();
    h.drain();
    EXPECT_EQ(h.count("cancel"), 1);
    EXPECT_EQ(h.stopButton, std::vector<bool> {false});
    EXPECT_EQ(h.camera->interval().isIntervalShootingStart, 1);
    EXPECT_EQ(h.count("timerShootingNotif"), 0);
}
