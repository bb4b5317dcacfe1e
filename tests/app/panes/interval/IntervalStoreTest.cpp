/*
 * Checks how the interval and the shot count pass between the application state, the camera model
 * and the restore record. Storing writes the camera's counters, if there is a camera, and the
 * release interval in seconds; reading brings the counters back within their limits. The restore
 * record is filled from the same values, but only if one is already held.
 */
#include "app/panes/interval/IntervalStore.h"
#include "../../utilities/AppServicesDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/IntervalDetails.h"

#include <gtest/gtest.h>

using namespace interval;
using solvane::utilities::AppState;

TEST(IntervalStore, WithoutACameraOnlyTheReleaseIntervalChanges) {
    AppServicesDouble appServices;
    AppState app {appServices};
    EXPECT_EQ(intervalOf(app), (IntervalTime{0, 0, 1}));
    EXPECT_EQ(shotsOf(app), 2);
    storeInterval(app, {0, 2, 5});
    storeShots(app, 40);
    // 2 * 60 + 5 = 125 seconds. The 40 shots have no camera to go to, so the count still reads as
    // the fixed 2.
    EXPECT_EQ(app.intervalShootDuration, 125u);
    EXPECT_EQ(shotsOf(app), 2);
}

TEST(IntervalStore, CameraCountersFeedTheReleaseAndComeBackInRange) {
    AppServicesDouble appServices;
    AppState app {appServices};
    app.connectedDeviceDetails = std::make_shared<solvane::bridge::DeviceDetails>();
    auto& camera = *app.connectedDeviceDetails;
    storeInterval(app, {1, 0, 0});
    EXPECT_EQ(camera.interval().intervalHoursCounter, 1);
    EXPECT_EQ(camera.interval().intervalMinCounter, 0);
    EXPECT_EQ(camera.interval().intervalSecCounter, 0);
    EXPECT_EQ(app.intervalShootDuration, 3600u);
    // A zero interval is kept as one second.
    storeInterval(app, {0, 0, 0});
    EXPECT_EQ(camera.interval().intervalSecCounter, 1);
    EXPECT_EQ(app.intervalShootDuration, 1u);

    // Values out of range (an old record, a fresh camera) are shown within the limits.
    camera.interval().intervalHoursCounter = 250;
    // Written straight into the model, past storeInterval(), so that the limits are tested on
    // reading.
    camera.interval().intervalMinCounter = -3;
    camera.interval().intervalSecCounter = 75;
    camera.interval().numberOfIntervalShoots = 0;
    // Each counter is clamped by itself, with no carry: 250 hours become 99, -3 minutes 0 and 75
    // seconds 59, not one minute and 15 seconds.
    EXPECT_EQ(intervalOf(app), (IntervalTime{99, 0, 59}));
    EXPECT_EQ(shotsOf(app), 2);
}

TEST(IntervalStore, RestoreRecordTakesTheCameraValuesOnlyWhenThereIsARecord) {
    AppServicesDouble appServices;
    AppState app {appServices};
    EXPECT_FALSE(copyToRestore(app));
    // The failed copy must not create a record as a side effect.
    EXPECT_FALSE(app.restoreSetting.has_value());

    app.restoreSetting.emplace();
    // A value that matches no default, so the 2 below can only come from the copy.
    app.restoreSetting->intervalNoOfShoot = 77;
    ASSERT_TRUE(copyToRestore(app));
    EXPECT_EQ(app.restoreSetting->intervalNoOfShoot, 2); // no camera: the fixed values
    EXPECT_EQ(app.restoreSetting->intervalSecond, 1);

    app.connectedDeviceDetails = std::make_shared<solvane::bridge::DeviceDetails>();
    auto& camera = *app.connectedDeviceDetails;
    camera.interval().numberOfIntervalShoots = 12;
    camera.interval().intervalHoursCounter = 2;
    camera.interval().intervalMinCounter = 30;
    camera.interval().intervalSecCounter = 15;
    camera.interval().iSIntervalAutoFoucsEnabled = 1;
    camera.interval().isIntervalShootingUntilCancel = 1;
    camera.interval().intervalShootOnOffValue = 1;
    // The same record is filled a second time, now from the camera, and the fixed values of the
    // first copy must all give way.
    ASSERT_TRUE(copyToRestore(app));
    const auto& r = *app.restoreSetting;
    EXPECT_EQ(r.intervalNoOfShoot, 12);
    EXPECT_EQ(r.intervalHours, 2);
    EXPECT_EQ(r.intervalMinute, 30);
    EXPECT_EQ(r.intervalSecond, 15);
    EXPECT_EQ(r.isIntervalPerformFocus, 1);
    EXPECT_EQ(r.isIntervalUntilCancel, 1);
    EXPECT_EQ(r.isIntervalOnOFF, 1);
}
