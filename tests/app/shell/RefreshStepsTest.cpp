/*
 * Runs the refresh steps one by one against a bare AppState and DeviceDetails, and checks both
 * what they store and what they announce. The fixture listens on the shared notification center
 * and appends each observed name to one list, so a test can compare announcements in posting
 * order. Within a test the state carries over from call to call, so the order of the calls
 * matters.
 */
#include "RefreshSteps.h"

#include "Constants.h"

#include "platform/notify/NotificationCenter.h"

#include <gtest/gtest.h>

using solvane::bridge::DeviceDetails;
using namespace solvane::shell;

namespace {

struct RefreshSteps : ::testing::Test {
    RefreshSteps()
    {
        // The callback copies name because the loop variable is gone by the time a notification is
        // posted.
        for (std::string_view name : {Constants::batteryStatusNotif, Constants::closePopUpNotify,
                 Constants::updateUINotif, Constants::timerShootingNotif})
            ids.push_back(center.addObserver(std::string(name), nullptr,
                [this, name](const platform::Notification&) { posted.emplace_back(name); }));
    }
    ~RefreshSteps() override
    {
        // The center outlives the fixture and the callbacks hold this, so an observer left
        // registered would write into a destroyed list during a later test.
        for (auto id : ids)
            center.removeObserver(id);
    }
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    std::vector<platform::NotificationCenter::ObserverId> ids;
    std::vector<std::string> posted;
    solvane::utilities::AppState app;
};

TEST_F(RefreshSteps, BatteryLevelStoredAndAnnouncedOnlyWhenItChanged)
{
    auto carried = std::make_shared<DeviceDetails>();
    batteryLevelStep(app, carried, 3); // no model yet: stored and announced
    EXPECT_EQ(app.connectedDeviceDetails, carried);
    EXPECT_EQ(carried->batteryLevelValue, 3);
    batteryLevelStep(app, carried, 3);
    EXPECT_EQ(posted.size(), 1u);
    batteryLevelStep(app, carried, -1); // unreadable: stored like any level
    EXPECT_EQ(carried->batteryLevelValue, -1);
    // Three calls give two posts: 3 is new, the second 3 is unchanged, -1 differs again.
    EXPECT_EQ(posted, (std::vector<std::string> {"batteryStatusNotif", "batteryStatusNotif"}));
}

TEST_F(RefreshSteps, SelectorChangeClosesDialogsOnlyOnARealSwitchWhileIdle)
{
    auto camera = std::make_shared<DeviceDetails>();
    EXPECT_TRUE(closeDialogsOnSelectorChange(app, true, false)) << "no model counts as idle";
    app.connectedDeviceDetails = camera;
    EXPECT_TRUE(closeDialogsOnSelectorChange(app, false, true));
    EXPECT_FALSE(closeDialogsOnSelectorChange(app, true, true)) << "same mode";
    // Two empty optionals compare equal in C++, yet an unknown mode must count as a switch.
    EXPECT_TRUE(closeDialogsOnSelectorChange(app, std::nullopt, std::nullopt)) << "no facade: different";
    camera->isIntervalShootingStart = 1;
    EXPECT_FALSE(closeDialogsOnSelectorChange(app, true, false));
    // Cleared first, so that the focus shift flag alone accounts for the next refusal.
    camera->isIntervalShootingStart = 0;
    camera->isFocusShiftShootingON_OFFValue = 1;
    EXPECT_FALSE(closeDialogsOnSelectorChange(app, true, false));
}

TEST_F(RefreshSteps, SpecialShootingMirrorUpTailAndInterval)
{
    DeviceDetails d;
    d.specialShootingModeCurrentIndex = 2;
    d.specialShootingSettingInfo.ulNumShorts = 15;
    app.numberofImagesTransfered = 4;
    EXPECT_FALSE(specialShootingModeChanged(app, d));
    EXPECT_EQ(d.isFocusShiftShootingStart, 1);
    EXPECT_EQ(app.totalImageShouldTransfer, 15);
    EXPECT_EQ(app.numberofImagesTransfered, 4);
    // Moving from index 2 to 1 ends the focus shift run: its start flag drops and the transferred
    // count goes from 4 to 0, which index 2 had left alone.
    d.specialShootingModeCurrentIndex = 1;
    EXPECT_TRUE(specialShootingModeChanged(app, d));
    EXPECT_EQ(d.isFocusShiftShootingStart, 0);
    EXPECT_EQ(app.numberofImagesTransfered, 0);

    mirrorUpStep(app); // no model
    auto camera = std::make_shared<DeviceDetails>();
    app.connectedDeviceDetails = camera;
    mirrorUpStep(app);
    camera->mirrorUpStatus = 1;
    mirrorUpStep(app);
    refreshNotificationsStep();
    EXPECT_EQ(posted, (std::vector<std::string> {"ShootingPopUp", "UpdateUINotif", "timerShootingNotif"}));

    // The result is in seconds despite the function's name: 1 * 3600 + 2 * 60 + 3 = 3723.
    camera->intervalHoursCounter = 1;
    camera->intervalMinCounter = 2;
    camera->intervalSecCounter = 3;
    convertIntervalTimeToMilSec(app);
    EXPECT_EQ(app.intervalShootDurations, 3723u);
}

} // namespace
