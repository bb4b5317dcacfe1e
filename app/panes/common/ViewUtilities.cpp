/*
 * Computes where an image view draws its image and rounds decimals, as plain functions without
 * state. imageRect insets the bounds for the frame style, scales the image, with
 * sizeByScalingProportianlly for the proportional modes, and then aligns the result.
 */
#include "app/panes/common/ViewUtilities.h"

#include <cmath>

namespace solvane::panes {

using platform::ui::Rect;
using platform::ui::Size;

// Both dimensions of the source must be above zero, since each divides the other. A 400 x 200
// source in a 100 x 100 box has aspect 2 and comes out as 100 x 50.
Size sizeByScalingProportianlly(Size box, Size from)
{
    const double aspect = from.width / from.height;
    const double inverse = from.height / from.width;
    if (from.width > from.height) {
        if (box.width <= aspect * box.height)
            return {box.width, inverse * box.width};
        return {aspect * box.height, box.height};
    }
    if (inverse * box.width < box.height)
        return {box.width, inverse * box.width};
    return {aspect * box.height, box.height};
}

Rect imageRect(Rect b, std::optional<Size> image, ImageViewLook look)
{
    if (!image)
        return {};
    const Size s = *image;
    Rect r = b;
    switch (look.frameStyle) {
    case ImageFrameStyle::Button:
    case ImageFrameStyle::Groove:
        r = {b.minX() + 2, b.minY() + 2, b.width() - 4, b.height() - 4};
        break;
    case ImageFrameStyle::Photo:
        r = {b.minX() + 1, b.minY() + 2, b.width() - 3, b.height() - 3};
        break;
    case ImageFrameStyle::GrayBezel:
        r = {b.minX() + 8, b.minY() + 8, b.width() - 16, b.height() - 16};
        break;
    case ImageFrameStyle::None:
        break;
    }
    Size d = s;
    switch (look.scaling) {
    case ImageScaling::ProportionallyDown:
    case ImageScaling::ProportionallyUpOrDown: {
        // An image without area has no aspect to keep.
        if (!(s.width > 0) || !(s.height > 0))
            return {};
        Size box = r.size;
        // Shrinking the box to the image's own size rules out enlargement: a 50 x 40 image in a
        // 200 x 100 view gets a 50 x 40 box and stays 50 x 40.
        if (look.scaling == ImageScaling::ProportionallyDown) {
            if (r.width() > s.width)
                box.width = s.width;
            if (r.height() > s.height)
                box.height = s.height;
        }
        d = sizeByScalingProportianlly(box, s);
        break;
    }
    case ImageScaling::AxesIndependently:
        d = r.size;
        break;
    case ImageScaling::None:
        break;
    }
    // Both axes start centred, so an alignment that names one edge, such as Top, leaves the other
    // axis in the middle.
    double x = r.minX() + r.width() / 2 - d.width / 2;
    double y = r.minY() + r.height() / 2 - d.height / 2;
    const double left = r.minX(), right = r.minX() + r.width() - d.width;
    switch (look.alignment) {
    case ImageAlignment::TopLeft:
        x = left;
        [[fallthrough]];
    case ImageAlignment::Top:
        y = r.minY() + r.height() - d.height;
        break;
    case ImageAlignment::TopRight:
        x = right;
        y = r.minY() + r.height() - d.height;
        break;
    case ImageAlignment::BottomLeft:
        x = left;
        [[fallthrough]];
    case ImageAlignment::Bottom:
        y = r.minY();
        break;
    case ImageAlignment::BottomRight:
        x = right;
        y = r.minY();
        break;
    case ImageAlignment::Left:
        x = left;
        break;
    case ImageAlignment::Right:
        x = right;
        break;
    case ImageAlignment::Center:
        break;
    }
    return {std::round(x), std::round(y), std::ceil(d.width), std::ceil(d.height)};
}

double roundToDecimal(double value, std::int64_t places)
{
    const double m = std::pow(10.0, static_cast<double>(places));
    // With places at -2 the factor is 0.01: 1234 becomes 12.34, rounds to 12 and returns as 1200.
    return std::round(value * m) / m;
}

} // namespace solvane::panes
