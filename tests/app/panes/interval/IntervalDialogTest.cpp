// The interval timer dialog's rules: how the controls follow the switch, when
// it closes, each change's undo entry, and the restore record on disk.
#include "app/panes/interval/IntervalDialog.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/IntervalDetails.h"

#include "app/settings/SettingsStore.h"

#include "NewestUndo.h"
#include "../../utilities/AppServicesDouble.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>

using namespace interval;
using solvane::bridge::DeviceDetails;
using solvane::utilities::AppState;
using intervaltest::newestUndo;

namespace {

// An application state with a camera model, acting as its own services. AppServicesDouble must
// stay the first base: bases are built in the order they are listed, and AppState is handed a
// reference to that part.
struct WithCamera : AppServicesDouble, AppState {
    WithCamera() : AppState(static_cast<AppServicesDouble&>(*this)) { connectedDeviceDetails = std::make_shared<DeviceDetails>(); }
};

} // namespace

TEST(IntervalDialog, ControlsFollowTheSwitchUntilCancelAndTimeExposure)
{
    struct Case {
        const char* what;
        int on, untilCancel;
        bool atTime;
        bool options, interval, shots, start;
        const char* startKey;
    } cases[] = {
        {"off", 0, 0, false, true, true, true, true, "IDS_INTERVALSHOOTINGVC_STARTSHOOTING"},
        {"on", 1, 0, false, false, false, false, true, "IDS_INTERVALSHOOTINGVC_STOP"},
        {"until cancelled", 0, 1, false, true, true, false, true, "IDS_INTERVALSHOOTINGVC_STARTSHOOTING"},
        {"time exposure", 0, 0, true, true, true, true, false, "IDS_INTERVALSHOOTINGVC_STARTSHOOTING"},
        {"on at time", 1, 0, true, false, false, false, false, "IDS_INTERVALSHOOTINGVC_STOP"},
    };
    for (const Case& c : cases) {
        DeviceDetails d;
        d.interval().intervalShootOnOffValue = c.on;
        d.interval().isIntervalShootingUntilCancel = c.untilCancel;
        // The camera counts as being at time exposure when a time index was found and the current
        // shutter index equals it: 9 against 9 in the "time" rows, 3 against 9 in the others.
        d.exposure().isTimeFound = true;
        d.exposure().shutterTimeIndex = 9;
        d.exposure().shutterSettingCurrentIndex = c.atTime ? 9 : 3;
        const IntervalLook look = intervalLook(&d);
        EXPECT_EQ(look.optionsEnabled, c.options) << c.what;
        EXPECT_EQ(look.intervalEditable, c.interval) << c.what;
        EXPECT_EQ(look.shotsEditable, c.shots) << c.what;
        EXPECT_EQ(look.startEnabled, c.start) << c.what;
        EXPECT_EQ(look.startKey, c.startKey) << c.what;
    }
    // Without a camera the look is that of an idle timer: editable, startable and off.
    const IntervalLook none = intervalLook(nullptr);
    EXPECT_TRUE(none.startEnabled && none.shotsEditable && !none.on);
}

TEST(IntervalDialog, ClosesInMovieHdrBracketingAndSelfTimerUnlessSwitchedOn)
{
    DeviceDetails d;
    EXPECT_FALSE(asksToClose(&d, {}));
    EXPECT_TRUE(asksToClose(&d, {.movieMode = true}));
    EXPECT_TRUE(asksToClose(&d, {.bracketing = 1}));
    EXPECT_TRUE(asksToClose(&d, {.selfTimer = 1}));
    // Only the value 1 is shown to close for bracketing; 2 leaves the dialog open. Fields not
    // named in the braces keep their defaults.
    EXPECT_FALSE(asksToClose(&d, {.bracketing = 2}));
    d.colour().hDrMode = 3;
    EXPECT_TRUE(asksToClose(&d, {}));
    EXPECT_FALSE(asksToClose(nullptr, {}));

    // hDrMode is still 3 here, so asking to close and being allowed to are separate questions:
    // mayClose() turns on the switch, not on the mode.
    EXPECT_TRUE(mayClose(&d));
    d.interval().intervalShootOnOffValue = 1;
    EXPECT_FALSE(mayClose(&d));
    EXPECT_TRUE(mayClose(nullptr));
    // The switch is already 1 at this point, yet the button stays. It is hidden by
    // isIntervalShootingStart, the series actually running, and not by the switch.
    EXPECT_FALSE(closeButtonHidden(&d));
    d.interval().isIntervalShootingStart = 1;
    EXPECT_TRUE(closeButtonHidden(&d));
    EXPECT_FALSE(closeButtonHidden(nullptr));
}

