/*
 * Works out what the bar buttons change: the zoom index as a returned value, the toggles and the
 * rotation side directly in the screen's state. A side set by hand stays stored there and is read
 * again for each frame shown without automatic rotation.
 */
#include "app/liveview/window/LiveViewToolbar.h"

namespace solvane::liveview {

std::optional<int> nextZoomIndex(ZoomStep step, int current, std::size_t count)
{
    if (count == 0)
        return std::nullopt;
    // With five steps last is 4: out from 4 gives 0, in from 0 gives 4.
    const int last = static_cast<int>(count) - 1;
    switch (step) {
    // Each wraps at its end only; an index outside the list steps on as any other.
    case ZoomStep::out: return current == last ? 0 : current + 1;
    case ZoomStep::in: return current == 0 ? last : current - 1;
    case ZoomStep::normal: break;
    }
    return 0;
}

double unfoldedInfoBarHeight(bool view150) { return view150 ? 120 : 80; }

void invertDisplayToggle(UpperBarToggle toggle, LiveViewScreenState& s, bool view150)
{
    switch (toggle) {
    case UpperBarToggle::histogram: s.isHistogramDispalyOnLV = !s.isHistogramDispalyOnLV; return;
    case UpperBarToggle::search: s.isZoomNavigationDisplayOnLV = !s.isZoomNavigationDisplayOnLV; return;
    case UpperBarToggle::focus: s.isFocusAreaDisplayOnLV = !s.isFocusAreaDisplayOnLV; return;
    case UpperBarToggle::grid: s.isGridDisplayOnLV = !s.isGridDisplayOnLV; return;
    case UpperBarToggle::highLight: s.isHighLightDispalyOnLV = !s.isHighLightDispalyOnLV; return;
    case UpperBarToggle::virtualHorzon: s.isLevelBarDisplayOnLV = !s.isLevelBarDisplayOnLV; return;
    // Any height but 0 counts as open, so an 80 high bar at 150 % folds first and then opens at
    // 120.
    case UpperBarToggle::info: s.infoBarHeight = s.infoBarHeight == 0 ? unfoldedInfoBarHeight(view150) : 0; return;
    }
}

void setRotationSide(LiveViewScreenState& s, roateDirectionSide side)
{
    s.rotateDirectionValue = rawValue(side);
    s.lvImageRatationAngle = storedAngle(side);
}

roateDirectionSide sideForFrame(const LiveViewScreenState& s, int headerRotation)
{
    // Nothing is stored here, so switching automatic rotation off brings back the side set before.
    return s.isAutoRotateChecked ? sideForOrientation(headerRotation) : sideForOrientation(s.rotateDirectionValue);
}

} // namespace solvane::liveview
