#pragma once

#include "platform/uitypes/Geometry.h"

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

// Small operations on views and values that the whole application shares:
// where an image view draws its image, an aspect fit, decimal rounding and
// dropping repeated elements.
namespace solvane::panes {

// The image view's frame around the image, by the platform's raw values.
enum class ImageFrameStyle : int { None = 0, Photo = 1, GrayBezel = 2, Groove = 3, Button = 4 };
enum class ImageScaling : int { ProportionallyDown = 0, AxesIndependently = 1, None = 2, ProportionallyUpOrDown = 3 };
enum class ImageAlignment : int {
    Center = 0,
    Top = 1,
    TopLeft = 2,
    TopRight = 3,
    Left = 4,
    Bottom = 5,
    BottomLeft = 6,
    BottomRight = 7,
    Right = 8
};

struct ImageViewLook {
    ImageFrameStyle frameStyle = ImageFrameStyle::None;
    ImageScaling scaling = ImageScaling::ProportionallyDown;
    ImageAlignment alignment = ImageAlignment::Center;
};

// `from` scaled to fill `box` in one dimension and fit it in the other.
platform::ui::Size sizeByScalingProportianlly(platform::ui::Size box, platform::ui::Size from);
// The rectangle the image takes in a view of `bounds` (y up, top the larger
// y): origin rounded, size rounded up. Empty without an image, or for an
// image with no area under a proportional scaling.
platform::ui::Rect imageRect(platform::ui::Rect bounds, std::optional<platform::ui::Size> image, ImageViewLook look);

// Rounds to `places` decimals (negative: tens, hundreds ...), halves away from zero.
double roundToDecimal(double value, std::int64_t places);

// The elements in order of their first occurrence.
template <class T, class Hash = std::hash<T>>
std::vector<T> removingDuplicates(const std::vector<T>& items)
{
    std::unordered_set<T, Hash> seen;
    std::vector<T> out;
    for (const T& item : items)
        if (seen.insert(item).second)
            out.push_back(item);
    return out;
}

} // namespace solvane::panes
