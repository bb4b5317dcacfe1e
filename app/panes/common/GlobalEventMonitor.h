#pragma once

#include "app/settings/ShortcutKeyModal.h"

#include <array>
#include <optional>
#include <string>

// The shooting shortcuts against the menu's key equivalents: a menu item
// whose default combination a switched-on shooting shortcut takes gives it
// up, and the shooting items carry none (the shortcuts act as hot keys alone).
namespace solvane::panes {

enum Modifier : unsigned { kControl = 1, kCommand = 2, kShift = 4, kOption = 8 };

struct KeyEquivalent {
    std::string key; // lower case; empty: none
    unsigned modifiers = 0;
    bool operator==(const KeyEquivalent&) const = default;
};

// The modifiers as portable key-sequence text ("Ctrl+Shift+"), the one
// mapping every surface uses: command is Ctrl and control is Meta (the Super
// key), as the toolkit maps them across desktops.
std::string portableModifierText(unsigned modifiers);

struct MenuKeyItem {
    const char* name;
    KeyEquivalent defaultKey;
};
// The items in the order they are checked, with their default combinations.
inline const std::array<MenuKeyItem, 9> kMenuKeyItems {{
    {"fileOpenMenuItem", {"o", kCommand}},
    {"fileSaveMenuItem", {"s", kCommand}},
    {"muteMenuItem", {"m", kCommand}},
    {"optionMenuItem", {"d", kCommand}},
    {"undoMenuItem", {"z", kCommand}},
    {"redoMenuItem", {"z", kShift | kCommand}},
    {"hideMenuItem", {"h", kCommand}},
    {"hideOtherMenuItem", {"h", kOption | kCommand}},
    {"quitMenuItem", {"q", kCommand}},
}};

class GlobalEventMonitor {
public:
    // The combination of a switched-on shortcut; absent while it is off.
    template <settings::ShortcutKind K>
    static std::optional<KeyEquivalent> shortcut(const std::optional<settings::ShortcutRecord<K>>& record);

    // The key equivalents of the nine menu items, in kMenuKeyItems order.
    static std::array<KeyEquivalent, 9> checkMenuItemShortcutkeys(const std::optional<settings::ShortcutKeyModal>& keys);
    // The release, AF and movie shortcuts' combinations (empty while one is off).
    static std::array<KeyEquivalent, 3> shootingKeys(const std::optional<settings::ShortcutKeyModal>& keys);
    // The photo, AF and movie items' equivalents after a set-up of the hot
    // keys: cleared, whether a shortcut is on or off, so that a combination
    // reaches its action through the hot key only.
    static std::array<KeyEquivalent, 3> shortcutKeyDown(const std::optional<settings::ShortcutKeyModal>& keys);
};

} // namespace solvane::panes
