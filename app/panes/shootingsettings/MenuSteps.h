#pragma once

#include "app/panes/shootingsettings/GridContext.h"

#include "app/camera/CameraRoad.h"
#include "app/panes/common/GlobalEventMonitor.h"

#include <optional>
#include <span>
#include <string_view>
#include <variant>

// The main menu's twenty setting shortcuts: open a setting's dialog as a
// click on its cell would, or step the setting one value forward or back.
// A step is a write of the one write road; past either end of a list or a
// range the position is written all the same and the camera refuses it (the
// shutter's own list stops at its ends).
namespace solvane::shootingsettings {

enum class ShortcutAction { open, forward, back };

struct MenuShortcut {
    std::string_view notification;
    CellId cell;
    ShortcutAction action;
};

std::span<const MenuShortcut> menuShortcuts();

// The key a setting shortcut answers, the one its cell's tooltip names:
// Option with the cell's letter opens the dialog, the letter alone steps
// forward (AE lock on), Shift with the letter back (AE lock off).
panes::KeyEquivalent menuShortcutKey(CellId cell, ShortcutAction action);
// The same by the notification the menu item posts; none for any other.
std::optional<panes::KeyEquivalent> menuShortcutKey(std::string_view notification);

// The usage count of a shutter-speed step, the flicker-reduction speed's too.
inline constexpr std::int32_t kShutterStepUsage = 11505;

// A step of the flicker-reduction shutter speed: one step in a direction
// (0 forward, 1 back). The camera moves it from its own value and it has no
// undo entry, so it is no write of the road's kinds.
struct FlickerStep {
    std::uint32_t direction;
};
using MenuStep = std::variant<std::monostate, camera::SettingWrite, FlickerStep>;

// The step of `cell` from the model as it is now, also while an earlier
// step's answer is still to come; monostate: nothing to do.
MenuStep menuStep(CellId cell, bool forward, const GridContext& ctx);

} // namespace solvane::shootingsettings
