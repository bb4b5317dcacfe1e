#pragma once

#include "GridContext.h"

#include "WriteRoad.h"

#include <span>
#include <string_view>
#include <variant>

// The main menu's twenty setting shortcuts: open a setting's dialog as a
// click on its cell would, or step the setting one value forward or back.
// A step is a write of the one write road; at either end of a setting's
// values there is nothing to write, and nothing is written or registered.
namespace solvane::shootingsettings {

enum class ShortcutAction { open, forward, back };

struct MenuShortcut {
    std::string_view notification;
    CellId cell;
    ShortcutAction action;
};

std::span<const MenuShortcut> menuShortcuts();

// A step of a range setting (the compensations): the new step index.
struct RangeStep {
    std::int32_t setting;
    std::int32_t index;
    std::string_view undoNotification;
    std::int32_t usageEvent;
};
// A step of the flicker-reduction shutter speed: one step in a direction (0 forward, 1 back).
struct FlickerStep {
    std::uint32_t direction;
};
using MenuStep = std::variant<std::monostate, settingpane::SettingWrite, RangeStep, FlickerStep>;

// The step of `cell` from the model as it is now; monostate: nothing to do.
MenuStep menuStep(CellId cell, bool forward, const GridContext& ctx);

} // namespace solvane::shootingsettings
