#pragma once

#include <cstdint>

// The setting numbers of the interface by name: setting::ShutterSpeed is 1.
// Made from the number column of the settings table, and only from it, so that
// the many files that name a setting hold names and numbers, not the table.
namespace solvane::bridge::setting {

#define APP_SETTING(name, number, ...) inline constexpr std::int32_t name = number;
#include "app/model/AppSettings.def"

// No setting.
inline constexpr std::int32_t none = -1;

} // namespace solvane::bridge::setting