TEST(IntervalDialog, StartTogglesWithoutUndoAndAnIdleSwitchDrops)
{
    AppServicesDouble noneServices;
    AppState none {noneServices};
    // With no camera there is no switch to toggle, and the false tells the caller so.
    EXPECT_FALSE(toggleStart(none));

    WithCamera app;
    auto& d = *app.connectedDeviceDetails;
    d.interval().intervalShootOnOffValue = 7; // anything but 1 switches on
    EXPECT_TRUE(toggleStart(app));
    EXPECT_EQ(d.interval().intervalShootOnOffValue, 1);
    EXPECT_TRUE(toggleStart(app));
    EXPECT_EQ(d.interval().intervalShootOnOffValue, 0);
    // Two toggles have run and neither left an entry, unlike switchOnOff(), which registers the
    // value before.
    EXPECT_EQ(app.undoRedo.undoCount(), 0u);

    d.interval().intervalShootOnOffValue = 1;
    // True as the second argument keeps the switch on, even though no release is queued and no
    // series was started in the model.
    dropIdleSwitch(app, true);
    EXPECT_EQ(d.interval().intervalShootOnOffValue, 1);
    // A press the shutter pane has not run yet is no idle switch.
    app.isReleaseQueued = true;
    dropIdleSwitch(app, false);
    EXPECT_EQ(d.interval().intervalShootOnOffValue, 1);
    app.isReleaseQueued = false;
    dropIdleSwitch(app, false);
    EXPECT_EQ(d.interval().intervalShootOnOffValue, 0);
}

TEST(IntervalDialog, OptionsRegisterTheirValueBefore)
{
    AppServicesDouble noneServices;
    AppState none {noneServices};
    // The two options differ without a camera: autofocus registers nothing, while until-cancel
    // still registers 0 as its value before.
    setAutofocus(none, true);
    EXPECT_EQ(none.undoRedo.undoCount(), 0u);
    setUntilCancel(none, true);
    EXPECT_EQ(newestUndo(none), std::make_pair(appvalue::IntervalUntilCancel, std::int64_t {0}));

    WithCamera app;
    auto& d = *app.connectedDeviceDetails;
    // A redo entry is planted first, so that the count of 0 further down proves that a new change
    // discards what could be redone.
    app.undoRedo.registerRedo(1, std::int32_t {0}, "x");
    setAutofocus(app, true);
    EXPECT_EQ(d.interval().iSIntervalAutoFoucsEnabled, 1);
    EXPECT_EQ(app.undoRedo.redoCount(), 0u);
    setUntilCancel(app, true);
    EXPECT_EQ(d.interval().isIntervalShootingUntilCancel, 1);
    // Reading the newest entry also takes it off the list, so the entries come back in reverse:
    // until-cancel, set last, then autofocus. Swapping these two lines would fail the test.
    EXPECT_EQ(newestUndo(app), std::make_pair(appvalue::IntervalUntilCancel, std::int64_t {0}));
    EXPECT_EQ(newestUndo(app), std::make_pair(appvalue::IntervalAutoFocus, std::int64_t {0}));
}

TEST(IntervalDialog, CounterChangesRegisterTheStateBeforeOrNothing)
{
    WithCamera app;
    auto& d = *app.connectedDeviceDetails;
    d.interval().numberOfIntervalShoots = 10;
    // An empty count is what a refused arrow click yields, so it must leave no undo entry.
    changeShots(app, std::nullopt);
    EXPECT_EQ(app.undoRedo.undoCount(), 0u);
    changeShots(app, 11);
    EXPECT_EQ(d.interval().numberOfIntervalShoots, 11);
    EXPECT_EQ(newestUndo(app), std::make_pair(appvalue::IntervalShots, std::int64_t {10}));

    // Each unit under its own number, the whole interval in seconds before.
    const IntervalTime shown {1, 2, 3};
    for (auto [unit, number] : {std::pair {Unit::hours, appvalue::IntervalHours}, std::pair {Unit::minutes, appvalue::IntervalMinutes},
             std::pair {Unit::seconds, appvalue::IntervalSeconds}}) {
        // The entry is built from the interval passed in and not from the model, which holds 0:0:1
        // after the first pass. That is why each pass finds 1 * 3600 + 2 * 60 + 3 = 3723.
        changeInterval(app, unit, shown, IntervalTime {0, 0, 0});
        EXPECT_EQ(newestUndo(app), std::make_pair(number, std::int64_t {3723}));
        EXPECT_EQ(app.intervalShootDuration, 1u) << "zero is kept as one second";
        EXPECT_EQ(d.interval().intervalSecCounter, 1);
    }

    AppServicesDouble noneServices;

    AppState none {noneServices};
    changeShots(none, 5);
    // With no camera to hold a count, the value before is the fixed 2.
    EXPECT_EQ(newestUndo(none), std::make_pair(appvalue::IntervalShots, std::int64_t {2}));
    changeInterval(none, Unit::minutes, {0, 4, 0}, IntervalTime {0, 5, 0});
    // The release interval lives in the application state, so it follows without a camera too: 5 *
    // 60 = 300.
    EXPECT_EQ(none.intervalShootDuration, 300u);
}

