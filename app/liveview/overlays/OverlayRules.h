#pragma once

#include "app/model/liveview/context/LiveViewHeaderSnapshot.h"

#include "platform/uitypes/Color.h"
#include "platform/uitypes/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The decisions of the live-view overlays that are not focus frames: the
// virtual horizon's two indicators and the spot white-balance frame.
namespace solvane::settings {
struct LVSettingsModal;
}

namespace solvane::liveview {

// The grid over the main picture from the live-view options (absent: none
// stored): rows and columns (3 each without a value), the line width (see
// `gridLineWidth`), the colour (white without options) and the diagonals;
// a hidden grid has no lines. The navigator's grid never has any.
struct GridLook {
    double rows = 0, columns = 0, lineWidth = 0;
    platform::ui::Color colour = platform::ui::Color::components(1, 1, 1);
    bool diagonals = false;
};
// The most rows or columns the grid takes.
inline constexpr std::int64_t kMostGridLines = 12;
GridLook gridLook(const settings::LVSettingsModal* options, bool visible);

// An angle in signed notation: above 180 folds below 0; absent (unavailable)
// stays absent.
std::optional<float> signedAngle(std::optional<float> degrees);

// The vertical (pitch-like) and horizontal (roll-like) tilts the indicators
// show, with the picture's turn taken out: the camera's orientation code
// while the picture follows the camera, the side chosen by hand otherwise.
struct LevelAngles {
    std::optional<float> vertical, horizontal;
};
LevelAngles levelAngles(const LiveViewHeaderSnapshot& header, bool autoRotate, int rotateDirectionValue);

// What an indicator shows: the centre mark, a step of half a degree (1 to 19,
// 19 from 9.5 degrees up to the 30-degree limit) to one side, or invalid.
struct LevelMark {
    enum class Kind { centre, step, invalid };
    Kind kind = Kind::invalid;
    int step = 0;
    bool halfTurn = false; // the step lies on the other side
    friend bool operator==(const LevelMark&, const LevelMark&) = default;
};
LevelMark levelMark(std::optional<float> angle, bool vertical);

// The picture an indicator shows for its mark and the turn it is shown at, in
// quarter turns (0 upright, 2 a half turn): one picture serves both sides of
// zero, the upright vertical one lighting its upper half and the upright
// horizontal one its right half.
struct LevelPicture {
    std::string image;
    int turn = 0;
    friend bool operator==(const LevelPicture&, const LevelPicture&) = default;
};
LevelPicture levelPicture(const LevelMark& mark, bool vertical);

// The spot white-balance frame (100 by 100) near a point of the picture:
// 50 to the left of it and 70 below, kept inside the picture where it fits.
platform::ui::Point spotWbFrameOrigin(platform::ui::Point point, platform::ui::Size picture);
inline constexpr double kSpotWbFrameSide = 100;
// The frame's picture after the last measurement.
std::string_view spotWbFrameImage(bool succeeded);

} // namespace solvane::liveview
