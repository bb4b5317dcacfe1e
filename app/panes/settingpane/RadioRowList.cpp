/*
 * Turns the camera's value names into tagged rows, and works out the table's height and the inset
 * titles.
 */
#include "app/panes/settingpane/RadioRowList.h"

namespace solvane::settingpane {

std::vector<RadioRow> radioRows(const std::vector<std::string>* names, CameraIndex current,
    const std::function<std::string(const std::string&)>& titleOf)
{
    std::vector<RadioRow> rows;
    if (!names)
        return rows;
    for (std::size_t i = 0; i < names->size(); ++i) {
        const auto position = static_cast<std::int32_t>(i);
        // The tag repeats the position because radioRowChoice sends it back as the camera index.
        rows.push_back({titleOf((*names)[i]), position == current.value, position});
    }
    return rows;
}

double radioListHeight(bool hasModel, std::size_t rows)
{
    // Three rows give 3 * 35 + 20 = 125.
    return hasModel ? static_cast<double>(rows) * 35 + 20 : 10;
}

std::string indentedTitle(std::string_view key, const std::function<std::string(std::string_view)>& text)
{
    return key.empty() ? std::string() : "   " + text(key);
}

} // namespace solvane::settingpane
