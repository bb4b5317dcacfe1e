#pragma once

#include <cstdint>

// The undo numbers of the values the application keeps for itself; they name
// no capability. The menu's undo table and the dialogs that keep these values
// share them.
namespace solvane::bridge {

namespace appvalue {
inline constexpr std::int32_t TransferFolder = 7;
inline constexpr std::int32_t IntervalOnOff = 24;
inline constexpr std::int32_t IntervalShots = 25;
inline constexpr std::int32_t IntervalMinutes = 26;
inline constexpr std::int32_t IntervalHours = 27;
inline constexpr std::int32_t IntervalSeconds = 28;
inline constexpr std::int32_t IntervalUntilCancel = 29;
inline constexpr std::int32_t IntervalAutoFocus = 30;
inline constexpr std::int32_t ReleaseShots = 33;
inline constexpr std::int32_t SelfTimerSeconds = 34;
inline constexpr std::int32_t BulbMinutes = 35;
inline constexpr std::int32_t BulbSeconds = 36;
inline constexpr std::int32_t MovieTransfer = 122;
} // namespace appvalue

} // namespace solvane::bridge
