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

// A tracking point needs the camera's recognition, and for a press a mode
// other than depth tracking; except for a bare focus point on the main
// picture, the AF frames must be shown too, so the user sees what starts to
// be tracked.
TouchPoint afPointKind(const TouchFacts& f, bool framesNeeded)
{
    const bool depthHolds = f.path == TouchPath::pointer && f.depthTracking;
    const bool tracking = f.recognitionOn && !depthHolds && (!framesNeeded || f.focusAreaDisplayOn);
    return tracking ? TouchPoint::trackingPoint : TouchPoint::afPoint;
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
    // back AF and the release unless it lands on an AF frame.
    if (f.path == TouchPath::keyMove && f.focusPointLocked)
        return {};
    if (f.spotWbDisplayOn)
        return spotWhiteBalancePlan(f);

    TouchPlan plan;
    if (f.onNavigator && f.navigatorShown) {
        plan.point = afPointKind(f, true);
        return plan;
    }
    if (!f.onMainView)
        return plan;
    const bool lockedAway = f.focusPointLocked && !f.pointerOverAfFrame;
    using settings::LVTouchOptions;
    switch (f.touchOption.value_or(LVTouchOptions::LVTouchOption_FocusPoint_Plus_AF)) {
    case LVTouchOptions::LVTouchOption_FocusPoint:
        plan.point = afPointKind(f, false);
        break;
    case LVTouchOptions::LVTouchOption_FocusPoint_Plus_AF:
        plan.point = afPointKind(f, true);
        plan.startAF = !lockedAway;
        break;
    case LVTouchOptions::LVTouchOption_FocusPoint_Plus_AF_Plus_Shutter:
        plan.point = afPointKind(f, true);
        plan.startAF = !lockedAway;
        plan.release = !lockedAway;
        break;
    default:
        break;
    }
    return plan;
}

} // namespace solvane::liveview
