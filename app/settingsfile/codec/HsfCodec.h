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
// checked: a file is read whole, or refused with a message that names what
// is wrong; a camera name that is not text is read as no name. Nothing here knows a camera or a folder on disk.
namespace solvane::settingsfile {

inline constexpr std::string_view kHsfSignature = "APPLICATION_DATA";
inline constexpr int kValueCount = 84;
// Value 30 holds the format version; the short form ends after value 29.
inline constexpr int kVersionValue = 30;
inline constexpr std::int16_t kFormatVersion = 201;

struct HsfFile {
    std::string cameraName; // UTF-8, NULs removed
    // False when the stored name is not UTF-8: there is no name to compare.
    bool nameReadable = true;
    // Value k is values[k - 1]; in the short form values 30 to 84 are absent.
    std::array<std::int16_t, kValueCount> values {};
    bool shortForm = false;
    std::string saveFolder; // UTF-8, trailing NULs removed; may be empty

    std::int16_t value(int number) const { return values[static_cast<std::size_t>(number - 1)]; }
    bool has(int number) const { return number >= 1 && number <= kValueCount && (!shortForm || number < kVersionValue); }
};

struct HsfRead {
    std::optional<HsfFile> file;
    std::string error; // set exactly when file is empty
};

HsfRead readHsf(std::span<const std::uint8_t> bytes);

struct HsfWrite {
    std::vector<std::uint8_t> bytes;
    std::string error; // set when the file cannot be written in this format
};

// Always the long form, version in value 30 as the caller set it.
HsfWrite writeHsf(const HsfFile& file);

// What a chosen file is, by its first 16 bytes: this application's own
// signature, or bytes that are not UTF-8 text (the older application's
// settings state, whose reader checks its own signature), or anything else.
enum class FileKind { empty, tooShort, hsf, olderState, foreign };
FileKind classifySettingsFile(std::span<const std::uint8_t> bytes);

} // namespace solvane::settingsfile
