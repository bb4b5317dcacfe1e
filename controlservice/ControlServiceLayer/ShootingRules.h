#pragma once
// The decisions of StartShooting, apart from the camera reads they are made
// from, so that each can be checked case by case.
#include <cstdint>

#include "HvTROVSdk.h"

// What StartShooting read from the camera before it decides.
struct ShootingReadings {
    bool bulbSetting = false;        // the shutter speed reads BULB or TIME
    int32_t modeRead = 0;            // result of the shooting-mode read
    bool modeUnsigned = true;        // the mode is an enumeration of unsigned values
    uint32_t releaseMode = 0;        // the current shooting (release) mode
    int32_t pixelShiftRead = 0;      // result of the pixel-shift mode read (type 8 only)
    bool pixelShiftUnsigned = true;
    uint32_t pixelShiftMode = 0;
    bool exposureEnds = true;        // the camera lists TerminateCapture (bulb kinds)
};

struct ShootingRequestCheck {
    int32_t result = 0;              // 0, or the refusal the call answers
    bool preparesCamera = false;     // the camera is locked (and its mode set) first
    bool keepsCounts = false;        // interval kinds: shot and image counts are kept
    uint32_t interval = 0;           // the interval the shooting runs with
    bool unknownType = false;        // refused without calling the completion
};

// Whether a request may start as asked, in the order the call checks it.
ShootingRequestCheck checkShootingRequest(const tagHvTROVShootingParam& request, const ShootingReadings& readings);

// The shots of a continuous shooting: 1 in HDR mode; else the request,
// lowered to the shooting limit (a range whose value is used when it has
// more than one step and is not 0) and to what the camera can still take
// (when not 0).
uint32_t continuousShotCount(uint32_t requested, bool hdr, const tagHvTROVRange* limit, uint32_t remain);

// Single and bulb shootings in mirror-up release mode (4) release without
// waiting, and ask whether live view runs.
bool releasesWithoutWaiting(int32_t type, uint32_t releaseMode);

// The capability that releases the shutter; 0 when the shooting cannot run
// without a completion procedure (focus shift).
uint32_t captureCapability(int32_t type, uint32_t releaseMode, bool queued, bool autofocus, bool liveViewOn,
                           bool waiting2ndRelease);
