#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/ListDialogs.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The exposure-mode dialog: its row, the mode faces and names, the usage
// event by mode and the write of a burst of clicks, without widgets.
namespace solvane::settingpane {

struct ExposureModeFace {
    std::string image;
    std::string selectedImage;
    std::string hoverImage;
};
// The first row whose label equals `name`; every name empty for a mode
// without a row ("Portrait", "Disable").
ExposureModeFace exposureModeFace(std::string_view name, bool view150);

// The key of the sub-title for the camera's mode; empty: show the name itself.
std::string_view exposureModeTitleKey(std::string_view name);
// The sub-title: the key's text, the name unchanged without a key, nothing
// for an index outside the list.
std::string exposureModeSubTitle(const bridge::TitleList* list, std::int32_t index,
    const std::function<std::string(std::string_view)>& text);

// The usage event of a click on the mode `name`.
std::int32_t exposureModeUsageEvent(std::string_view name);

// The user-setting capability read after a write that left the camera in
// "U1", "U2" or "U3"; none for any other mode.
std::optional<std::int32_t> userModeSettingOf(std::string_view name);

// The re-read after the mode's own: the value recorded in the user setting
// the camera is now in, -1 for any other mode.
using ReadAfter = decltype(camera::SettingWrite::readAfter);
ReadAfter userModeReadAfter();

} // namespace solvane::settingpane
