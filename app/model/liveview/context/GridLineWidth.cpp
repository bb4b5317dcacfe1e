#include "app/model/liveview/context/GridLineWidth.h"

#include <algorithm>

namespace solvane::liveview {

namespace {
constexpr double kFallbackWidth = 2;
} // namespace

double gridLineWidth(std::optional<int> gridThick)
{
    // A pen narrower than 0 is not defined.
    return gridThick ? std::max(0, *gridThick) : kFallbackWidth;
}

} // namespace solvane::liveview
