#pragma once

#include "app/panes/settingpane/SettingTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The radio-row list of a setting: one row per value the camera offers, the
// current one marked. A row's tag is its position; a click writes the
// camera index of that row.
namespace solvane::settingpane {

struct RadioRow {
    std::string title;
    bool on = false;
    std::int32_t tag = 0;
};

// `names` and `current` from the camera model (none: no camera model, no
// rows); `titleOf` turns a value name into its row title. An index outside
// the list marks no row.
std::vector<RadioRow> radioRows(const std::vector<std::string>* names, CameraIndex current,
    const std::function<std::string(const std::string&)>& titleOf);

// The table's height in points: 35 a row and 20 more; 10 without a camera model.
double radioListHeight(bool hasModel, std::size_t rows);

// A row title from a value's key: three spaces before the key's text (the
// row's inset from its radio image), nothing for a value without a key.
std::string indentedTitle(std::string_view key, const std::function<std::string(std::string_view)>& text);

// A radio button's image by its state: one pair for both display sizes.
inline constexpr std::string_view kRadioOnImage = "radioOn";
inline constexpr std::string_view kRadioOffImage = "radioOff";
inline std::string radioImage(bool on)
{
    return std::string(on ? kRadioOnImage : kRadioOffImage);
}

// The camera index a click on a row writes.
inline CameraIndex radioRowChoice(const RadioRow& row)
{
    return CameraIndex {row.tag};
}

} // namespace solvane::settingpane
