#pragma once

// Points and frames as the code above this layer reads them: points, origin
// at the bottom left of the parent, y growing upwards. Only platform/ui turns
// them into the toolkit's top-left form (GeometryQt.h).

#include <optional>

namespace platform::ui {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(double x, double y, double w, double h) : origin {x, y}, size {w, h} {}

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    // Half-open on the far edges, as a hit test expects.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    // Moves each edge inwards by dx and dy (outwards when negative).
    Rect insetBy(double dx, double dy) const
    {
        return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A y measured from the bottom of a parent `parentHeight` high, measured from
// its top instead (and back: the conversion is its own inverse).
inline double flipY(double y, double parentHeight) { return parentHeight - y; }

// A frame in bottom-left form turned into top-left form within a parent of
// `parentHeight`, and back (its own inverse too).
inline Rect flipRect(const Rect& r, double parentHeight)
{
    return {r.origin.x, parentHeight - r.origin.y - r.size.height, r.size.width, r.size.height};
}

// A window frame that opens on the screen's visible frame: a side longer than
// the visible frame takes its length and its edge; a frame wholly above the
// visible frame comes down to its top, x kept; a frame still reaching off the
// visible frame goes beside `beside` (right, else left, tops level) where
// there is room, narrowed to the wider side's room when that is at least
// `minimumWidth`, and then lies wholly inside. A frame inside stays.
Rect fitWindowFrame(
    Rect frame, const Rect& visible, const std::optional<Rect>& beside = std::nullopt, double minimumWidth = 0);

} // namespace platform::ui
