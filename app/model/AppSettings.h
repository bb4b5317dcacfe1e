#pragma once

// The application's settings as one table (AppSettings.def, one row each):
// their capabilities, how each is read and into which DeviceDetails fields.
// The table names its fields by their reaches, declared here from its rows,
// so that it does not see the areas of the model and a new field of an area
// does not rebuild every reader of the table.
// Every map, refresh, read and undo of a setting is generated from here; this
// header reads every column of the file, SettingNumbers.h only the names and
// numbers. A file that only names settings includes SettingNumbers.h instead,
// and one that holds rows or field pointers SettingRow.h.
#include "HvTROVCapabilityIds.h"
#include "app/model/SettingNumbers.h"
#include "app/model/SettingRow.h"
#include "app/shared/Constants.h"

#include <cstdint>
#include <memory>

namespace solvane::bridge {

// The capabilities by their short names, for the table's columns.
namespace settingcap {
#define HV_TROV_CAPABILITY(id, name) inline constexpr std::uint32_t name = kHvTROVCapability_##name;
#include "HvTROVCapabilities.def"
#undef HV_TROV_CAPABILITY
inline constexpr std::uint32_t none = 0;
} // namespace settingcap

// The reaches of the fields the rows read into (defined with every field in
// DeviceDetails.cpp; a row whose type differs from its field's fails to
// build where both are seen, AppSettingsTest).
namespace fields {
#define SETTING_KIND_REACHES_Enum(v, l)                                                                                \
    OwnedField<std::int32_t>& v(DeviceDetails&);                                                                       \
    OwnedField<std::shared_ptr<TitleList>>& l(DeviceDetails&);
#define SETTING_KIND_REACHES_Unsigned(v, l) OwnedField<std::int32_t>& v(DeviceDetails&);
#define SETTING_KIND_REACHES_Bool(v, l) OwnedField<std::int32_t>& v(DeviceDetails&);
#define SETTING_KIND_REACHES_Integer(v, l) OwnedField<std::int32_t>& v(DeviceDetails&);
#define SETTING_KIND_REACHES_Range(v, l) OwnedField<HvTROVRange>& v(DeviceDetails&);
#define SETTING_KIND_REACHES_Custom(v, l)
#define SETTING_KIND_REACHES_none(v, l)
#define SETTING_REACHES_Device(kind, v, l) SETTING_KIND_REACHES_##kind(v, l)
#define SETTING_REACHES_Connected(kind, v, l) SETTING_KIND_REACHES_##kind(v, l)
#define SETTING_REACHES_none(kind, v, l)
#define APP_SETTING(name, number, still, movie, kind, texts, value, list, refresh, read, then, undo, note)           \
    SETTING_REACHES_##read(kind, value, list)
#include "app/model/AppSettings.def"
} // namespace fields
#undef SETTING_KIND_REACHES_Enum
#undef SETTING_KIND_REACHES_Unsigned
#undef SETTING_KIND_REACHES_Bool
#undef SETTING_KIND_REACHES_Integer
#undef SETTING_KIND_REACHES_Range
#undef SETTING_KIND_REACHES_Custom
#undef SETTING_KIND_REACHES_none
#undef SETTING_REACHES_Device
#undef SETTING_REACHES_Connected
#undef SETTING_REACHES_none

#define SETTING_KIND_FIELDS_Enum(v, l) fields::v, fields::l, nullptr
#define SETTING_KIND_FIELDS_Unsigned(v, l) fields::v, nullptr, nullptr
#define SETTING_KIND_FIELDS_Bool(v, l) fields::v, nullptr, nullptr
#define SETTING_KIND_FIELDS_Integer(v, l) fields::v, nullptr, nullptr
#define SETTING_KIND_FIELDS_Range(v, l) nullptr, nullptr, fields::v
#define SETTING_KIND_FIELDS_Custom(v, l) nullptr, nullptr, nullptr
#define SETTING_KIND_FIELDS_none(v, l) nullptr, nullptr, nullptr
#define SETTING_FIELDS_Device(kind, v, l) SETTING_KIND_FIELDS_##kind(v, l)
#define SETTING_FIELDS_Connected(kind, v, l) SETTING_KIND_FIELDS_##kind(v, l)
#define SETTING_FIELDS_none(kind, v, l) nullptr, nullptr, nullptr
// The settings' own undo names, as Notifications.def lists them from the rows.
namespace settingnote {
#define NOTIFICATION(member, value)
#define SETTING_NOTIFICATION(member, value) inline constexpr std::string_view member = value;
#define SETTING_ROWS "app/model/AppSettings.def"
#include "app/shared/Notifications.def"
#undef SETTING_ROWS
#undef SETTING_NOTIFICATION
#undef NOTIFICATION
} // namespace settingnote

// A row's undo notification: its own or a name of Notifications.def that
// other rows or panes share (the form's name ends it, the row's name follows).
#define SETTING_NOTE_none(name) std::string_view {}
#define SETTING_NOTE_own(name) settingnote::undo##name##Notif
#define SETTING_NOTE_shared(member) ::Constants::member SETTING_NOTE_DROP
#define SETTING_NOTE_DROP(name)
inline constexpr SettingRow kAppSettings[] = {
#define APP_SETTING(name, number, still, movie, kind, texts, value, list, refresh, read, then, undo, note)           \
    {setting::name, #name, settingcap::still, settingcap::movie, SettingKind::kind, SettingTexts::texts,               \
        SETTING_FIELDS_##read(kind, value, list), SettingRefresh::refresh, SettingRead::read, setting::then,          \
        SettingUndo::undo, SETTING_NOTE_##note(name)},
#include "app/model/AppSettings.def"
};
#undef SETTING_NOTE_none
#undef SETTING_NOTE_own
#undef SETTING_NOTE_shared
#undef SETTING_NOTE_DROP
#undef SETTING_KIND_FIELDS_Enum
#undef SETTING_KIND_FIELDS_Unsigned
#undef SETTING_KIND_FIELDS_Bool
#undef SETTING_KIND_FIELDS_Integer
#undef SETTING_KIND_FIELDS_Range
#undef SETTING_KIND_FIELDS_Custom
#undef SETTING_KIND_FIELDS_none
#undef SETTING_FIELDS_Device
#undef SETTING_FIELDS_Connected
#undef SETTING_FIELDS_none

// The row of a setting number, or null.
constexpr const SettingRow* findSetting(std::int32_t number)
{
    for (const SettingRow& row : kAppSettings)
        if (row.number == number)
            return &row;
    return nullptr;
}

// An undo made from a row's fields puts back a value of the row's kind, and
// the table reads the row (its fields are set).
constexpr bool undoFitsRow(const SettingRow& row)
{
    const bool read = row.read != SettingRead::none;
    // clang-format off
    switch (row.undo) {
    case SettingUndo::enumIndex: return read && row.kind == SettingKind::Enum;
    case SettingUndo::boolean: return read && row.kind == SettingKind::Bool;
    case SettingUndo::unsignedInt: return read && row.kind == SettingKind::Unsigned;
    case SettingUndo::rangeValue: return read && row.kind == SettingKind::Range;
    case SettingUndo::custom: case SettingUndo::none: return true;
    }
    // clang-format on
    return false;
}

// The rows are whole: numbers unique, an undone row has its notification and
// the undo its kind and fields allow.
constexpr bool settingRowsAreWhole()
{
    for (const SettingRow& row : kAppSettings) {
        for (const SettingRow& other : kAppSettings)
            if (&other != &row && other.number == row.number)
                return false;
        if ((row.undo == SettingUndo::none) != row.undoNotification.empty() || !undoFitsRow(row))
            return false;
    }
    return true;
}
static_assert(settingRowsAreWhole(), "AppSettings.def: a number twice, or an undo its row cannot give");

// A reader has enumeration(number, index, list), unsignedValue(number,
// field), boolValue(number, field), integerValue(number, field) and
// range(number, field) over DeviceDetails fields, so it decides which
// camera model each read lands in.
template <class Reader> void readRowFields(const SettingRow& row, Reader&& r)
{
    // clang-format off
    switch (row.kind) {
    case SettingKind::Enum: r.enumeration(row.number, row.value, row.list); break;
    case SettingKind::Unsigned: r.unsignedValue(row.number, row.value); break;
    case SettingKind::Bool: r.boolValue(row.number, row.value); break;
    case SettingKind::Integer: r.integerValue(row.number, row.value); break;
    case SettingKind::Range: r.range(row.number, row.range); break;
    case SettingKind::Custom: case SettingKind::none: break;
    }
    // clang-format on
}

// Reads a setting into the fields of its row by its kind; false for a
// setting the table does not read (read by code of its own, or not at all).
template <class Reader> bool readSettingFields(std::int32_t number, Reader&& r)
{
    const SettingRow* row = findSetting(number);
    if (!row || row->read == SettingRead::none || row->kind == SettingKind::Custom || row->kind == SettingKind::none)
        return false;
    readRowFields(*row, r);
    return true;
}

// The connection's reads, in the order of the table's Connect rows.
template <class Reader> void readConnectionSettings(Reader&& r)
{
    for (const SettingRow& row : kAppSettings)
        if (row.refresh == SettingRefresh::Connect)
            readRowFields(row, r);
}

// True for a capability whose values the module gives as packed texts.
constexpr bool isPackedTextCapability(std::uint32_t capability)
{
    for (const SettingRow& row : kAppSettings)
        if (row.texts == SettingTexts::Packed && capability != 0
            && (row.still == capability || row.movie == capability))
            return true;
    return false;
}

} // namespace solvane::bridge