TEST(IntervalDialog, TheRestoreRecordIsWrittenToDiskOnlyWhenHeld)
{
    WithCamera app;
    EXPECT_FALSE(saveToRestore(app));
    EXPECT_FALSE(solvane::settings::restoreStore().checkFileExists());

    auto& d = *app.connectedDeviceDetails;
    d.interval().numberOfIntervalShoots = 10;
    d.interval().intervalSecCounter = 5;
    d.interval().iSIntervalAutoFoucsEnabled = 1;
    // Saving fills a record that is already held and does not create one, hence the false and the
    // absent file above.
    app.restoreSetting.emplace();
    std::filesystem::create_directories(solvane::settings::restoreStore().filePath().parent_path()); // as at launch
    ASSERT_TRUE(saveToRestore(app));
    // Read back from the file and not from app.restoreSetting, so the test covers the writing as
    // well as the copying.
    const auto read = solvane::settings::restoreStore().readJsonFile(solvane::settings::kRestoreFileName);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->intervalNoOfShoot, 10);
    EXPECT_EQ(read->intervalSecond, 5);
    EXPECT_EQ(read->intervalMinute, 0);
    EXPECT_EQ(read->isIntervalPerformFocus, 1);
    EXPECT_EQ(read->isIntervalOnOFF, 0);
}

TEST(IntervalDialog, OnAndOffButtonsRegisterTheSwitchAndOffClearsTheOptions)
{
    struct Case {
        std::int64_t tag;
        bool acts;
        int on, autofocus, untilCancel;
    } cases[] = {
        {kOnTag, true, 1, 1, 1},
        {kOffTag, true, 0, 0, 0},
        {102, false, 1, 1, 1},
    };
    for (const Case& c : cases) {
        WithCamera app;
        auto& d = *app.connectedDeviceDetails;
        // The on row starts from off and the off row from on, so both really flip the switch. The
        // unknown tag 102 starts from 1 and must leave it there.
        d.interval().intervalShootOnOffValue = c.tag == kOnTag ? 0 : 1;
        d.interval().iSIntervalAutoFoucsEnabled = 1;
        d.interval().isIntervalShootingUntilCancel = 1;
        app.undoRedo.registerRedo(1, std::int32_t {0}, "x");
        // Taken before the call, which overwrites the switch; the undo entry must carry this older
        // value.
        const std::int64_t before = d.interval().intervalShootOnOffValue;
        EXPECT_EQ(switchOnOff(app, c.tag), c.acts) << c.tag;
        EXPECT_EQ(d.interval().intervalShootOnOffValue, c.on) << c.tag;
        EXPECT_EQ(d.interval().iSIntervalAutoFoucsEnabled, c.autofocus) << c.tag;
        EXPECT_EQ(d.interval().isIntervalShootingUntilCancel, c.untilCancel) << c.tag;
        if (c.acts) {
            EXPECT_EQ(app.undoRedo.redoCount(), 0u) << c.tag;
            EXPECT_EQ(newestUndo(app), std::make_pair(appvalue::IntervalOnOff, before)) << c.tag;
        } else {
            EXPECT_EQ(app.undoRedo.undoCount(), 0u) << c.tag;
            // A tag that does nothing must not cost the user the redo list either: the planted
            // entry is still there.
            EXPECT_EQ(app.undoRedo.redoCount(), 1u) << c.tag;
        }
    }
    AppServicesDouble noneServices;
    AppState none {noneServices};
    // Without a camera the off tag still counts as handled and registers 0 as the state before.
    EXPECT_TRUE(switchOnOff(none, kOffTag));
    EXPECT_EQ(newestUndo(none), std::make_pair(appvalue::IntervalOnOff, std::int64_t {0}));
}

TEST(IntervalDialog, SpinBoxesFollowThePointerByTheirAreaKey)
{
    struct Case {
        const char* what;
        int running, untilCancel;
        bool shots, interval;
    } cases[] = {
        {"idle", 0, 0, true, true},
        {"until cancelled", 0, 1, false, true},
        {"running", 1, 0, false, false},
    };
    for (const Case& c : cases) {
        DeviceDetails d;
        // What locks the boxes is the running series, not the on/off switch, which this test
        // leaves alone. Until-cancel locks the shots box alone, since the interval still matters
        // then.
        d.interval().isIntervalShootingStart = c.running;
        d.interval().isIntervalShootingUntilCancel = c.untilCancel;
        EXPECT_EQ(spinBoxFollowsPointer(&d, kShotsArea), c.shots) << c.what;
        for (std::string_view key : {kHoursArea, kMinutesArea, kSecondsArea})
            EXPECT_EQ(spinBoxFollowsPointer(&d, key), c.interval) << c.what << ' ' << key;
        // A key that names none of the four areas is refused even when the timer is idle.
        EXPECT_FALSE(spinBoxFollowsPointer(&d, "StepperView")) << c.what;
    }
    EXPECT_FALSE(spinBoxFollowsPointer(nullptr, kHoursArea));
}
