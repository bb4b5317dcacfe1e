#pragma once

// The shape of a row of the settings table, without the table: for the files
// that hold or pass rows and field pointers but read no row of their own, so
// that they do not rebuild when a row or a field of the camera model changes.
#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <string_view>

namespace solvane::bridge {

enum class SettingKind { Enum, Unsigned, Bool, Integer, Range, Custom, none };
enum class SettingTexts { Plain, Packed };
enum class SettingRefresh { Connect, Change, Own, None };
enum class SettingRead { Device, Connected, none };
// How Undo and Redo put a stored value back: by the row's own fields, by a row
// of the undo table's own (custom), or not at all.
enum class SettingUndo { enumIndex, boolean, unsignedInt, rangeValue, custom, none };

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
    SettingUndo undo;
    // The notification an undo of the setting posts; empty when it is not undone.
    std::string_view undoNotification;
};

} // namespace solvane::bridge
