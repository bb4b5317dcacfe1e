// StartShooting's decisions, case by case, written from the call's rules:
// which requests start, with how many shots, and which capability releases.
#include <gtest/gtest.h>

#include "CSLConstants.h"
#include "HvTROVCapabilities.h"
#include "ShootingRules.h"

namespace {

// With the defaults (2 shots, interval 5, bulb time 0) an interval request passes the count and
// interval checks, while a bulb request has to name its time. The order is type, shots, interval,
// bulb time, so request(6, 3, 0, 4) asks for three exposures of 4 seconds with an interval of 0.
tagHvTROVShootingParam request(int32_t type, uint32_t shots = 2, uint32_t interval = 5, uint32_t bulb = 0)
{
    tagHvTROVShootingParam param{};
    param.lShootingType = type;
    param.ulNumberOfShots = shots;
    param.ulInterval = interval;
    param.ulBulbTime = bulb;
    return param;
}

// Only the release mode and the bulb setting are filled in. The other readings keep the struct's
// own defaults, and the accepted cases below rely on those meaning a successful mode read and an
// exposure that can be ended.
ShootingReadings readings(uint32_t releaseMode, bool bulbSetting = false)
{
    ShootingReadings read;
    read.releaseMode = releaseMode;
    read.bulbSetting = bulbSetting;
    return read;
}

// Cases with two faults at once pin the order of the checks. A bulb shutter with a single-shot
// request is refused before the failed mode read is reported, and a bulb time of 0 is reported
// before the lack of anything to end the exposure.
TEST(ShootingRules, RequestsAreCheckedInTheCallsOrder)
{
    struct Case {
        const char* label;
        tagHvTROVShootingParam request;
        ShootingReadings read;
        int32_t result;
        // Compared only where the expected result is 0; in a refused case the value is a filler.
        bool prepares;
    };
    // Read errors have to come back unchanged: -116 from the mode read and -107 from the pixel
    // shift read are the very results expected below.
    ShootingReadings modeFails = readings(0);
    modeFails.modeRead = -116;
    ShootingReadings modeNotUnsigned = readings(0);
    modeNotUnsigned.modeUnsigned = false;
    // Nothing is changed here, so the refusal expected for this reading also pins that pixel shift
    // is off by default.
    ShootingReadings pixelOff = readings(0);
    ShootingReadings pixelOn = readings(0);
    pixelOn.pixelShiftMode = 1;
    ShootingReadings pixelFails = readings(0);
    pixelFails.pixelShiftRead = -107;
    // Two faults together: the result shows which of them is looked at first.
    ShootingReadings bulbModeFails = readings(0, true);
    bulbModeFails.modeRead = -116;
    ShootingReadings noExposureEnd = readings(0, true);
    noExposureEnd.exposureEnds = false;
    // An interval of 0 is refused for type 3 but accepted for type 6, where the bulb time replaces
    // a shorter interval. Of the release modes tried, 0, 4 and 8 admit a single shot and 1 and 11
    // a continuous one.
    const Case cases[] = {
        {"single in single release", request(1), readings(0), 0, false},
        {"single in mirror-up release", request(1), readings(4), 0, false},
        {"single in release 8", request(1), readings(8), 0, false},
        {"single in continuous release", request(1), readings(1), kHvTROVResult_WrongShootingMode, false},
        {"continuous in release 1", request(2), readings(1), 0, false},
        {"continuous in release 11", request(2), readings(11), 0, false},
        {"continuous in single release", request(2), readings(0), kHvTROVResult_WrongShootingMode, false},
        {"a bulb shutter refuses other types first", request(1), bulbModeFails, kHvTROVResult_CannotCancel, false},
        {"bulb on a bulb shutter", request(5, 1, 0, 3), readings(0, true), 0, false},
        {"bulb without the bulb shutter", request(5, 1, 0, 3), readings(0), kHvTROVResult_WrongShootingMode, false},
        {"bulb of 0 seconds", request(5, 1, 0, 0), readings(0, true), kHvTROVResult_BulbTimeZero, false},
        {"bulb that nothing could end", request(5, 1, 0, 3), noExposureEnd, kHvTROVResult_NotSupported, false},
        {"bulb of 0 seconds that nothing could end", request(5, 1, 0, 0), noExposureEnd, kHvTROVResult_BulbTimeZero, false},
        {"the mode read fails", request(1), modeFails, -116, false},
        {"the mode is not a list of numbers", request(1), modeNotUnsigned, kHvTROVResult_DataTypeMismatch, false},
        {"interval", request(3, 2, 5), readings(0), 0, true},
        {"interval of 0", request(3, 2, 0), readings(0), kHvTROVResult_IntervalZero, false},
        {"interval of one shot", request(3, 1, 5), readings(0), kHvTROVResult_TooFewShots, false},
        {"self-timer", request(4), readings(0), 0, true},
        {"interval bulb", request(6, 3, 0, 4), readings(0, true), 0, true},
        {"interval bulb without the bulb shutter", request(6, 3, 5, 4), readings(0), kHvTROVResult_WrongShootingMode, false},
        {"interval bulb of 0 seconds", request(6, 3, 5, 0), readings(0, true), kHvTROVResult_BulbTimeZero, false},
        {"interval bulb of one shot", request(6, 1, 5, 4), readings(0, true), kHvTROVResult_TooFewShots, false},
        {"interval bulb that nothing could end", request(6, 3, 5, 4), noExposureEnd, kHvTROVResult_NotSupported, false},
        {"a single shot needs no exposure end", request(1), [] { ShootingReadings r = readings(0); r.exposureEnds = false; return r; }(), 0, false},
        {"focus shift", request(7), readings(0), 0, true},
        {"pixel shift switched on", request(8), pixelOn, 0, true},
        {"pixel shift switched off", request(8), pixelOff, kHvTROVResult_CannotCancel, false},
        {"pixel shift mode unreadable", request(8), pixelFails, -107, false},
        {"unknown type", request(9), readings(0), kHvTROVResult_CannotCancel, false},
    };
    for (const Case& c : cases) {
        ShootingRequestCheck check = checkShootingRequest(c.request, c.read);
        EXPECT_EQ(check.result, c.result) << c.label;
        if (c.result == 0) {
            EXPECT_EQ(check.preparesCamera, c.prepares) << c.label;
        }
        // Checked for refused cases too, because the result alone does not tell: type 9 and a
        // switched-off pixel shift both give kHvTROVResult_CannotCancel.
        EXPECT_EQ(check.unknownType, c.request.lShootingType == 9) << c.label;
    }
}

TEST(ShootingRules, IntervalsKeepTheirCountsAndABulbIntervalIsNoShorterThanItsExposure)
{
    ShootingRequestCheck interval = checkShootingRequest(request(3, 4, 5), readings(0));
    EXPECT_TRUE(interval.keepsCounts);
    EXPECT_EQ(interval.interval, 5u);
    // Interval 2 with a bulb time of 7 gives 7; the reverse case below, interval 9 with bulb time
    // 7, keeps its 9.
    ShootingRequestCheck bulbInterval = checkShootingRequest(request(6, 4, 2, 7), readings(0, true));
    EXPECT_TRUE(bulbInterval.keepsCounts);
    EXPECT_EQ(bulbInterval.interval, 7u) << "an interval shorter than the bulb time becomes the bulb time";
    EXPECT_EQ(checkShootingRequest(request(6, 4, 9, 7), readings(0, true)).interval, 9u);
    EXPECT_FALSE(checkShootingRequest(request(2), readings(1)).keepsCounts);
}

// HDR comes first and gives one shot whatever else is set. Otherwise the smallest of the request,
// the limit and the remaining count wins, where a missing limit, a limit of 0 or a remaining count
// of 0 sets no bound.
TEST(ShootingRules, ContinuousShotsFollowHdrLimitAndWhatTheCameraCanTake)
{
    tagHvTROVRange limitOf10{};
    limitOf10.lfLower = 0;
    limitOf10.lfUpper = 100;
    limitOf10.ulSteps = 11;
    limitOf10.ulValueIndex = 1; // 0 + 100 * 1 / 10 = 10
    // The value formula divides by the number of steps less one, which is 0 here. Such a range has
    // to count as no limit, so 50 requested shots stay 50.
    tagHvTROVRange oneStep = limitOf10;
    oneStep.ulSteps = 1;
    // Index 0 makes the limit's value 0, which must not turn into zero shots: the request of 50
    // stands.
    tagHvTROVRange zero = limitOf10;
    zero.ulValueIndex = 0;
    struct Case {
        uint32_t requested;
        bool hdr;
        const tagHvTROVRange* limit;
        uint32_t remain;
        uint32_t shots;
    };
    // With a request of 50 and the limit of 10, a remaining count of 4 gives 4 shots and one of 20
    // gives 10.
    const Case cases[] = {
        {50, true, &limitOf10, 3, 1},    {50, false, nullptr, 0, 50},      {50, false, &limitOf10, 0, 10},
        {5, false, &limitOf10, 0, 5},    {50, false, &limitOf10, 4, 4},    {50, false, &limitOf10, 20, 10},
        {50, false, &oneStep, 0, 50},    {50, false, &zero, 0, 50},        {50, false, nullptr, 60, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(continuousShotCount(c.requested, c.hdr, c.limit, c.remain), c.shots)
            << c.requested << " hdr " << c.hdr << " remain " << c.remain;
    }
}

// A result of 0 means that no capability fits: focus shift (type 7) has only an asynchronous
// release, so without a completion procedure nothing can be started.
TEST(ShootingRules, TheReleaseCapabilityFollowsTypeModeAndCompletion)
{
    using csl::kCapCaptureFocusShiftAsync;
    struct Case {
        int32_t type;
        uint32_t mode;
        // The order matters when reading the rows: completion procedure given, autofocus wanted,
        // live view on, second release pending.
        bool queued, autofocus, liveView, waiting;
        uint32_t capability;
    };
    // The mirror-up rows get an asynchronous capability even when queued is false. Type 8 never
    // takes the autofocus variant, although both of its rows ask for it.
    const Case cases[] = {
        // Mirror-up release: without waiting, autofocus only with live view and no second release pending.
        {1, 4, false, true, true, false, kHvTROVCapability_AFCaptureAsync},
        {1, 4, true, true, true, true, kHvTROVCapability_CaptureAsync},
        {5, 4, false, true, false, false, kHvTROVCapability_CaptureAsync},
        {1, 4, true, false, true, false, kHvTROVCapability_CaptureAsync},
        // Without a completion procedure: the waiting captures.
        {1, 0, false, true, false, false, kHvTROVCapability_AFCapture},
        {1, 0, false, false, false, false, kHvTROVCapability_Capture},
        {8, 0, false, true, false, false, kHvTROVCapability_Capture},
        {7, 0, false, true, false, false, 0},
        {2, 1, false, true, false, false, kHvTROVCapability_AFCapture},
        // With one: the asynchronous ones.
        {1, 0, true, true, false, false, kHvTROVCapability_AFCaptureAsync},
        {2, 1, true, false, false, false, kHvTROVCapability_CaptureAsync},
        {7, 0, true, true, false, false, kCapCaptureFocusShiftAsync},
        {8, 0, true, true, false, false, kHvTROVCapability_CaptureAsync},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(captureCapability(c.type, c.mode, c.queued, c.autofocus, c.liveView, c.waiting), c.capability)
            << "type " << c.type << " mode " << c.mode << " queued " << c.queued;
    }
    // Type and release mode both count: type 5 qualifies in mode 4, type 2 does not in that same
    // mode, and type 1 does not in mode 0.
    EXPECT_TRUE(releasesWithoutWaiting(5, 4));
    EXPECT_FALSE(releasesWithoutWaiting(2, 4));
    EXPECT_FALSE(releasesWithoutWaiting(1, 0));
}

} // namespace
