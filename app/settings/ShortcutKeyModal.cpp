#include "app/settings/ShortcutKeyModal.h"

namespace solvane::settings {
namespace {

// The photography record declares Control before Command, the other two the
// other way about; the writer keeps each record's own order.
constexpr bool controlFirst(ShortcutKind kind)
{
    return kind == ShortcutKind::Photography;
}

} // namespace

template <ShortcutKind Kind>
const char* ShortcutRecord<Kind>::checkKey()
{
    switch (Kind) {
    case ShortcutKind::Photography: return "photography_check";
    case ShortcutKind::AF: return "af_check";
    case ShortcutKind::Video: return "video_check";
    }
    return "";
}

template <ShortcutKind Kind>
ShortcutRecord<Kind> ShortcutRecord<Kind>::defaults()
{
    ShortcutRecord r;
    r.check = 1;
    r.ctrl_check = 0;
    r.cmd_check = 1;
    r.shift_check = Kind == ShortcutKind::AF ? 1 : 0;
    r.alt_check = 0;
    r.alt_range = Kind == ShortcutKind::Video ? "2" : "1";
    return r;
}

template <ShortcutKind Kind>
std::optional<ShortcutRecord<Kind>> ShortcutRecord<Kind>::read(const Json& value)
{
    ShortcutRecord r;
    ObjectReader in(value);
    in.optionalInt(checkKey(), r.check);
    in.optionalInt("ctrl_check", r.ctrl_check);
    in.optionalInt("cmd_check", r.cmd_check);
    in.optionalInt("shift_check", r.shift_check);
    in.optionalInt("alt_check", r.alt_check);
    in.optionalText("alt_range", r.alt_range);
    return in.ok() ? std::optional(r) : std::nullopt;
}

template <ShortcutKind Kind>
Json ShortcutRecord<Kind>::write() const
{
    Json out = Json::object();
    putOptional(out, checkKey(), check);
    if (controlFirst(Kind)) {
        putOptional(out, "ctrl_check", ctrl_check);
        putOptional(out, "cmd_check", cmd_check);
    } else {
        putOptional(out, "cmd_check", cmd_check);
        putOptional(out, "ctrl_check", ctrl_check);
    }
    putOptional(out, "shift_check", shift_check);
    putOptional(out, "alt_check", alt_check);
    putOptional(out, "alt_range", alt_range);
    return out;
}

template struct ShortcutRecord<ShortcutKind::Photography>;
template struct ShortcutRecord<ShortcutKind::AF>;
template struct ShortcutRecord<ShortcutKind::Video>;

ShortcutKeyModal ShortcutKeyModal::defaults()
{
    return ShortcutKeyModal{PhotographyModal::defaults(), AFModal::defaults(), VideoModal::defaults()};
}

std::optional<ShortcutKeyModal> ShortcutKeyModal::read(const Json& value)
{
    ShortcutKeyModal r;
    ObjectReader in(value);
    in.optionalRecord("Photography", r.Photography, PhotographyModal::read);
    in.optionalRecord("AF", r.AF, AFModal::read);
    in.optionalRecord("Video", r.Video, VideoModal::read);
    return in.ok() ? std::optional(r) : std::nullopt;
}

Json ShortcutKeyModal::write() const
{
    Json out = Json::object();
    putRecord(out, "Photography", Photography);
    putRecord(out, "AF", AF);
    putRecord(out, "Video", Video);
    return out;
}

} // namespace solvane::settings
