#pragma once

// The shape of a row of the settings table, without the table: for the files
// that hold or pass rows and field pointers but read no row of their own, so
// that they do not rebuild when a row or a field of the camera model changes.
#include "app/bridge/DeviceDetailsTypes.h"
#include "app/bridge/SettingNumbers.h"

#include <cstdint>

namespace solvane::bridge {

enum class SettingKind { Enum, Unsigned, Bool, Integer, Range, Custom, none };
enum class SettingTexts { Plain, Packed };
enum class SettingRefresh { Connect, Change, Own, None };
enum class SettingRead { Device, Connected, none };

// The DeviceDetails fields a setting's value lands in.
using IndexField = IntMember;
using ListField = TitleListMember;
using RangeField = RangeMember;

struct SettingRow {
    std::int32_t number;
    const char* name;
    std::uint32_t still;
    std::uint32_t movie;
    SettingKind kind;
    SettingTexts texts;
    // Set when the table reads the setting (read is not none): the value of
    // an Unsigned, Bool or Integer, the index and titles of an Enum, the
    // record of a Range.
    IndexField value;
    ListField list;
    RangeField range;
    SettingRefresh refresh;
    SettingRead read;
    std::int32_t then;
};

} // namespace solvane::bridge
