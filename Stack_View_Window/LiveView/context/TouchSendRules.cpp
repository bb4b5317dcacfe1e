#include "TouchSendRules.h"

namespace solvane::liveview {

namespace {

TouchPlan spotWhiteBalancePlan(int measureState)
{
    TouchPlan plan;
    if (measureState == kSpotWBStatusMeasuring)
        return plan;
    plan.endSpotResult = measureState == kSpotWBStatusMeasured || measureState == kSpotWBStatusMeasuringFailed;
    plan.point = TouchPoint::spotWhiteBalance;
    plan.startSpotMeasure = true;
    return plan;
}

// A tracking point needs the camera's recognition and a mode other than depth
// tracking; except for a bare focus point on the main picture, the AF frames
// must be shown too, so the user sees what starts to be tracked.
TouchPoint afPointKind(const TouchFacts& f, bool framesNeeded)
{
    const bool tracking = f.recognitionOn && !f.depthTracking && (!framesNeeded || f.focusAreaDisplayOn);
    return tracking ? TouchPoint::trackingPoint : TouchPoint::afPoint;
}

} // namespace

TouchPlan decideTouchSend(const TouchFacts& f)
{
    if (!f.liveViewOn || f.shootingBlocks)
        return {};
    // A key move would move a locked point; a press still may, it only holds
    // back AF and the release unless it lands on an AF frame.
    if (f.path == TouchPath::keyMove && f.focusPointLocked)
        return {};
    if (f.spotWbDisplayOn)
        return spotWhiteBalancePlan(f.spotWbMeasureState);

    TouchPlan plan;
    if (f.onNavigator && f.navigatorShown) {
        plan.point = afPointKind(f, true);
        return plan;
    }
    if (!f.onMainView)
        return plan;
    const bool lockedAway = f.focusPointLocked && !f.pointerOverAfFrame;
    switch (f.touchOption.value_or(kLVTouchOption_FocusPoint_Plus_AF)) {
    case kLVTouchOption_FocusPoint:
        plan.point = afPointKind(f, false);
        break;
    case kLVTouchOption_FocusPoint_Plus_AF:
        plan.point = afPointKind(f, true);
        plan.startAF = !lockedAway;
        break;
    case kLVTouchOption_FocusPoint_Plus_AF_Plus_Shutter:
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
