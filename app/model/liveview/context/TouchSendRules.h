#pragma once

#include <cstdint>
#include <optional>

// What a point chosen on the live-view screen makes the camera do: a press on
// the picture or the navigator, and an AF-point key move, decide by this one
// rule; the two paths differ only where a key move has no pointer.
namespace solvane::liveview {

enum class TouchPath { pointer, keyMove };

struct TouchFacts {
    TouchPath path = TouchPath::pointer;
    bool liveViewOn = false;
    // A pointer press waits for a still shooting, a key move for any shooting.
    bool shootingBlocks = false;
    bool spotWbDisplayOn = false;
    // The spot white-balance state: measuring; measured or failed, whose result shows.
    bool spotWbMeasuring = false, spotWbResultShown = false;
    // The picture the point belongs to (`trackAreaView`), and whether the navigator is shown.
    bool onMainView = false, onNavigator = false, navigatorShown = false;
    // `lvTouchViewType` of the options (`LVTouchOptions`); absent counts as point and AF.
    std::optional<std::int64_t> touchOption;
    // The frame header's face or subject recognition is 1 or 2.
    bool recognitionOn = false;
    bool focusAreaDisplayOn = false;
    // The camera's AF-area mode is depth tracking (it holds back a press's tracking point).
    bool depthTracking = false;
    // The focus point is locked; the pointer is over an AF frame view (never for a key move).
    bool focusPointLocked = false, pointerOverAfFrame = false;
};

enum class TouchPoint {
    none,
    spotWhiteBalance, // the spot white-balance area (setting 44)
    afPoint,          // the AF point (setting 20)
    // The tracking point (setting 48, status 1) when the camera allows
    // setting it, otherwise the AF point.
    trackingPoint,
    // The tracking point, the camera not asked first.
    trackingPointUnasked,
};

struct TouchPlan {
    bool endSpotResult = false; // setting 46, before the point
    TouchPoint point = TouchPoint::none;
    bool startSpotMeasure = false; // setting 45, after the point
    bool startAF = false;
    // The release road's send (touch option 2 on the main picture): its point
    // and AF start are traced after their pauses, 1.0 s and 0.5 s, and once
    // both have passed the shutter is released unless the focus point is
    // locked away from the frame then.
    bool releaseRoad = false;
    friend bool operator==(const TouchPlan&, const TouchPlan&) = default;
};

TouchPlan decideTouchSend(const TouchFacts& facts);
// Whether the touch writes its "Touched" line.
bool touchTraced(const TouchFacts& facts);

} // namespace solvane::liveview
