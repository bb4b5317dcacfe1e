#pragma once

#include "app/model/liveview/context/LiveViewHeaderSnapshot.h"

#include "platform/uitypes/Geometry.h"

#include <cstdint>
#include <optional>

// The one way between the camera's live-view coordinates and an image view of
// the live-view screen (the main picture or the navigator), both ways.
//
// Three spaces meet here:
// - camera: the header's coordinates, origin top left, y downwards;
// - picture space: the image view turned with its picture, in points with a
//   bottom-left origin, y up; the picture rectangle and every overlay are laid
//   out here, and one transform turns them all together into the view;
// - view: the image view's own unturned points, bottom-left origin, y up,
//   where the pointer is.
// The view turns its picture counter-clockwise by the stored angle (90 is
// the left side, 270 the right side) about the centres of both spaces.
namespace solvane::liveview {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

// A point sent to the camera, in its live-view coordinates.
struct HvPoint {
    std::uint32_t point_x = 0;
    std::uint32_t point_y = 0;
    friend bool operator==(const HvPoint&, const HvPoint&) = default;
};

// Camera rectangles below are `Rect`s whose origin is the top-left corner in
// camera coordinates (y growing downwards).

// The part of the camera's area the main picture shows: while zoomed the
// displayed area around the display centre, otherwise the displayed area
// from the top-left corner.
Rect displayedArea(const LiveViewHeaderSnapshot& header, bool zoomed);
// The whole live-view area, which the navigator shows.
Rect wholeArea(const LiveViewHeaderSnapshot& header);
// A frame's centre and size as a rectangle.
Rect cameraRect(const CameraFrame& frame);

// A computed camera position truncated to the point sent; absent unless both
// coordinates are above 0 and below 2^32.
std::optional<HvPoint> cameraPoint(double x, double y);
// A key move: `start` plus the step, held at 0 (no wrap-around) and
// otherwise handed on as computed, whatever the camera's area.
HvPoint stepCameraPoint(std::uint16_t startX, std::uint16_t startY, int dx, int dy);

class CameraViewMapping {
public:
    // `shown`: the camera rectangle the picture shows; `viewSize`: the image
    // view's bounds; `pictureInView`: the rectangle the turned picture covers
    // in the view (the image view's `imageRect`); `angle`: the stored rotation in
    // degrees, a multiple of 90. Absent when any of them is empty, not finite
    // or not a quarter turn.
    static std::optional<CameraViewMapping> make(const Rect& shown, Size viewSize, const Rect& pictureInView,
                                                 int angle);

    int angle() const { return angle_; }
    // Picture space is the view's size, swapped at a quarter turn.
    Size pictureSpaceSize() const;
    // Where the picture lies in picture space.
    const Rect& picture() const { return picture_; }
    // The camera rectangle the picture shows.
    const Rect& shown() const { return shown_; }

    // Between picture space and the view: the one transform.
    Point pictureToView(Point p) const;
    Point viewToPicture(Point v) const;
    Rect pictureToView(const Rect& r) const;
    Rect viewToPicture(const Rect& r) const;

    // Camera to picture space, for overlays painted under the transform.
    Point cameraToPicture(double x, double y) const;
    Rect cameraToPicture(const Rect& cameraRectangle) const;
    // Camera to the view, for whatever is placed unturned.
    Rect cameraToView(const Rect& cameraRectangle) const { return pictureToView(cameraToPicture(cameraRectangle)); }

    // A pointer position in the view as the camera point under it; absent
    // unless it lies strictly inside the picture. Across, the position and the
    // picture's width are first taken up to whole points. In the camera's
    // whole-area coordinates, also while zoomed (see `cameraPoint`).
    std::optional<HvPoint> viewToCamera(Point v) const;

    friend bool operator==(const CameraViewMapping&, const CameraViewMapping&) = default;

private:
    CameraViewMapping(const Rect& shown, Size view, int angle)
        : shown_(shown), view_(view), angle_(angle)
    {
    }
    Rect shown_;
    Size view_;
    Rect picture_;
    int angle_;
};

} // namespace solvane::liveview
