#include "app/utilities/Utilities.h"

#include <array>
#include <tuple>

namespace solvane::utilities {

namespace {

// The key combination; the shortcut's own switch is not part of it.
using Combination = std::tuple<std::optional<std::int64_t>, std::optional<std::int64_t>, std::optional<std::int64_t>,
    std::optional<std::int64_t>, std::optional<std::string>>;

struct Shortcut {
    bool on = false;
    Combination keys;
};

template <class Record>
Shortcut shortcutOf(const std::optional<Record>& record)
{
    if (!record)
        return {};
    return {record->isOn(),
        {record->cmd_check, record->shift_check, record->ctrl_check, record->alt_check, record->alt_range}};
}

} // namespace

bool Utilities::isValidShortCutKey(const settings::OptionsModal& optionObj)
{
    const auto& keys = optionObj.Enviormental.ShortcutKey;
    if (!keys)
        return true;
    const std::array<Shortcut, 3> shortcuts {shortcutOf(keys->Photography), shortcutOf(keys->AF), shortcutOf(keys->Video)};
    // Photography with AF, Photography with Video, AF with Video. Absent
    // entries equal only absent ones; the key's case counts.
    for (std::size_t a = 0; a < shortcuts.size(); ++a)
        for (std::size_t b = a + 1; b < shortcuts.size(); ++b)
            if (shortcuts[a].on && shortcuts[b].on && shortcuts[a].keys == shortcuts[b].keys)
                return false;
    return true;
}

} // namespace solvane::utilities
