#pragma once

#include "app/model/DeviceDetailsTypes.h"

#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

namespace isotest {

// A keyed list as the refresh builds it: each entry's camera index and text.
inline std::shared_ptr<solvane::bridge::KeyedList> keyed(std::string_view indexKey, std::string_view valueKey,
    std::initializer_list<std::pair<const char*, const char*>> entries)
{
    auto l = std::make_shared<solvane::bridge::KeyedList>();
    for (const auto& [index, value] : entries)
        l->push_back({{std::string(indexKey), index}, {std::string(valueKey), value}});
    return l;
}

} // namespace isotest
