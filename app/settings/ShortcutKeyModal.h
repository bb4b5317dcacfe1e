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
struct ShortcutRecord {
    // The record's own switch: "photography_check", "af_check" or "video_check".
    std::optional<std::int64_t> check;
    std::optional<std::int64_t> ctrl_check;
    std::optional<std::int64_t> cmd_check;
    std::optional<std::int64_t> shift_check;
    std::optional<std::int64_t> alt_check;
    std::optional<std::string> alt_range; // the key, despite the name

    static const char* checkKey();
    static ShortcutRecord defaults();
    static std::optional<ShortcutRecord> read(const Json& value);
    Json write() const;
    bool isOn() const { return check == 1; }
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
