#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The camera-settings file (".hsf"): signature, camera name, 84 signed 16-bit
// little-endian values, save folder. One reader and one writer, both bounds
// checked. The reader takes what a file holds: a file that ends early holds
// its first values only, a version it does not know holds values 1 to 29,
// and a name or folder that cannot be read is no name or no folder. Nothing
// here knows a camera or a folder on disk.
namespace solvane::settingsfile {

inline constexpr std::string_view kHsfSignature = "APPLICATION_DATA";
inline constexpr int kValueCount = 84;
// Value 30 holds the format version; the short form ends after value 29.
inline constexpr int kVersionValue = 30;
inline constexpr std::int16_t kFormatVersion = 201;

struct HsfFile {
    std::string cameraName; // plain ASCII, NULs removed
    // False when the name has a byte of 0x80 or above, or the file ends
    // inside it: there is no name to compare.
    bool nameReadable = true;
    // Value k is values[k - 1], held when k <= valueCount; an absent value is 0.
    std::array<std::int16_t, kValueCount> values {};
    int valueCount = kValueCount;
    // The version is not this application's: values 30 to 84 are absent.
    bool shortForm = false;
    // The file ends before the name's length: there is nothing to apply.
    bool endsBeforeName = false;
    std::string saveFolder; // UTF-8, NULs removed; empty: none

    std::int16_t value(int number) const { return values[static_cast<std::size_t>(number - 1)]; }
    bool has(int number) const { return number >= 1 && number <= valueCount; }
};

struct HsfRead {
    std::optional<HsfFile> file;
    std::string error; // set exactly when file is empty
};

// Refuses only a file that does not begin with the signature and one whose
// name length is negative (its values would be read from inside the
// signature).
HsfRead readHsf(std::span<const std::uint8_t> bytes);

struct HsfWrite {
    std::vector<std::uint8_t> bytes;
    std::string error; // set when the file cannot be written in this format
};

// Always the long form with every value, version in value 30 as the caller set it.
HsfWrite writeHsf(const HsfFile& file);

// What a chosen file is, by its first 16 bytes: this application's own
// signature, or bytes that are not UTF-8 text (the older application's
// settings state, whose reader checks its own signature), or anything else.
enum class FileKind { empty, tooShort, hsf, olderState, foreign };
FileKind classifySettingsFile(std::span<const std::uint8_t> bytes);

} // namespace solvane::settingsfile
