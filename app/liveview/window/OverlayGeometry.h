#pragma once

#include "platform/uitypes/Geometry.h"

#include <array>
#include <string>
#include <vector>

// Where the live-view overlays draw, in each view's own bottom-left points:
// the composition grid, the histogram's grid and curve, and the zoom
// navigator's frame as it is dragged and pulled back inside the image.
namespace solvane::liveview {

using platform::ui::Point;
using platform::ui::Rect;

struct Segment {
    Point from;
    Point to;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// `rows` horizontal and `cols` vertical lines in equal bands, each half a
// point below or left of the division, then the diagonals when asked.
std::vector<Segment> gridLines(double rows, double cols, double width, double height, bool diagonals);

// The histogram's faint grid within `dirty` for a view of `frame`.
std::vector<Segment> histogramGrid(const Rect& frame, const Rect& dirty);
// The outline of the curve: (0,0), (i, y[i]) for levels 0 to 254, then (255,0).
// Absent data lies along the bottom edge.
std::vector<Point> histogramCurve(const std::array<double, 256>* yData);

// The navigator frame's origin after a drag from `pressPoint` to `pointer`
// (both in the frame's own points).
Point dragOrigin(const Rect& frame, Point pressPoint, Point pointer);
// The frame pulled back inside `image`, `padding` points from the far edges.
Rect pullBackInside(Rect frame, const Rect& image, double padding);

// The virtual horizon's scales take at most this share of the picture's
// height (the vertical one) or width (the horizontal one), centred on it.
inline constexpr double kLevelScaleShare = 0.6;

// The zoom navigator's frame in the window (bottom-left points): its full
// size at the picture's bottom-right corner, made smaller, its shape kept,
// where the picture is too low for it to stay below the vertical level's scale.
// `taken` is the width from the window's right edge that a control holds
// over that corner; the navigator stands left of it.
Rect navigatorFrame(const Rect& picture, double windowWidth, double scale, double taken = 0);

// A point as the log writes it: "(12.0, -3.25)", each number in its
// shortest decimal form with at least one fractional digit.
std::string pointText(Point p);

} // namespace solvane::liveview
