#pragma once
// Reading one of the module's shipped configuration files whole.
#include <cstdint>
#include <filesystem>
#include <string>

namespace trovconfig {

struct ConfigFileText {
    enum class Status {
        Ok,          // `text` holds the file up to its first NUL byte
        NotFound,    // no path, or the file cannot be opened
        Unreadable,  // empty, larger than allowed, or the read failed
    };
    Status status = Status::NotFound;
    std::string text;
};

// An empty `path` becomes <Resources folder>/<fileName>; never a file in
// the working folder.
ConfigFileText readConfigFileText(std::filesystem::path& path, const char* fileName, uint32_t maxSize);

} // namespace trovconfig
