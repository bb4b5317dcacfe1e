/*
 * Computes positions for the live-view overlays as plain values; nothing is drawn or stored here,
 * so each result depends on the arguments alone. The line builders return segments or points in
 * drawing order. A drag takes two steps: dragOrigin moves the origin by the pointer's travel
 * without limit, and pullBackInside then corrects a frame that has left the image.
 */
#include "app/liveview/window/OverlayGeometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace solvane::liveview {

std::vector<Segment> gridLines(double rows, double cols, double width, double height, bool diagonals)
{
    std::vector<Segment> out;
    // N lines cut N + 1 bands: 2 rows over a height of 300 give y = 99.5 and 199.5. Zero stays
    // zero and draws none.
    const double r = rows > 0 ? rows + 1 : rows;
    const double c = cols > 0 ? cols + 1 : cols;
    if (r > 0) {
        const auto n = static_cast<long>(std::trunc(r - 1));
        for (long i = 1; i <= n; ++i) {
            const double y = i * (height / r) - 0.5;
            out.push_back({{0, y}, {width, y}});
        }
    }
    if (c > 0) {
        const auto m = static_cast<long>(std::trunc(c - 1));
        for (long j = 1; j <= m; ++j) {
            const double x = j * (width / c) - 0.5;
            out.push_back({{x, 0}, {x, height}});
        }
    }
    if (diagonals) {
        out.push_back({{0, height}, {width, 0}});
        out.push_back({{0, 0}, {width, height}});
    }
    return out;
}

std::vector<Segment> histogramGrid(const Rect& frame, const Rect& dirty)
{
    std::vector<Segment> out;
    const double rowStep = frame.height() / 3;
    const double colStep = frame.width() / 4;
    // A zero step would never reach the edge, and the loop would not end.
    if (rowStep > 0) {
        double y = 0;
        for (int k = 1; y <= dirty.height(); ++k) {
            y = k * rowStep;
            out.push_back({{dirty.minX(), y}, {dirty.width(), y}});
        }
    }
    if (colStep > 0) {
        double x = 0;
        for (int k = 1; x < dirty.width(); ++k) {
            x = k * colStep;
            out.push_back({{x, dirty.minY()}, {x, dirty.height()}});
        }
    }
    return out;
}

std::vector<Point> histogramCurve(const std::array<double, 256>* yData)
{
    std::vector<Point> out;
    // The two end points on the baseline plus levels 0 to 254.
    out.reserve(257);
    out.push_back({0, 0});
    for (int i = 0; i < 255; ++i)
        out.push_back({double(i), yData ? (*yData)[static_cast<std::size_t>(i)] : 0.0});
    out.push_back({255, 0});
    return out;
}

Point dragOrigin(const Rect& frame, Point pressPoint, Point pointer)
{
    return {frame.minX() + (pointer.x - pressPoint.x), frame.minY() + (pointer.y - pressPoint.y)};
}

Rect pullBackInside(Rect f, const Rect& i, double m)
{
    if (f.minX() < i.minX())
        f.origin.x = i.minX() + m;
    if (f.minY() < i.minY())
        f.origin.y = i.minY() + m;
    // The far edges come last, so they win when the frame is larger than the image.
    if (f.maxX() > i.maxX() - m)
        f.origin.x = i.maxX() - f.width() - m;
    if (f.maxY() > i.maxY() - m)
        f.origin.y = i.maxY() - f.height() - m;
    return f;
}

namespace {

std::string decimal(double v)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    std::string out(text, end);
    if (out.find_first_of(".en") == std::string::npos) // e: exponent; n: inf and nan
        out += ".0";
    return out;
}

} // namespace

Rect navigatorFrame(const Rect& picture, double windowWidth, double scale, double taken)
{
    constexpr double kWidth = 180, kHeight = 120, kMargin = 10, kGap = 4;
    const double right = std::max(kMargin * scale, taken > 0 ? taken + kGap * scale : 0.0);
    // The scale reaches down to here from the picture's bottom edge.
    const double scaleBottom = picture.height() * (1 - kLevelScaleShare) / 2;
    // At scale 1 a picture 600 high gives scaleBottom 120, so the height is 106 and the width 159;
    // from a height of 670 the full 180 by 120 fits. A very low picture gives an empty frame, not
    // a negative one.
    const double height = std::clamp(scaleBottom - (kMargin + kGap) * scale, 0.0, kHeight * scale);
    const double width = height * kWidth / kHeight;
    return {windowWidth - width - right, picture.minY() + kMargin * scale, width, height};
}

std::string pointText(Point p) { return "(" + decimal(p.x) + ", " + decimal(p.y) + ")"; }

} // namespace solvane::liveview
