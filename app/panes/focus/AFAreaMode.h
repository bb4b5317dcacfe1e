#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/ListDialogs.h"

#include <string>
#include <string_view>

// The AF-area-mode dialog's rows and the decisions its grid shows, without
// widgets: a grid of the camera's AF-area modes and, where the camera lets
// it be set, a pop-up of the subject-detection targets.
namespace solvane::settingpane {

// The short caption under a mode's pictogram that tells apart modes sharing
// one ("9", "S", "C1"); empty for most modes.
std::string_view afAreaModeCaption(std::string_view label);

// A cell's pictogram in its three forms, from the grid's AF-area icon table;
// a label outside it takes the Single pictogram.
struct AFAreaImages {
    std::string normal;
    std::string selected;
    std::string hover;
};
AFAreaImages afAreaModeImages(std::string_view label, bool view150);

// A cell with a caption draws it under the pictogram, moved down 5 points.
struct CaptionLook {
    std::string caption;
    bool imageAbove = false;
    double textPaddingTop = 0;
};
CaptionLook afAreaModeCaptionLook(std::string_view label);

// The fixed text under the grid while the camera offers no AF-area mode.
inline constexpr std::string_view kNoAFAreaModeText = "Focus mode";

} // namespace solvane::settingpane
