#pragma once

#include "app/panes/settingpane/PaletteColour.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The ON and OFF buttons of an on/off dialog over the model value (1 on,
// 0 off, -1 unreadable; none without a camera model).
namespace solvane::settingpane {

inline constexpr std::string_view kButtonNormalImage = "buttonbtn_bgsetting_btn-normal";
inline constexpr std::string_view kButtonCurrentImage = "buttonbtn_bgsetting_btn-current";

struct OnOffLook {
    bool onSelected = false; // ON on with the current image, OFF off with the normal one; else the reverse
    PaletteColour onTitle = PaletteColour::Colorsgrey_c8;
    PaletteColour offTitle = PaletteColour::Colorsgrey_c8;

    std::string_view onImage() const { return onSelected ? kButtonCurrentImage : kButtonNormalImage; }
    std::string_view offImage() const { return onSelected ? kButtonNormalImage : kButtonCurrentImage; }
};

// The display from the model. Only 0 selects OFF: an unreadable value shows
// ON selected with both titles grey. Without a model the buttons keep their
// selection (onSelected of `shown`) and both titles turn grey.
OnOffLook onOffLook(std::optional<std::int32_t> value, bool shownOnSelected);

// After a write, each side's selection display reads the model when it runs:
// the ON side selects ON only for 1, the OFF side OFF only for 0. So after a
// write that left the value unreadable (or without a model) the other button
// shows selected. The titles follow onOffLook.
enum class OnOffSide { on, off };
bool selectsOnAfterWrite(OnOffSide side, std::optional<std::int32_t> value);

} // namespace solvane::settingpane
