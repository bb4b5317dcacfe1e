/*
 * Builds the default options and converts them to and from JSON, section by section. OptionsModal
 * passes each section to that section's own read and write, and these do the same for the shortcut
 * keys and the grid colour. Each read collects into a local record and returns it only if the
 * reader's ok() holds after the last field, so callers never see a partly read record.
 */
#include "app/settings/OptionsModal.h"

namespace solvane::settings {

EnviormentalModal EnviormentalModal::defaults()
{
    // Display_Size 0 makes isView150() false, so the 150 % layout is off by default.
    return EnviormentalModal{1, 0, std::string("Light"), ShortcutKeyModal::defaults()};
}

std::optional<EnviormentalModal> EnviormentalModal::read(const Json& value)
{
    EnviormentalModal r;
    ObjectReader in(value);
    in.optionalInt("Notification_Sound", r.Notification_Sound);
    in.optionalInt("Display_Size", r.Display_Size);
    in.optionalText("Display_Color", r.Display_Color);
    in.optionalRecord("ShortcutKey", r.ShortcutKey, ShortcutKeyModal::read);
    return in.ok() ? std::optional(r) : std::nullopt;
}

Json EnviormentalModal::write() const
{
    Json out = Json::object();
    putOptional(out, "Notification_Sound", Notification_Sound);
    putOptional(out, "Display_Size", Display_Size);
    putOptional(out, "Display_Color", Display_Color);
    putRecord(out, "ShortcutKey", ShortcutKey);
    return out;
}

LVSettingsModal LVSettingsModal::defaults()
{
    // By position: touch type 1 (focus point plus AF), grid shown, 3 rows, 3 columns, thickness 0,
    // diagonal shown, then the grey. The first six share a type, so a swapped pair would still
    // compile.
    return LVSettingsModal{1, 1, 3, 3, 0, 1, CodableColor{defaultGridColor()}};
}

std::optional<LVSettingsModal> LVSettingsModal::read(const Json& value)
{
    LVSettingsModal r;
    ObjectReader in(value);
    in.optionalInt("lvTouchViewType", r.lvTouchViewType);
    in.optionalInt("lvDisplayGrid_check", r.lvDisplayGrid_check);
    in.optionalInt("numberofRow", r.numberofRow);
    in.optionalInt("numberOfCol", r.numberOfCol);
    in.optionalInt("gridThick", r.gridThick);
    in.optionalInt("lvGridShowDiagonal_check", r.lvGridShowDiagonal_check);
    // The colour has no empty state, and a fresh CodableColor is opaque black; reading it as
    // required keeps that black from passing for a stored choice.
    in.requiredRecord("gridColor", r.gridColor, CodableColor::read);
    return in.ok() ? std::optional(r) : std::nullopt;
}

Json LVSettingsModal::write() const
{
    Json out = Json::object();
    putOptional(out, "lvTouchViewType", lvTouchViewType);
    putOptional(out, "lvDisplayGrid_check", lvDisplayGrid_check);
    putOptional(out, "numberofRow", numberofRow);
    putOptional(out, "numberOfCol", numberOfCol);
    putOptional(out, "gridThick", gridThick);
    putOptional(out, "lvGridShowDiagonal_check", lvGridShowDiagonal_check);
    // Assigned directly because the colour is always present; the result is a Base64 string, not a
    // nested object.
    out["gridColor"] = gridColor.write();
    return out;
}

OptionsModal OptionsModal::defaults()
{
    return OptionsModal{EnviormentalModal::defaults(), TransferModal::defaults(), LVSettingsModal::defaults()};
}

std::optional<OptionsModal> OptionsModal::read(const Json& value)
{
    OptionsModal r;
    ObjectReader in(value);
    // The sections are plain members, so none can be marked absent; each is read as required, and
    // its own read returns nothing when its content is rejected.
    in.requiredRecord("Enviormental", r.Enviormental, EnviormentalModal::read);
    in.requiredRecord("Transfer", r.Transfer, TransferModal::read);
    in.requiredRecord("LVSetting", r.LVSetting, LVSettingsModal::read);
    return in.ok() ? std::optional(r) : std::nullopt;
}

Json OptionsModal::write() const
{
    Json out = Json::object();
    out["Enviormental"] = Enviormental.write();
    out["Transfer"] = Transfer.write();
    out["LVSetting"] = LVSetting.write();
    return out;
}

} // namespace solvane::settings
