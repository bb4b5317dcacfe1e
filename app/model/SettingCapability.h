#pragma once

#include "app/model/AppSettings.h"

#include <cstdint>

namespace solvane::bridge {

// The module capability of a setting number, the movie one in movie mode
// where the row has one; -1 for a number the table does not hold.
constexpr std::int32_t capabilityOfSetting(std::int32_t number, bool movieMode)
{
    const SettingRow* row = findSetting(number);
    if (!row)
        return -1;
    if (movieMode && row->movie != settingcap::none)
        return static_cast<std::int32_t>(row->movie);
    return static_cast<std::int32_t>(row->still);
}

} // namespace solvane::bridge
