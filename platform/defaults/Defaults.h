#pragma once

#include "platform/PlatformExport.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A program's own key-value settings, kept as one JSON object in
// $XDG_CONFIG_HOME/Halvo/<program>/defaults.json. Every change is written at
// once to a temporary file that then replaces the old one. Changes made by
// another process are picked up at the next access. A file that cannot be
// read as a JSON object is moved aside (defaults.json.corrupt...) and the
// store starts empty. Safe to use from any thread.
class SLV_PLATFORM_API Defaults {
public:
    // One shared store per program name; a name that is not a plain file
    // name gets a store that is never written.
    static Defaults& forProgram(std::string_view program);
    // The running program's store, named after its executable.
    static Defaults& standard();

    explicit Defaults(std::filesystem::path file);
    ~Defaults();
    Defaults(const Defaults&) = delete;
    Defaults& operator=(const Defaults&) = delete;

    const std::filesystem::path& file() const;

    // Typed reads: the stored value when it has that type, else the fallback.
    bool contains(std::string_view key) const;
    bool boolValue(std::string_view key, bool fallback) const;
    std::int64_t intValue(std::string_view key, std::int64_t fallback) const;
    double doubleValue(std::string_view key, double fallback) const;
    std::string stringValue(std::string_view key, std::string_view fallback = {}) const;
    std::optional<std::vector<std::uint8_t>> dataValue(std::string_view key) const;
    // nullopt unless the stored value is an array of texts.
    std::optional<std::vector<std::string>> stringArrayValue(std::string_view key) const;

    // False when the file could not be written; the value still holds for
    // this run.
    bool setBool(std::string_view key, bool value);
    bool setInt(std::string_view key, std::int64_t value);
    bool setDouble(std::string_view key, double value);
    bool setString(std::string_view key, std::string_view value);
    bool setData(std::string_view key, std::span<const std::uint8_t> value);
    bool setStringArray(std::string_view key, std::span<const std::string> value);
    bool remove(std::string_view key);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
