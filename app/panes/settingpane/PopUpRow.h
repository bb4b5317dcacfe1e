#pragma once

#include "app/panes/settingpane/SettingTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A pop-up row: the titles of the values the camera offers, the current one
// selected and named beside it. Its item index is the camera index.
namespace solvane::settingpane {

struct PopUpRowContent {
    std::vector<std::string> titles;
    std::optional<ListPosition> selected;
    // The text of the label beside it; none: the label keeps its text.
    std::optional<std::string> label;
};

// `names` none (no camera model) or empty: an empty pop-up. A current index
// outside the list selects nothing and empties the label.
PopUpRowContent popUpRow(const std::vector<std::string>* names, CameraIndex current,
    const std::function<std::string(const std::string&)>& titleOf);

} // namespace solvane::settingpane
