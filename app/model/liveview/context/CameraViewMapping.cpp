#include "app/model/liveview/context/CameraViewMapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace solvane::liveview {

namespace {

bool finite(const Rect& r)
{
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

bool quarterTurned(int angle)
{
    return angle == 90 || angle == 270;
}

// Turns `p` about the origin counter-clockwise by a multiple of 90 degrees,
// exactly: no sine or cosine, so a point on a whole number stays whole.
Point turn(Point p, int angle)
{
    switch (angle) {
    case 90: return {-p.y, p.x};
    case 180: return {-p.x, -p.y};
    case 270: return {p.y, -p.x};
    default: return p;
    }
}

} // namespace

Rect displayedArea(const LiveViewHeaderSnapshot& h, bool zoomed)
{
    const double w = h.displayArea.width;
    const double ht = h.displayArea.height;
    if (!zoomed)
        return {0, 0, w, ht};
    return {h.displayCentreX - w / 2, h.displayCentreY - ht / 2, w, ht};
}

Rect wholeArea(const LiveViewHeaderSnapshot& h)
{
    return {0, 0, double(h.total.width), double(h.total.height)};
}

Rect cameraRect(const CameraFrame& f)
{
    const double w = f.size.width;
    const double h = f.size.height;
    return {f.centreX - w / 2, f.centreY - h / 2, w, h};
}

std::optional<HvPoint> cameraPoint(double x, double y)
{
    // At 0 or less, not a number or past what the coordinate holds: not sent.
    // Past the far edges the camera judges the point.
    constexpr double limit = 4294967296.0;
    if (!(x > 0 && y > 0 && x < limit && y < limit))
        return std::nullopt;
    return HvPoint {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)};
}

HvPoint stepCameraPoint(std::uint16_t startX, std::uint16_t startY, int dx, int dy)
{
    // The camera judges a point past its far edges, and a move with no area
    // at all; below 0 the unsigned coordinate would wrap round, so it stays at 0.
    const auto step = [](std::uint16_t start, int d) { return static_cast<std::uint32_t>(std::max(0, int(start) + d)); };
    return HvPoint {step(startX, dx), step(startY, dy)};
}

std::optional<CameraViewMapping> CameraViewMapping::make(const Rect& shown, Size viewSize, const Rect& pictureInView,
                                                         int angle)
{
    const Rect view {0, 0, viewSize.width, viewSize.height};
    if (!finite(shown) || !finite(pictureInView) || !finite(view) || shown.isEmpty() || pictureInView.isEmpty() ||
        view.isEmpty())
        return std::nullopt;
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270)
        return std::nullopt;
    CameraViewMapping m(shown, viewSize, angle);
    m.picture_ = m.viewToPicture(pictureInView);
    return m;
}

Size CameraViewMapping::pictureSpaceSize() const
{
    return quarterTurned(angle_) ? Size {view_.height, view_.width} : view_;
}

Point CameraViewMapping::pictureToView(Point p) const
{
    // Unturned the two spaces are one: moving to the centre and back would
    // lose the low bits a whole-point corner is judged by.
    if (angle_ == 0)
        return p;
    const Size space = pictureSpaceSize();
    const Point t = turn({p.x - space.width / 2, p.y - space.height / 2}, angle_);
    return {t.x + view_.width / 2, t.y + view_.height / 2};
}

Point CameraViewMapping::viewToPicture(Point v) const
{
    if (angle_ == 0)
        return v;
    const Size space = pictureSpaceSize();
    const Point t = turn({v.x - view_.width / 2, v.y - view_.height / 2}, (360 - angle_) % 360);
    return {t.x + space.width / 2, t.y + space.height / 2};
}

namespace {

// The rectangle with `a` and `b` as opposite corners.
Rect spanning(Point a, Point b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

} // namespace

Rect CameraViewMapping::pictureToView(const Rect& r) const
{
    if (angle_ == 0)
        return r;
    return spanning(pictureToView(r.origin), pictureToView(Point {r.maxX(), r.maxY()}));
}

Rect CameraViewMapping::viewToPicture(const Rect& r) const
{
    if (angle_ == 0)
        return r;
    return spanning(viewToPicture(r.origin), viewToPicture(Point {r.maxX(), r.maxY()}));
}

Point CameraViewMapping::cameraToPicture(double x, double y) const
{
    // The camera's top lies at the top of the picture: its y runs downwards
    // from the picture's upper edge.
    return {picture_.minX() + (x - shown_.minX()) * (picture_.width() / shown_.width()),
            picture_.maxY() - (y - shown_.minY()) * (picture_.height() / shown_.height())};
}

Rect CameraViewMapping::cameraToPicture(const Rect& c) const
{
    const Point topLeft = cameraToPicture(c.minX(), c.minY());
    const Point bottomRight = cameraToPicture(c.maxX(), c.maxY());
    return {topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}

std::optional<HvPoint> CameraViewMapping::viewToCamera(Point v) const
{
    const Point p = viewToPicture(v);
    const Rect& r = picture_;
    // Strictly inside: a press on the picture's edge is not on the picture.
    if (!(r.minX() < p.x && r.minY() < p.y && p.x - r.minX() < r.width() && p.y - r.minY() < r.height()))
        return std::nullopt;
    // Across, the press and the picture's width count in whole points, each taken up.
    const double x = shown_.minX() + (std::ceil(p.x) - r.minX()) * (shown_.width() / std::ceil(r.width()));
    const double y = shown_.minY() + (r.maxY() - p.y) * (shown_.height() / r.height());
    return cameraPoint(x, y);
}

} // namespace solvane::liveview
