#include "app/model/liveview/context/GridLineWidth.h"

namespace solvane::liveview {

namespace {
constexpr int kThicknessChoices = 10;
constexpr double kFallbackWidth = 2;
} // namespace

double gridLineWidth(std::optional<int> gridThick)
{
    if (!gridThick || *gridThick < 0 || *gridThick >= kThicknessChoices)
        return kFallbackWidth;
    return *gridThick + 1;
}

} // namespace solvane::liveview
