/*
 * Builds the pop-up's titles in the camera's order, so the current camera index can serve directly
 * as the selected position.
 */
#include "app/panes/settingpane/PopUpRow.h"

namespace solvane::settingpane {

PopUpRowContent popUpRow(const std::vector<std::string>* names, CameraIndex current,
    const std::function<std::string(const std::string&)>& titleOf)
{
    PopUpRowContent content;
    if (!names || names->empty())
        return content;
    for (const std::string& name : *names)
        content.titles.push_back(titleOf(name));
    if (current.value >= 0 && current.value < static_cast<std::int32_t>(content.titles.size())) {
        content.selected = ListPosition {current.value};
        content.label = content.titles[static_cast<std::size_t>(current.value)];
    } else {
        // An empty string clears the label; the early return above leaves the optional unset
        // instead.
        content.label = std::string();
    }
    return content;
}

} // namespace solvane::settingpane
