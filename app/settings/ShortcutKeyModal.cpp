/*
 * Builds, parses and writes the three shortcut records through one set of templates chosen by
 * ShortcutKind. What differs between kinds is the switch field, reached through the record's
 * kSwitch, its JSON key from switchKey, a few default values and the order of two keys on writing.
 * ShortcutKeyModal nests the records under their own keys and hands each to that record's
 * functions.
 */
#include "app/settings/ShortcutKeyModal.h"

namespace solvane::settings {
namespace {

// The switch's JSON key is its field's name.
constexpr const char* switchKey(ShortcutKind kind)
{
    switch (kind) {
    case ShortcutKind::Photography: return "photography_check";
    case ShortcutKind::AF: return "af_check";
    case ShortcutKind::Video: return "video_check";
    }
    return "";
}

} // namespace

template <ShortcutKind Kind>
ShortcutRecord<Kind> ShortcutOperations<Kind>::defaults()
{
    ShortcutRecord<Kind> r;
    // kSwitch is a pointer to member, so this one line sets photography_check, af_check or
    // video_check according to Kind.
    r.*ShortcutRecord<Kind>::kSwitch = 1;
    r.ctrl_check = 0;
    r.cmd_check = 1;
    // Shift and the key keep the defaults distinct: Photography is Command+1, AF Command+Shift+1
    // and Video Command+2.
    r.shift_check = Kind == ShortcutKind::AF ? 1 : 0;
    r.alt_check = 0;
    r.alt_range = Kind == ShortcutKind::Video ? "2" : "1";
    return r;
}

template <ShortcutKind Kind>
std::optional<ShortcutRecord<Kind>> ShortcutOperations<Kind>::read(const Json& value)
{
    ShortcutRecord<Kind> r;
    ObjectReader in(value);
    in.optionalInt(switchKey(Kind), r.*ShortcutRecord<Kind>::kSwitch);
    in.optionalInt("ctrl_check", r.ctrl_check);
    in.optionalInt("cmd_check", r.cmd_check);
    in.optionalInt("shift_check", r.shift_check);
    in.optionalInt("alt_check", r.alt_check);
    in.optionalText("alt_range", r.alt_range);
    // Asked once, after every field: a reader that is not ok yields nullopt, never a partly filled
    // record.
    return in.ok() ? std::optional(r) : std::nullopt;
}

template <ShortcutKind Kind>
Json ShortcutOperations<Kind>::write() const
{
    // The downcast holds because each record derives from the ShortcutOperations of its own Kind.
    const auto& r = static_cast<const ShortcutRecord<Kind>&>(*this);
    Json out = Json::object();
    putOptional(out, switchKey(Kind), r.*ShortcutRecord<Kind>::kSwitch);
    // Each record keeps its own order of Control and Command.
    if (Kind == ShortcutKind::Photography) {
        putOptional(out, "ctrl_check", r.ctrl_check);
        putOptional(out, "cmd_check", r.cmd_check);
    } else {
        putOptional(out, "cmd_check", r.cmd_check);
        putOptional(out, "ctrl_check", r.ctrl_check);
    }
    putOptional(out, "shift_check", r.shift_check);
    putOptional(out, "alt_check", r.alt_check);
    putOptional(out, "alt_range", r.alt_range);
    return out;
}

// The template bodies live in this .cpp, so a new kind needs its instantiation here, or callers in
// other files will not link.
template struct ShortcutOperations<ShortcutKind::Photography>;
template struct ShortcutOperations<ShortcutKind::AF>;
template struct ShortcutOperations<ShortcutKind::Video>;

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
