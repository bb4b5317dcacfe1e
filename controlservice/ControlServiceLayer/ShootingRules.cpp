/*
 * Decides from values alone whether a shooting may start, how many shots a continuous one takes
 * and which capability releases the shutter. Nothing here talks to the camera or keeps state: the
 * caller gathers the readings, passes them in and acts on the answer. The request check comes
 * first, since its result says whether the camera must be prepared and which interval applies; the
 * capability is chosen afterwards.
 */
#include "ShootingRules.h"

#include <algorithm>

#include "CSLConstants.h"
#include "HvTROVCapabilities.h"

namespace {

// Release modes each single or continuous shooting accepts.
bool singleRelease(uint32_t mode)
{
    return mode == 0 || mode == 4 || mode == 8;
}

bool continuousRelease(uint32_t mode)
{
    return mode == 1 || mode == 2 || mode == 10 || mode == 11;
}

} // namespace

// The first rule that fails decides the result, so the order of the tests is part of the
// behaviour. Readings the caller did not take keep defaults that pass.
ShootingRequestCheck checkShootingRequest(const tagHvTROVShootingParam& request, const ShootingReadings& readings)
{
    ShootingRequestCheck check;
    check.interval = request.ulInterval;
    const int32_t type = request.lShootingType;
    // Returns a copy of the check as filled so far, including an interval that was already raised.
    auto refuse = [&check](int32_t result) {
        check.result = result;
        return check;
    };
    if (readings.bulbSetting && type != kHvTROVShootingType_Bulb && type != kHvTROVShootingType_IntervalBulb) {
        return refuse(kHvTROVResult_CannotCancel);
    }
    if (readings.modeRead != 0) {
        return refuse(readings.modeRead);
    }
    if (!readings.modeUnsigned) {
        return refuse(kHvTROVResult_DataTypeMismatch);
    }
    switch (type) {
    case kHvTROVShootingType_Single:
        return singleRelease(readings.releaseMode) ? check : refuse(kHvTROVResult_WrongShootingMode);
    case kHvTROVShootingType_Continuous:
        return continuousRelease(readings.releaseMode) ? check : refuse(kHvTROVResult_WrongShootingMode);
    // With an interval of 2 and a bulb time of 5 the shooting runs at 5. The bulb time is not 0 at
    // that point, so the interval test in the shared rules below can refuse only a plain interval
    // shooting.
    case kHvTROVShootingType_IntervalBulb:
        if (!readings.bulbSetting) {
            return refuse(kHvTROVResult_WrongShootingMode);
        }
        if (request.ulBulbTime == 0) {
            return refuse(kHvTROVResult_BulbTimeZero);
        }
        // A shot cannot come before the last one's exposure ended.
        check.interval = std::max(request.ulInterval, request.ulBulbTime);
        [[fallthrough]];
    case kHvTROVShootingType_Interval:
        if (check.interval == 0) {
            return refuse(kHvTROVResult_IntervalZero);
        }
        if (request.ulNumberOfShots < 2) {
            return refuse(kHvTROVResult_TooFewShots);
        }
        // Tested after the shot count, so a request with one shot is answered with TooFewShots
        // even if the exposure could not be ended.
        if (type == kHvTROVShootingType_IntervalBulb && !readings.exposureEnds) {
            return refuse(kHvTROVResult_NotSupported);
        }
        check.keepsCounts = true;
        check.preparesCamera = true;
        return check;
    case kHvTROVShootingType_SelfTimer:
    case kHvTROVShootingType_FocusShift:
        check.preparesCamera = true;
        return check;
    case kHvTROVShootingType_Bulb:
        if (!readings.bulbSetting) {
            return refuse(kHvTROVResult_WrongShootingMode);
        }
        if (request.ulBulbTime == 0) {
            return refuse(kHvTROVResult_BulbTimeZero);
        }
        // An exposure that nothing can end is never opened.
        return readings.exposureEnds ? check : refuse(kHvTROVResult_NotSupported);
    case kHvTROVShootingType_PixelShift:
        if (readings.pixelShiftRead != 0) {
            return refuse(readings.pixelShiftRead);
        }
        if (!readings.pixelShiftUnsigned) {
            return refuse(kHvTROVResult_DataTypeMismatch);
        }
        if (readings.pixelShiftMode == 0) {
            return refuse(kHvTROVResult_CannotCancel);
        }
        check.preparesCamera = true;
        return check;
    default:
        check.unknownType = true;
        return refuse(kHvTROVResult_CannotCancel);
    }
}

uint32_t continuousShotCount(uint32_t requested, bool hdr, const tagHvTROVRange* limit, uint32_t remain)
{
    if (hdr) {
        return 1;
    }
    uint32_t count = requested;
    // More than one step is required because the position is divided by steps minus one. With a
    // range from 1 to 100 in 100 steps and index 49 the limit is 1 + 99 * 49 / 99 = 50: a request
    // for 80 becomes 50, and a remainder of 30 lowers it to 30.
    if (limit != nullptr && limit->ulSteps > 1) {
        double value = limit->lfLower + (limit->lfUpper - limit->lfLower) * limit->ulValueIndex / (limit->ulSteps - 1);
        if (value > 0 && value < count) {
            count = static_cast<uint32_t>(value);
        }
    }
    if (remain != 0 && remain < count) {
        count = remain;
    }
    return count;
}

bool releasesWithoutWaiting(int32_t type, uint32_t releaseMode)
{
    return (type == kHvTROVShootingType_Single || type == kHvTROVShootingType_Bulb) &&
           releaseMode == csl::kMirrorUpReleaseMode;
}

uint32_t captureCapability(int32_t type, uint32_t releaseMode, bool queued, bool autofocus, bool liveViewOn,
                           bool waiting2ndRelease)
{
    // Comes before the queued test, so a mirror-up release gets an asynchronous capability even
    // without a completion procedure. Autofocus is used there only with live view on and no second
    // release awaited.
    if (releasesWithoutWaiting(type, releaseMode)) {
        return liveViewOn && autofocus && !waiting2ndRelease ? kHvTROVCapability_AFCaptureAsync
                                                             : kHvTROVCapability_CaptureAsync;
    }
    if (!queued) {
        if (type == kHvTROVShootingType_FocusShift) {
            return 0;
        }
        // Pixel shift ignores the autofocus flag, both here and in the queued form below.
        return type != kHvTROVShootingType_PixelShift && autofocus ? kHvTROVCapability_AFCapture
                                                                   : kHvTROVCapability_Capture;
    }
    if (type == kHvTROVShootingType_FocusShift) {
        return csl::kCapCaptureFocusShiftAsync;
    }
    return type != kHvTROVShootingType_PixelShift && autofocus ? kHvTROVCapability_AFCaptureAsync
                                                               : kHvTROVCapability_CaptureAsync;
}
