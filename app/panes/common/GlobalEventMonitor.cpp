/*
 * Turns stored shortcut records into key and modifier pairs and withholds a menu default that one
 * of them already uses. The functions keep no state; checkMenuItemShortcutkeys builds on
 * shootingKeys, which in turn reads each record through shortcut.
 */
#include "app/panes/common/GlobalEventMonitor.h"

#include <algorithm>
#include <cctype>

namespace solvane::panes {

std::string portableModifierText(unsigned modifiers)
{
    std::string text;
    if (modifiers & kControl)
        text += "Meta+";
    if (modifiers & kCommand)
        text += "Ctrl+";
    if (modifiers & kOption)
        text += "Alt+";
    if (modifiers & kShift)
        text += "Shift+";
    return text;
}

// The template's body stands in this source file, so it is instantiated here, for the three kinds
// shootingKeys passes.
template <settings::ShortcutKind K>
std::optional<KeyEquivalent> GlobalEventMonitor::shortcut(const std::optional<settings::ShortcutRecord<K>>& r)
{
    if (!r || !r->isOn())
        return std::nullopt;
    KeyEquivalent k;
    k.key = r->alt_range.value_or("");
    // The menu defaults are lower case and the comparison is exact, so an upper-case record would
    // otherwise miss its clash.
    std::transform(k.key.begin(), k.key.end(), k.key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (r->ctrl_check == 1)
        k.modifiers |= kControl;
    if (r->cmd_check == 1)
        k.modifiers |= kCommand;
    if (r->shift_check == 1)
        k.modifiers |= kShift;
    if (r->alt_check == 1)
        k.modifiers |= kOption;
    return k;
}

std::array<KeyEquivalent, 3> GlobalEventMonitor::shootingKeys(const std::optional<settings::ShortcutKeyModal>& keys)
{
    if (!keys)
        return {};
    return {shortcut(keys->Photography).value_or(KeyEquivalent {}), shortcut(keys->AF).value_or(KeyEquivalent {}),
        shortcut(keys->Video).value_or(KeyEquivalent {})};
}

std::array<KeyEquivalent, 3> GlobalEventMonitor::shortcutKeyDown(const std::optional<settings::ShortcutKeyModal>&)
{
    return {};
}

std::array<KeyEquivalent, 9> GlobalEventMonitor::checkMenuItemShortcutkeys(
    const std::optional<settings::ShortcutKeyModal>& keys)
{
    const auto taken = shootingKeys(keys);
    std::array<KeyEquivalent, 9> out;
    for (std::size_t i = 0; i < kMenuKeyItems.size(); ++i) {
        const auto& def = kMenuKeyItems[i].defaultKey;
        // Key and modifiers must both match: a shortcut on command+Z clears undo but leaves redo,
        // which adds shift. An empty entry matches no default.
        const bool clash = std::any_of(taken.begin(), taken.end(), [&](const KeyEquivalent& k) { return k == def; });
        out[i] = clash ? KeyEquivalent {} : def;
    }
    return out;
}

} // namespace solvane::panes
