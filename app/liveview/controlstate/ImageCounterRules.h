#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The live-view screen's shot counter during multi-shot captures (bracketing,
// focus shift to the computer, interval, pixel shift), and the pixel-shift or
// bracketing plan while nothing shoots. No Qt.
namespace solvane::liveview::controlstate {

// The shooting session's counters, as the shutter pane keeps them.
struct CaptureCounters {
    std::int64_t transferred = 0;
    std::int64_t expected = 0;
    bool bulb = false;
    std::uint32_t bulbSeconds = 0;
    std::uint32_t intervalSeconds = 0;
};

struct CounterFacts {
    bool shooting = false;
    bool pixelShiftOn = false;
    std::int32_t bracketingCount = 0, bracketingNumberofShots = 0, enableBracketing = 0;
    bool bracketingKindsListed = true; // the camera lists its bracketing kinds
    bool whiteBalanceBracketing = false;
    std::int32_t focusShiftStart = 0, specialShootingMode = 0, saveMedia = 0;
    std::uint32_t focusShiftShots = 0;
    std::int32_t intervalStart = 0, intervalUntilCancel = 0;
    std::int32_t pixelShiftStart = 0, pixelShiftShots = 0;
    bool intervalLongEnough = true; // the interval leaves room for the exposure
    double shutterSeconds = 0;
    CaptureCounters counters;
};

struct CounterLook {
    std::string text;
    bool captureBackground = false;
    std::optional<bool> highOffset;         // unset: the offset stays
    std::optional<std::int64_t> expected;   // a new expected count for the session
};

// `timeText` turns seconds into the "hh:mm:ss" of the time to go.
CounterLook imageCounter(const CounterFacts& f, std::string (*timeText)(double seconds));

} // namespace solvane::liveview::controlstate
