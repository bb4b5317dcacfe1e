#pragma once

#include <optional>

// What a point chosen on the live-view screen makes the camera do: a press on
// the picture or the navigator, and an AF-point key move, decide by this one
// rule; the two paths differ only where a key move has no pointer.
namespace solvane::liveview {

enum class TouchPath { pointer, keyMove };

// `lvTouchViewType` of the options; an absent value counts as point and AF.
inline constexpr int kLVTouchOption_FocusPoint = 0;
inline constexpr int kLVTouchOption_FocusPoint_Plus_AF = 1;
inline constexpr int kLVTouchOption_FocusPoint_Plus_AF_Plus_Shutter = 2;
inline constexpr int kLVTouchOption_None = 3;

// `SpotWBStatus` values the rule compares.
inline constexpr int kSpotWBStatusMeasuring = 2;
inline constexpr int kSpotWBStatusMeasured = 3;
inline constexpr int kSpotWBStatusMeasuringFailed = 4;

struct TouchFacts {
    TouchPath path = TouchPath::pointer;
    bool liveViewOn = false;
    // A pointer press waits for a still shooting, a key move for any shooting.
    bool shootingBlocks = false;
    bool spotWbDisplayOn = false;
    int spotWbMeasureState = -1;
    // The picture the point belongs to (`trackAreaView`), and whether the navigator is shown.
    bool onMainView = false;
    bool onNavigator = false;
    bool navigatorShown = false;
    std::optional<int> touchOption;
    // The frame header's face or subject recognition is 1 or 2.
    bool recognitionOn = false;
    bool focusAreaDisplayOn = false;
    // The camera's AF-area mode is depth tracking.
    bool depthTracking = false;
    bool focusPointLocked = false;
    // The pointer is over an AF frame view; never for a key move.
    bool pointerOverAfFrame = false;
};

enum class TouchPoint {
    none,
    spotWhiteBalance, // the spot white-balance area (setting 44)
    afPoint,          // the AF point (setting 20)
    // The tracking point (setting 48, status 1) when the camera allows
    // setting it, otherwise the AF point.
    trackingPoint,
};

struct TouchPlan {
    bool endSpotResult = false; // setting 46, before the point
    TouchPoint point = TouchPoint::none;
    bool startSpotMeasure = false; // setting 45, after the point
    bool startAF = false;
    // Released after the point's and the AF start's pauses have both passed.
    bool release = false;
    friend bool operator==(const TouchPlan&, const TouchPlan&) = default;
};

TouchPlan decideTouchSend(const TouchFacts& facts);

} // namespace solvane::liveview
