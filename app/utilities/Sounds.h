#pragma once

#include "app/utilities/AppState.h"

#include <string>
#include <string_view>

// Notification sounds, and the check that a text holds only letters and digits.
namespace solvane::utilities {

inline constexpr const char* kWarningSound = "_warning.mp3";
inline constexpr const char* kErrorSound = "_error.mp3";
inline constexpr const char* kConnectionSound = "_connection.mp3";
inline constexpr const char* kDisconnectionSound = "_disconnection.mp3";

// "%d%@" of the options' notification sound set (1 when absent) and the suffix.
std::string soundFileName(const AppState& app, const char* suffix);
// Plays only while a restore record is held and it is not muted.
void playSound(const AppState& app, const std::string& file);
// Only ASCII letters and digits; the empty text passes.
bool isValid(std::string_view textStr);

} // namespace solvane::utilities
