#pragma once

#include "app/settings/SettingsJson.h"

#include <cstdint>
#include <optional>
#include <string>

// The three keyboard shortcuts. Each record is a switch, four modifier
// switches and the key; a switch counts as on only when it holds exactly 1.
namespace solvane::settings {

enum class ShortcutKind { Photography, AF, Video };

template <ShortcutKind Kind>
struct ShortcutRecord;

// What the three records share; each record names its own switch (`kSwitch`).
template <ShortcutKind Kind>
struct ShortcutOperations {
    static ShortcutRecord<Kind> defaults();
    static std::optional<ShortcutRecord<Kind>> read(const Json& value);
    Json write() const;
    bool isOn() const { return static_cast<const ShortcutRecord<Kind>&>(*this).*ShortcutRecord<Kind>::kSwitch == 1; }
    bool operator==(const ShortcutOperations&) const = default;
};

// The photography record declares Control before Command, the other two the
// other way about.
template <>
struct ShortcutRecord<ShortcutKind::Photography> : ShortcutOperations<ShortcutKind::Photography> {
    std::optional<std::int64_t> photography_check;
    std::optional<std::int64_t> ctrl_check;
    std::optional<std::int64_t> cmd_check;
    std::optional<std::int64_t> shift_check;
    std::optional<std::int64_t> alt_check;
    std::optional<std::string> alt_range; // the key, despite the name
    static constexpr auto kSwitch = &ShortcutRecord::photography_check;
    bool operator==(const ShortcutRecord&) const = default;
};

template <>
struct ShortcutRecord<ShortcutKind::AF> : ShortcutOperations<ShortcutKind::AF> {
    std::optional<std::int64_t> af_check;
    std::optional<std::int64_t> cmd_check;
    std::optional<std::int64_t> ctrl_check;
    std::optional<std::int64_t> shift_check;
    std::optional<std::int64_t> alt_check;
    std::optional<std::string> alt_range;
    static constexpr auto kSwitch = &ShortcutRecord::af_check;
    bool operator==(const ShortcutRecord&) const = default;
};

template <>
struct ShortcutRecord<ShortcutKind::Video> : ShortcutOperations<ShortcutKind::Video> {
    std::optional<std::int64_t> video_check;
    std::optional<std::int64_t> cmd_check;
    std::optional<std::int64_t> ctrl_check;
    std::optional<std::int64_t> shift_check;
    std::optional<std::int64_t> alt_check;
    std::optional<std::string> alt_range;
    static constexpr auto kSwitch = &ShortcutRecord::video_check;
    bool operator==(const ShortcutRecord&) const = default;
};

using PhotographyModal = ShortcutRecord<ShortcutKind::Photography>;
using AFModal = ShortcutRecord<ShortcutKind::AF>;
using VideoModal = ShortcutRecord<ShortcutKind::Video>;

struct ShortcutKeyModal {
    std::optional<PhotographyModal> Photography;
    std::optional<AFModal> AF;
    std::optional<VideoModal> Video;

    static ShortcutKeyModal defaults();
    static std::optional<ShortcutKeyModal> read(const Json& value);
    Json write() const;
    bool operator==(const ShortcutKeyModal&) const = default;
};

} // namespace solvane::settings
