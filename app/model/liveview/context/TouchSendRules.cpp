#include "app/model/liveview/context/TouchSendRules.h"

#include "app/settings/OptionsModal.h"

namespace solvane::liveview {

namespace {

TouchPlan spotWhiteBalancePlan(const TouchFacts& f)
{
    TouchPlan plan;
    if (f.spotWbMeasuring)
        return plan;
    plan.endSpotResult = f.spotWbResultShown;
    plan.point = TouchPoint::spotWhiteBalance;
    plan.startSpotMeasure = true;
    return plan;
}

// A tracking point needs the camera's recognition; except for a bare focus
// point on the main picture, the AF frames must be shown too, so the user
// sees what starts to be tracked. A press never tracks in the depth-tracking
// mode, nor does the release road of a key move (it sends as a press does);
// the navigator and a key move's point-and-AF send it without asking the camera.
TouchPoint afPointKind(const TouchFacts& f, std::optional<std::int64_t> option)
{
    using settings::LVTouchOptions;
    const bool press = f.path == TouchPath::pointer;
    const bool releaseRoad = option == LVTouchOptions::LVTouchOption_FocusPoint_Plus_AF_Plus_Shutter;
    const bool framesNeeded = !option || *option != LVTouchOptions::LVTouchOption_FocusPoint;
    const bool depthHolds = f.depthTracking && (press || releaseRoad);
    if (!f.recognitionOn || depthHolds || (framesNeeded && !f.focusAreaDisplayOn))
        return TouchPoint::afPoint;
    const bool unasked = !option ? true : !press && *option == LVTouchOptions::LVTouchOption_FocusPoint_Plus_AF;
    return unasked ? TouchPoint::trackingPointUnasked : TouchPoint::trackingPoint;
}

} // namespace

bool touchTraced(const TouchFacts& f)
{
    // A key move its gates stop leaves no trace; a press over a live view always does.
    return f.liveViewOn && (f.path == TouchPath::pointer || !(f.shootingBlocks || f.focusPointLocked));
}

TouchPlan decideTouchSend(const TouchFacts& f)
{
    if (!f.liveViewOn || f.shootingBlocks)
        return {};
    // A key move would move a locked point; a press still may, it only holds
    // back AF unless it lands on an AF frame. The release asks the lock when
    // its pauses have passed.
    if (f.path == TouchPath::keyMove && f.focusPointLocked)
        return {};
    if (f.spotWbDisplayOn)
        return spotWhiteBalancePlan(f);

    TouchPlan plan;
    if (f.onNavigator && f.navigatorShown) {
        plan.point = afPointKind(f, std::nullopt);
        return plan;
    }
    if (!f.onMainView)
        return plan;
    const bool lockedAway = f.focusPointLocked && !f.pointerOverAfFrame;
    using settings::LVTouchOptions;
    const std::int64_t option = f.touchOption.value_or(LVTouchOptions::LVTouchOption_FocusPoint_Plus_AF);
    switch (option) {
    case LVTouchOptions::LVTouchOption_FocusPoint:
        plan.point = afPointKind(f, option);
        break;
    case LVTouchOptions::LVTouchOption_FocusPoint_Plus_AF:
        plan.point = afPointKind(f, option);
        plan.startAF = !lockedAway;
        break;
    case LVTouchOptions::LVTouchOption_FocusPoint_Plus_AF_Plus_Shutter:
        plan.releaseRoad = true;
        plan.point = afPointKind(f, option);
        plan.startAF = !lockedAway;
        break;
    default:
        break;
    }
    return plan;
}

} // namespace solvane::liveview
