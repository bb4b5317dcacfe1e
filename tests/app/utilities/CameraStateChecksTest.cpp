/*
 * Puts the questions the application asks about the connected camera to a hand-filled
 * DeviceDetails and checks each answer, along with two time conversions and a number format.
 * AppState holds the model by shared pointer, so a test changes the model and the next check sees
 * it. Capability questions go through the services double instead, whose lambdas decide what the
 * camera may do. Without a model or a service set, the checks answer with their off value.
 */
#include "AppServicesDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/utilities/StateChecks.h"

#include <gtest/gtest.h>

using namespace solvane::utilities;
using solvane::bridge::DeviceDetails;
using solvane::bridge::TitleList;

namespace {

// The model keeps its title lists by shared pointer, so each test list is wrapped in a new one.
std::shared_ptr<TitleList> list(TitleList titles) { return std::make_shared<TitleList>(std::move(titles)); }

TEST(CameraStateChecks, WithoutAModelEveryCheckIsOff)
{
    AppServicesDouble appServices;
    AppState app {appServices};
    EXPECT_FALSE(checkISBulbTime(app));
    EXPECT_EQ(checkisBracketingON(app), 0);
    EXPECT_EQ(checkisSelftimerON(app), 0);
    EXPECT_FALSE(checkPixelShiftON(app));
    EXPECT_FALSE(checkPixelShiftIsContinue(app));
    EXPECT_FALSE(checkiSOCurrentValueiSAuto(app));
    EXPECT_FALSE(checkExposureModeTypeiS_PSAM(app));
    // No camera is not the same as an empty slot: a model whose selected slot is 0 gives true in
    // the next test.
    EXPECT_FALSE(checkisCardSlotEmpty(app));
    // The reader would return 21, yet the result is -1: without a model its answer does not count.
    EXPECT_EQ(getExposureUserModeValue(app, [](std::int32_t) { return 21; }), -1);
    EXPECT_FALSE(checkCapability(app, 0x5007));
    EXPECT_FALSE(checkCapability_OperationFocusShootSupport(app));
}

TEST(CameraStateChecks, ModelQuestions)
{
    AppServicesDouble appServices;
    AppState app {appServices};
    auto camera = std::make_shared<DeviceDetails>();
    app.connectedDeviceDetails = camera;

    camera->exposure().shutterSettingCurrentIndex = 4;
    camera->exposure().shutterTimeIndex = 4;
    EXPECT_FALSE(checkISBulbTime(app)) << "time index matches but no time setting";
    camera->exposure().isTimeFound = true;
    EXPECT_TRUE(checkISBulbTime(app));
    // The time setting is switched off again so that only the bulb index can make the next check
    // true.
    camera->exposure().isTimeFound = false;
    camera->exposure().isBulbFound = true;
    camera->exposure().shutterBulbIndex = 4;
    EXPECT_TRUE(checkISBulbTime(app));

    camera->bracketing().enableBracketing = 1;
    EXPECT_EQ(checkisBracketingON(app), 1);

    camera->release().releaseModeSettingsArray = list({"S", "Self"});
    // The self-timer is recognised by the title at the current index, here "Self" at 1. Index 2
    // equals the list's size and must not be read.
    camera->release().releaseModeSettingCurrentIndex = 1;
    EXPECT_EQ(checkisSelftimerON(app), 1);
    camera->release().releaseModeSettingCurrentIndex = 2;
    EXPECT_EQ(checkisSelftimerON(app), 0) << "index past the end";

    camera->pixelShift().pixelShiftShootingModeArray = list({"Off", "On", "Continuous"});
    // Continuous shooting counts as on too, so index 2 answers true to both questions.
    for (auto [index, on, cont] : {std::tuple {0, false, false}, {1, true, false}, {2, true, true}}) {
        camera->pixelShift().pixelShiftShootingModeCurrentIndex = index;
        EXPECT_EQ(checkPixelShiftON(app), on) << index;
        EXPECT_EQ(checkPixelShiftIsContinue(app), cont) << index;
    }

    // Index 0 is already past the end of an empty list, so the size has to be checked before the
    // title is read.
    camera->exposure().isoSettingsArray = list({});
    camera->exposure().isoSettingCurrentIndex = 0;
    EXPECT_FALSE(checkiSOCurrentValueiSAuto(app));
    camera->exposure().isoSettingsArray = list({"Auto", "100"});
    EXPECT_TRUE(checkiSOCurrentValueiSAuto(app));

    for (auto [slot, empty] : {std::pair {0, true}, {1, true}, {2, true}, {3, false}, {7, false}, {8, false}}) {
        camera->image().selectedSlotValue = slot;
        EXPECT_EQ(checkisCardSlotEmpty(app), empty) << slot;
    }
}

TEST(CameraStateChecks, ExposureModesAndUserSettings)
{
    AppServicesDouble appServices;
    AppState app {appServices};
    auto camera = std::make_shared<DeviceDetails>();
    app.connectedDeviceDetails = camera;
    camera->exposure().userModeValue = 19;
    camera->exposure().exposureSettingsArray = list({});
    EXPECT_FALSE(checkExposureModeTypeiS_PSAM(app)) << "empty list, whatever the user mode";

    camera->exposure().exposureSettingsArray = list({"P", "A", "S", "M", "Auto", "U1", "U2", "U3"});
    struct Case {
        int index, userMode;
        bool psam;
    };
    // P, A, S and M pass by title alone, even with a user mode of -1. Otherwise the user mode
    // decides: U2 passes with 21 but not with 23, Auto passes with 22 but not with 0, and index 9,
    // past the end of the list, still passes with 19.
    for (const Case& c : {Case {0, -1, true}, {3, -1, true}, {6, 21, true}, {6, 23, false}, {6, -1, false},
             {4, 22, true}, {4, 0, false}, {9, 19, true}}) {
        camera->exposure().exposureSettingCurrentIndex = c.index;
        camera->exposure().userModeValue = c.userMode;
        EXPECT_EQ(checkExposureModeTypeiS_PSAM(app), c.psam) << c.index << " " << c.userMode;
    }

    std::vector<std::int32_t> asked;
    auto read = [&](std::int32_t capID) {
        asked.push_back(capID);
        return 20;
    };
    for (auto [index, value] : {std::pair {0, -1}, {5, 20}, {6, 20}, {7, 20}, {4, -1}}) {
        camera->exposure().exposureSettingCurrentIndex = index;
        EXPECT_EQ(getExposureUserModeValue(app, read), value) << index;
    }
    // Indexes 5, 6 and 7 (U1 to U3) each ask for their own number. P and Auto return -1 without
    // asking, so there are three entries for five calls.
    EXPECT_EQ(asked, (std::vector<std::int32_t> {103, 104, 105}));
}

TEST(CameraStateChecks, CapabilityChecksAskForTheRightBit)
{
    AppServicesDouble appServices;
    AppState app {appServices};
    // The camera may get 0x5007 but not set it; it may start the focus-shift capture.
    appServices.capabilities = [](std::int32_t capability, std::uint32_t bit) {
        return (capability == 0x5007 && bit == 2) || (capability == 0x8554 && bit == 1)
            || (capability == 0x500D && bit == 4);
    };
    // Bit 2 alone is not enough for this check. 0x500D, granted for bit 4 only, passes both checks
    // below, so both ask for that bit.
    EXPECT_FALSE(checkCapability(app, 0x5007));
    EXPECT_TRUE(checkSetCapability(app, 0x500D));
    EXPECT_TRUE(checkCapability(app, 0x500D));
    EXPECT_FALSE(checkCapability_OperationFocusShootSupport(app)) << "no facade to map the number";
    // The support check maps number 100 to a capability first and then asks for bit 1 of it, so
    // both lambdas must agree on 0x8554.
    appServices.capabilityOf = [](std::int32_t number) { return number == 100 ? 0x8554 : -1; };
    EXPECT_TRUE(checkCapability_OperationFocusShootSupport(app));
    // The mapping is asked for again on each call: once it gives -1, the earlier true does not
    // stay.
    appServices.capabilityOf = [](std::int32_t) { return -1; };
    EXPECT_FALSE(checkCapability_OperationFocusShootSupport(app));
}

TEST(CameraStateChecks, Conversions)
{
    // The argument is in seconds, whatever the name says, and fractions are cut: 3725.9 is 1 hour,
    // 2 minutes and 5 seconds. Hours run on past 24 and 99, and in a negative time each part that
    // is not zero carries its own sign.
    for (auto [seconds, text] : {std::pair {0.0, "00:00:00"}, {3725.9, "01:02:05"}, {90000.0, "25:00:00"},
             {360000.0, "100:00:00"}, {-5.0, "00:00:-05"}, {-3725.9, "-01:-02:-05"}})
        EXPECT_EQ(convertMiliSecToTime(seconds), text) << seconds;
    EXPECT_EQ(secondsToHoursMinutesSeconds(3725), (HoursMinutesSeconds {1, 2, 5}));
    // From 1000 on, one decimal is kept and cut, not rounded: 1999 gives 1.9k. There is no larger
    // unit, and negative numbers are left whole.
    for (auto [n, text] : {std::pair<std::int64_t, const char*> {0, "[0]"}, {999, "[999]"}, {1000, "[1.0k]"},
             {1999, "[1.9k]"}, {12345, "[12.3k]"}, {1500000, "[1500.0k]"}, {-2500, "[-2500]"}})
        EXPECT_EQ(formatNumberTOThousandPoints(n), text) << n;
}

} // namespace
