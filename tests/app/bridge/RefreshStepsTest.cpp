/*
 * Runs the refresh steps one by one on a fresh state and checks what each leaves in the camera
 * model, in the shared state and in the notifications it posts. The fixture subscribes to four
 * notification names and appends each arrival to one list, so a test reads both the number and the
 * order of posts. Most tests begin without a connected model, then connect one and change its
 * fields between calls. The menu steps report through callbacks instead, which the last test
 * collects as marks.
 */
#include "app/bridge/RefreshSteps.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"

#include <gtest/gtest.h>

using solvane::bridge::DeviceDetails;
using namespace solvane::bridge;

namespace {

struct RefreshSteps : ::testing::Test {
    RefreshSteps()
    {
        // The callback captures this and a view of the name, so the constant's text has to outlive
        // the subscription. The tests read the list right after a step without running a loop, so
        // they rely on each post being delivered before the step returns.
        for (std::string_view name : {Constants::batteryStatusNotif, Constants::closePopUpNotify,
                 Constants::updateUINotif, Constants::timerShootingNotif})
            ids.push_back(center.addObserver(std::string(name), nullptr,
                [this, name](const platform::Notification&) { posted.emplace_back(name); }));
    }
    ~RefreshSteps() override
    {
        // The center is shared and outlives the fixture; an observer left behind would append to
        // the list of a destroyed test object on the next post.
        for (auto id : ids)
            center.removeObserver(id);
    }
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    std::vector<platform::NotificationCenter::ObserverId> ids;
    std::vector<std::string> posted;
    CameraSyncState app;
};

TEST_F(RefreshSteps, BatteryLevelStoredAndAnnouncedOnlyWhenItChanged)
{
    auto carried = std::make_shared<DeviceDetails>();
    batteryLevelStep(app, carried, 3); // no model yet: stored and announced
    EXPECT_EQ(app.connectedDeviceDetails, carried);
    EXPECT_EQ(carried->release().batteryLevelValue, 3);
    // The same level again adds no post, so the count stays at the one from the first call.
    batteryLevelStep(app, carried, 3);
    EXPECT_EQ(posted.size(), 1u);
    batteryLevelStep(app, carried, -1); // unreadable: stored like any level
    EXPECT_EQ(carried->release().batteryLevelValue, -1);
    EXPECT_EQ(posted, (std::vector<std::string> {"batteryStatusNotif", "batteryStatusNotif"}));
}

TEST_F(RefreshSteps, SelectorChangeClosesDialogsOnlyOnARealSwitchWhileIdle)
{
    auto camera = std::make_shared<DeviceDetails>();
    EXPECT_TRUE(closeDialogsOnSelectorChange(app, true, false)) << "no model counts as idle";
    app.connectedDeviceDetails = camera;
    EXPECT_TRUE(closeDialogsOnSelectorChange(app, false, true));
    EXPECT_FALSE(closeDialogsOnSelectorChange(app, true, true)) << "same mode";
    EXPECT_TRUE(closeDialogsOnSelectorChange(app, std::nullopt, std::nullopt)) << "no facade: different";
    // Either shooting flag alone is enough to keep the dialogs open, even on a real switch. The
    // interval flag goes back to 0 below so that the focus shift flag is tested by itself.
    camera->interval().isIntervalShootingStart = 1;
    EXPECT_FALSE(closeDialogsOnSelectorChange(app, true, false));
    camera->interval().isIntervalShootingStart = 0;
    camera->specialShooting().isFocusShiftShootingON_OFFValue = 1;
    EXPECT_FALSE(closeDialogsOnSelectorChange(app, true, false));
}

TEST_F(RefreshSteps, SpecialShootingMirrorUpTailAndInterval)
{
    DeviceDetails d;
    d.specialShooting().specialShootingModeCurrentIndex = 2;
    d.specialShooting().specialShootingSettingInfo.ulNumShorts = 15;
    // Starts above zero so that keeping the count (index 2) and resetting it (index 1) can be told
    // apart.
    app.numberofImagesTransfered = 4;
    EXPECT_FALSE(specialShootingModeChanged(app, d));
    EXPECT_EQ(d.specialShooting().isFocusShiftShootingStart, 1);
    EXPECT_EQ(app.totalImageShouldTransfer, 15);
    EXPECT_EQ(app.numberofImagesTransfered, 4);
    d.specialShooting().specialShootingModeCurrentIndex = 1;
    EXPECT_TRUE(specialShootingModeChanged(app, d));
    EXPECT_EQ(d.specialShooting().isFocusShiftShootingStart, 0);
    EXPECT_EQ(app.numberofImagesTransfered, 0);

    mirrorUpStep(app); // no model
    auto camera = std::make_shared<DeviceDetails>();
    app.connectedDeviceDetails = camera;
    mirrorUpStep(app);
    camera->release().mirrorUpStatus = 1;
    mirrorUpStep(app);
    refreshNotificationsStep();
    // The list covers every call of this test so far, so an extra post from the calls without a
    // model or with the default status would fail here too.
    EXPECT_EQ(posted, (std::vector<std::string> {"ShootingPopUp", "UpdateUINotif", "timerShootingNotif"}));

    camera->interval().intervalHoursCounter = 1;
    camera->interval().intervalMinCounter = 2;
    camera->interval().intervalSecCounter = 3;
    convertIntervalTimeToMilSec(app);
    // The result counts seconds: 1 * 3600 + 2 * 60 + 3 = 3723.
    EXPECT_EQ(app.intervalShootDuration, 3723u);
}

} // namespace

