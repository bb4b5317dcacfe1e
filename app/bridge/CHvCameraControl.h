#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

// Reader of the older tethering application's settings-state file: checks
// the signature, reads the version and then the fields that version holds.
// Only the fields actually read have a value, so a truncated or damaged file
// never hands zeros on as settings.
namespace solvane::bridge {

class CHvCameraControl {
public:
    CHvCameraControl() = default;

    // The size of a complete record of the version read (0 for a foreign file).
    std::uint64_t SetState(const std::uint8_t* buffer, std::size_t length);

    // One field copied as it stands, with no change of byte order: exactly
    // `width` bytes for a width of 1, 2, 4 or 8, nothing for any other.
    static void ConvertFromCommon(const void* source, void* destination, std::size_t width);
    static void ConvertToCommon(const void* source, void* destination, std::size_t width);

    std::int32_t GetCameraModel() const;
    std::int32_t GetCameraType() const;
    std::uint16_t version() const { return version_; }
    // A setting by its property name ("SHD2ISOValue" ...), when the file held it.
    std::optional<std::int64_t> value(const std::string& name) const;

private:
    std::uint16_t version_ = 32;
    std::map<std::string, std::int64_t> values_;
};

} // namespace solvane::bridge
