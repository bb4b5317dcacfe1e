#pragma once

// Property codes, limits and helpers that the camera core's files share.

#include <cstdint>
#include <string>
#include <vector>

#include "simulator/core/CameraCore.h"

namespace sim::core {

inline constexpr std::uint32_t kPropSaveMedia = 0xD10B, kPropLiveViewStatus = 0xD1A2, kPropLiveViewState = 0xD1B8,
                               kPropLiveViewImageStatus = 0xD1BB, kPropDateTime = 0x5011,
                               kPropExposureProgram = 0x500E, kPropFNumber = 0x5007, kPropShutterSpeed = 0xD100,
                               kPropExposureTime = 0x500D, kPropLiveViewSelector = 0xD1A6,
                               kPropStillCaptureMode = 0x5013, kPropBurstNumber = 0x5018, kPropActiveSlot = 0xD1F2,
                               kPropPixelShiftMode = 0x1D045, kPropPixelShiftShots = 0x1D04E,
                               kPropPixelShiftStatus = 0x1D051, kPropSpecialShootingMode = 0x1D002,
                               kPropAngleLevel = 0xD067,
                               kPropAngleLevelPitch = 0xD07D, kPropAngleLevelYaw = 0xD07E,
                               kPropLiveViewZoomArea = 0xD1BD,
                               kPropSlot2SaveMode = 0xD148, kPropAfAreaPoint = 0xD08D, kPropImageQuality = 0x5004,
                               kPropAeLock = 0xD105, kPropAeLockEx = 0xD12F,
                               kPropFlickerShutter = 0x1D03D, kPropStillFlickerReduction = 0x1D031,
                               kPropMovieFlickerReduction = 0x1D032, kPropEnableBracketing = 0xD0C0,
                               kPropBracketingType = 0xD0C2, kPropBracketingCount = 0xD0C3;
inline constexpr std::uint32_t kAfCapture = 0xFFFFFFFE;
// The special shooting mode while a focus-shift series runs, and the type a host
// asks the focus-shift settings by.
inline constexpr std::int64_t kFocusShiftRunning = 2;
// The spot white-balance state the live-view header gives a failed measurement.
inline constexpr std::uint8_t kSpotWBMeasuringFailed = 4;
inline constexpr int kSeriesPatience = 200;
inline constexpr std::int64_t kBulb = 0xFFFFFFFF;
// Bursts and series stay small: every shot is a generated picture in memory.
inline constexpr int kMaxShots = 16;
// A movie takes this many bytes of the card per second (100 Mbit/s).
inline constexpr std::uint64_t kMovieBytesPerSecond = 12500000;
// Answers of the movie start: 0 to 2 refuse it (not in movie mode, card full), 3 accepts.
inline constexpr std::uint32_t kMovieRefusedMode = 0, kMovieRefusedCard = 1, kMovieAccepted = 3;

// What one shot (JPEG and RAW) takes of a card, at most; the free-picture count and
// the full-card check go by it.
inline std::uint64_t bytesPerShot(const PictureSizes& size)
{
    return static_cast<std::uint64_t>(size.imageWidth) * size.imageHeight / 4 +
           static_cast<std::uint64_t>(size.rawWidth) * size.rawHeight * 2 + 4096;
}

inline Reply answer(std::uint16_t code, std::vector<std::uint32_t> parameters = {})
{
    Reply r;
    r.code = code;
    r.parameters = std::move(parameters);
    return r;
}

} // namespace sim::core
