#pragma once

#include <optional>

namespace solvane::liveview {

// The grid's line width in points from the options' stored `gridThick`, as
// it stands: 0 draws the thinnest line the display can show. Without a
// value the lines are 2 points wide; a negative one draws the thinnest.
double gridLineWidth(std::optional<int> gridThick);

} // namespace solvane::liveview
