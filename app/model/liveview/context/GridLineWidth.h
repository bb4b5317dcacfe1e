#pragma once

#include <optional>

namespace solvane::liveview {

// The grid's line width in points from the options' stored `gridThick`. The
// options window stores the index of its choice in the list "1" to "10", so
// index i draws lines i + 1 points wide. Without a value, or with one that
// list cannot have stored, the lines are 2 points wide.
double gridLineWidth(std::optional<int> gridThick);

} // namespace solvane::liveview
