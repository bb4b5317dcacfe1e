#pragma once

// The stores' key material: a table of kUlixParameterTableSize bytes from
// which the callers' offsets pick the AES or WAKE key (32 bytes) and the IV
// (16 bytes). It is a setting: $SOLVANE_ULOG_KEY_FILE names the table's
// file; without it each user gets a random table of their own, made once
// (0600) in the library's data folder and shared by every program of the
// installation that runs as that user.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

// The table's path (the setting, else the default place).
std::optional<std::filesystem::path> ulixParameterTablePath();
// `length` bytes of the table at `offset`; none when the table cannot be
// read or made, or the range lies outside it.
std::optional<std::span<const std::uint8_t>> ulixParameterBytes(int offset, int length);
