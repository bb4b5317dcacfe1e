#pragma once

// The application's settings as one table (AppSettings.def, one row each):
// the setting numbers by name, their capabilities, how each is read and into
// which DeviceDetails fields. Every map, refresh and read of a setting is
// generated from here; this header is the file's only reader.
#include "DeviceDetails.h"
#include "HvTROVCapabilityIds.h"

#include <cstdint>
#include <memory>
#include <span>

namespace solvane::bridge {

enum class SettingKind { Enum, Unsigned, Bool, Integer, Range, Custom, none };
enum class SettingTexts { Plain, Packed };
enum class SettingRefresh { Connect, Change, Own, None };
enum class SettingRead { Device, Connected, none };

// The capabilities by their short names, for the table's columns.
namespace settingcap {
#define HV_TROV_CAPABILITY(id, name) inline constexpr std::uint32_t name = kHvTROVCapability_##name;
#include "HvTROVCapabilities.def"
#undef HV_TROV_CAPABILITY
inline constexpr std::uint32_t none = 0;
} // namespace settingcap

// The setting numbers by name: setting::ShutterSpeed is 1.
namespace setting {
#define APP_SETTING(number, name, still, movie, kind, texts, value, list, refresh, read, then) \
    inline constexpr std::int32_t name = number;
#include "AppSettings.def"
inline constexpr std::int32_t none = -1;
} // namespace setting

struct SettingRow {
    std::int32_t number;
    const char* name;
    std::uint32_t still;
    std::uint32_t movie;
    SettingKind kind;
    SettingTexts texts;
    const char* value;
    const char* list;
    SettingRefresh refresh;
    SettingRead read;
    std::int32_t then;
};

inline constexpr SettingRow kAppSettings[] = {
#define APP_SETTING(number, name, still, movie, kind, texts, value, list, refresh, read, then) \
    {number, #name, settingcap::still, settingcap::movie, SettingKind::kind, SettingTexts::texts, #value, #list, \
        SettingRefresh::refresh, SettingRead::read, setting::then},
#include "AppSettings.def"
};

// The row of a setting number, or null.
constexpr const SettingRow* findSetting(std::int32_t number)
{
    for (const SettingRow& row : kAppSettings)
        if (row.number == number)
            return &row;
    return nullptr;
}

// The rows a setting's value fields are reached through. A reader has
//   enumeration(number, index field, list field), unsignedValue(number, field),
//   boolValue(number, field), integerValue(number, field), range(number, field)
// taking pointers to DeviceDetails members, so it decides which camera model
// each read lands in.
using IndexField = std::int32_t DeviceDetails::*;
using ListField = std::shared_ptr<TitleList> DeviceDetails::*;
using RangeField = HvTROVRange DeviceDetails::*;

#define SETTING_FIELDS_Enum(n, v, l) r.enumeration(n, &DeviceDetails::v, &DeviceDetails::l)
#define SETTING_FIELDS_Unsigned(n, v, l) r.unsignedValue(n, &DeviceDetails::v)
#define SETTING_FIELDS_Bool(n, v, l) r.boolValue(n, &DeviceDetails::v)
#define SETTING_FIELDS_Integer(n, v, l) r.integerValue(n, &DeviceDetails::v)
#define SETTING_FIELDS_Range(n, v, l) r.range(n, &DeviceDetails::v)
#define SETTING_CASE_KIND_Enum(n, v, l) case n: SETTING_FIELDS_Enum(n, v, l); return true;
#define SETTING_CASE_KIND_Unsigned(n, v, l) case n: SETTING_FIELDS_Unsigned(n, v, l); return true;
#define SETTING_CASE_KIND_Bool(n, v, l) case n: SETTING_FIELDS_Bool(n, v, l); return true;
#define SETTING_CASE_KIND_Integer(n, v, l) case n: SETTING_FIELDS_Integer(n, v, l); return true;
#define SETTING_CASE_KIND_Range(n, v, l) case n: SETTING_FIELDS_Range(n, v, l); return true;
#define SETTING_CASE_KIND_Custom(n, v, l)
#define SETTING_CASE_KIND_none(n, v, l)

// Reads a setting into the fields of its row by its kind; false for a
// setting the table does not read that way (read by code of its own).
template <class Reader>
bool readSettingFields(std::int32_t number, Reader&& r)
{
    switch (number) {
#define SETTING_CASE_Device(n, kind, v, l) SETTING_CASE_KIND_##kind(n, v, l)
#define SETTING_CASE_Connected(n, kind, v, l) SETTING_CASE_KIND_##kind(n, v, l)
#define SETTING_CASE_none(n, kind, v, l)
#define APP_SETTING(n, name, still, movie, kind, texts, value, list, refresh, read, then) \
    SETTING_CASE_##read(n, kind, value, list)
#include "AppSettings.def"
#undef SETTING_CASE_Device
#undef SETTING_CASE_Connected
#undef SETTING_CASE_none
    default:
        return false;
    }
}

// The connection's reads, in the order of the table's Connect rows.
template <class Reader>
void readConnectionSettings(Reader&& r)
{
#define SETTING_CONNECT_Connect(n, kind, v, l) SETTING_FIELDS_##kind(n, v, l);
#define SETTING_CONNECT_Change(n, kind, v, l)
#define SETTING_CONNECT_Own(n, kind, v, l)
#define SETTING_CONNECT_None(n, kind, v, l)
#define APP_SETTING(n, name, still, movie, kind, texts, value, list, refresh, read, then) \
    SETTING_CONNECT_##refresh(n, kind, value, list)
#include "AppSettings.def"
#undef SETTING_CONNECT_Connect
#undef SETTING_CONNECT_Change
#undef SETTING_CONNECT_Own
#undef SETTING_CONNECT_None
}

#undef SETTING_FIELDS_Enum
#undef SETTING_FIELDS_Unsigned
#undef SETTING_FIELDS_Bool
#undef SETTING_FIELDS_Integer
#undef SETTING_FIELDS_Range
#undef SETTING_CASE_KIND_Enum
#undef SETTING_CASE_KIND_Unsigned
#undef SETTING_CASE_KIND_Bool
#undef SETTING_CASE_KIND_Integer
#undef SETTING_CASE_KIND_Range
#undef SETTING_CASE_KIND_Custom
#undef SETTING_CASE_KIND_none

// True for a capability whose values the module gives as packed texts.
constexpr bool isPackedTextCapability(std::uint32_t capability)
{
    for (const SettingRow& row : kAppSettings)
        if (row.texts == SettingTexts::Packed && capability != 0 && (row.still == capability || row.movie == capability))
            return true;
    return false;
}

} // namespace solvane::bridge