namespace {

TEST_F(RefreshSteps, BracketingShotsByTypeLabel)
{
    // The count is the number in the label, behind a prefix or alone. The ExHi2 label matches only
    // in its exact case: the lower-case form gives 0 although it begins with 5.
    const std::pair<const char*, int> table[] = {{"Minus_2", 2}, {"Puls_3", 3}, {"Both_5", 5}, {"Both_9", 9},
        {"None_0", 0}, {"4", 4}, {"5 Max ExHi2", 5}, {"5 max exhi2", 0}, {"", 0}, {"0", 0}};
    for (const auto& [label, shots] : table)
        EXPECT_EQ(bracketingShotsFor(label), shots) << label;

    auto d = std::make_shared<DeviceDetails>();
    d->release().numberOfReleaseShoots = 2;
    d->bracketing().enableBracketing = 1;
    d->bracketing().bracketingVaryArray
        = std::make_shared<solvane::bridge::TitleList>(solvane::bridge::TitleList {"AE bracketing", "SHB bracketing"});
    d->bracketing().bracketingTypeArray
        = std::make_shared<solvane::bridge::TitleList>(solvane::bridge::TitleList {"Both_3", "Both_7"});
    // The two type lists and their indexes select different counts, "Both_7" here against "2", so
    // reading the wrong list shows up in the result.
    d->bracketing().sHBBracketingTypeArray
        = std::make_shared<solvane::bridge::TitleList>(solvane::bridge::TitleList {"2", "5"});
    d->bracketing().bracketingTypeCurrentIndex = 1;
    d->bracketing().sHBBracketingTypeCurrentIndex = 0;
    // The vary index is still at its default, so the ordinary type list applies: entry 1 is
    // "Both_7", giving 7 shots, which replace the release count of 2. The step also makes this
    // model the connected one.
    setBracketingNumberofShots(app, d);
    EXPECT_EQ(d->bracketing().bracketingNumberofShots, 7);
    EXPECT_EQ(d->release().numberOfReleaseShoots, 7);
    EXPECT_EQ(app.connectedDeviceDetails, d);

    d->bracketing().bracketingVaryCurrentIndex = 1; // the shadow boost kind reads its own type list
    setBracketingNumberofShots(app, d);
    EXPECT_EQ(d->bracketing().bracketingNumberofShots, 2);
    EXPECT_EQ(d->release().numberOfReleaseShoots, 2);

    // No shots, or bracketing off: the release count stays.
    d->bracketing().sHBBracketingTypeCurrentIndex = 7; // outside the list
    // A value different from the previous result of 2, so an unwanted write to the release count
    // would be seen.
    d->release().numberOfReleaseShoots = 4;
    setBracketingNumberofShots(app, d);
    EXPECT_EQ(d->bracketing().bracketingNumberofShots, 0);
    EXPECT_EQ(d->release().numberOfReleaseShoots, 4);
    d->bracketing().sHBBracketingTypeCurrentIndex = 1;
    d->bracketing().enableBracketing = 0;
    setBracketingNumberofShots(app, d);
    // With bracketing off the shot count is still worked out, entry 1 being "5"; only the copy
    // into the release count is held back.
    EXPECT_EQ(d->bracketing().bracketingNumberofShots, 5);
    EXPECT_EQ(d->release().numberOfReleaseShoots, 4);
}

TEST_F(RefreshSteps, MonitorOffAndHdmiMenuMarks)
{
    std::vector<std::pair<const char*, bool>> marks;
    const auto monitor = [&](bool on) { marks.emplace_back("monitor", on); };
    const auto hdmi = [&](bool on) { marks.emplace_back("hdmi", on); };
    monitorOffMenuStep(app, monitor); // no camera: off
    hdmiRecordingMenuStep(app, hdmi); // no camera: unchanged
    // Without a camera the monitor step still reports, with false, while the HDMI step never calls
    // back, hence a single mark.
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FALSE(marks[0].second);

    app.connectedDeviceDetails = std::make_shared<DeviceDetails>();
    // Index 2 separates the two rules: the monitor mark is set only at 1, the HDMI mark at
    // anything but 0, so 2 gives false and true.
    for (int index : {0, 1, 2}) {
        marks.clear();
        app.connectedDeviceDetails->movie().changeMonitorOffStatusCurrentIndex = index;
        app.connectedDeviceDetails->movie().externalRecordingControlStatusCurrentIndex = index;
        monitorOffMenuStep(app, monitor);
        hdmiRecordingMenuStep(app, hdmi);
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_EQ(marks[0].second, index == 1) << index;
        EXPECT_EQ(marks[1].second, index != 0) << index;
    }
}

} // namespace
