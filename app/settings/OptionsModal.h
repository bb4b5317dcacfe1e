/*
 * Declares the options as a tree of value records: OptionsModal holds three sections, which in
 * turn hold simple fields, the shortcut keys and the grid colour. Every record declared here
 * offers defaults(), read() and write(), and compares by value, so two option sets can be checked
 * for changes with ==. Single settings may be empty, but the three sections and the grid colour
 * always exist.
 */
#pragma once

#include "app/settings/CodableColor.h"
#include "app/settings/SettingsJson.h"
#include "app/settings/ShortcutKeyModal.h"
#include "app/settings/TransferModal.h"

#include <cstdint>
#include <optional>
#include <string>

// The user's options, the whole content of "options.json".
namespace solvane::settings {

struct EnviormentalModal {
    std::optional<std::int64_t> Notification_Sound;
    // An empty value compares unequal to 1, so isView150() treats "not set" like any other size.
    std::optional<std::int64_t> Display_Size;
    std::optional<std::string> Display_Color;
    std::optional<ShortcutKeyModal> ShortcutKey;

    static EnviormentalModal defaults();
    static std::optional<EnviormentalModal> read(const Json& value);
    Json write() const;
    bool operator==(const EnviormentalModal&) const = default;

    // Exactly 1 selects the 150 % layout.
    bool isView150() const { return Display_Size == 1; }
};

// The values of `lvTouchViewType`.
struct LVTouchOptions {
    // Typed as std::int64_t so that they compare directly with the optional field; an empty
    // lvTouchViewType equals none of the four, not even LVTouchOption_None.
    static constexpr std::int64_t LVTouchOption_FocusPoint = 0;
    static constexpr std::int64_t LVTouchOption_FocusPoint_Plus_AF = 1;
    static constexpr std::int64_t LVTouchOption_FocusPoint_Plus_AF_Plus_Shutter = 2;
    static constexpr std::int64_t LVTouchOption_None = 3;
};

struct LVSettingsModal {
    std::optional<std::int64_t> lvTouchViewType;
    std::optional<std::int64_t> lvDisplayGrid_check;
    std::optional<std::int64_t> numberofRow;
    std::optional<std::int64_t> numberOfCol;
    std::optional<std::int64_t> gridThick;
    std::optional<std::int64_t> lvGridShowDiagonal_check;
    // Not optional, unlike its neighbours: code that draws the grid can use it without testing for
    // a value.
    CodableColor gridColor;

    static LVSettingsModal defaults();
    static std::optional<LVSettingsModal> read(const Json& value);
    Json write() const;
    bool operator==(const LVSettingsModal&) const = default;
};

// The palette grey C8C8C8 of the grid lines.
inline RgbaColor defaultGridColor()
{
    // Each component becomes 200 / 255, about 0.784, and alpha keeps its default of 1.
    return RgbaColor::fromBytes(200, 200, 200);
}

struct OptionsModal {
    EnviormentalModal Enviormental;
    TransferModal Transfer;
    LVSettingsModal LVSetting;

    static OptionsModal defaults();
    static std::optional<OptionsModal> read(const Json& value);
    Json write() const;
    bool operator==(const OptionsModal&) const = default;
};

} // namespace solvane::settings
