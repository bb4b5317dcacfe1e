/*
 * Builds mappings between camera coordinates and the two image views, from the shown frame's
 * header or one passed in. They are computed anew on each call from the view's present bounds,
 * image rectangle and rotation, so a result held across a layout change goes stale.
 */
#include "app/liveview/component/LiveViewScreenContext.h"

#include <cmath>

namespace solvane::liveview {

std::optional<CameraViewMapping> mappingOf(const FrameImageView& view, const Rect& shown, double angle)
{
    const Rect bounds = view.bounds();
    // The angle is rounded to whole units, 89.6 to 90, rather than cut to 89.
    return CameraViewMapping::make(shown, bounds.size, view.imageRect(), int(std::lround(angle)));
}

std::optional<LiveViewHeaderSnapshot> LiveViewScreenContext::newestHeader() const
{
    const auto* controller = controller_;
    const auto record = controller ? controller->hVLiveViewData() : nullptr;
    // A prepared record's header is used as it stands, even when absent, without a second read.
    if (!record)
        return std::nullopt;
    // Read here when the delivery thread did not.
    return record->prepared ? record->header : readLiveViewHeader(record->record, record->image).snapshot;
}

std::optional<CameraViewMapping> LiveViewScreenContext::mainMapping() const
{
    const auto* h = header();
    return h ? mainMapping(*h) : std::nullopt;
}

std::optional<CameraViewMapping> LiveViewScreenContext::navigatorMapping() const
{
    const auto* h = header();
    return h ? navigatorMapping(*h) : std::nullopt;
}

std::optional<CameraViewMapping> LiveViewScreenContext::mainMapping(const LiveViewHeaderSnapshot& h) const
{
    const auto& view = window_.mainImageView();
    return mappingOf(view, displayedArea(h, zoomed()), view.boundsRotation());
}

std::optional<CameraViewMapping> LiveViewScreenContext::navigatorMapping(const LiveViewHeaderSnapshot& h) const
{
    const auto& view = window_.navigatorImageView();
    // The navigator maps the whole area whatever the zoom, unlike the main view.
    return mappingOf(view, wholeArea(h), view.boundsRotation());
}

} // namespace solvane::liveview
