#pragma once

#include "platform/sysinfo/SysinfoExport.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Facts about the machine, read at the moment of the call from fixed files
// and system calls (no program is run, nothing is cached). Each reader has a
// parser over the file's text so that tests and fuzzers can feed their own.
namespace platform::sysinfo {

// Where the readers look. Tests point these at fixture files.
struct Sources {
    std::filesystem::path osRelease = "/etc/os-release";
    std::filesystem::path osReleaseFallback = "/usr/lib/os-release";
    std::filesystem::path cpuInfo = "/proc/cpuinfo";
    std::filesystem::path memInfo = "/proc/meminfo";
};

// Files larger than this are not read: none of ours is anywhere near it.
inline constexpr std::size_t kMaxSourceFileSize = 4u * 1024u * 1024u;

struct OsRelease {
    std::string name;        // NAME, e.g. "Debian GNU/Linux"
    std::string version;     // VERSION, e.g. "12 (bookworm)"
    std::string versionId;   // VERSION_ID, e.g. "12"
    std::string prettyName;  // PRETTY_NAME
    std::string id;          // ID, e.g. "debian"

    // "<name> <versionId>" (or <version> when there is no VERSION_ID); empty
    // when the name is unknown.
    [[nodiscard]] SLV_SYSINFO_API std::string nameAndVersion() const;
};

// Parses os-release text: KEY=value lines, values optionally in single or
// double quotes with backslash escapes; comments and malformed lines are
// skipped. Nullopt when neither NAME nor VERSION_ID nor PRETTY_NAME is given.
SLV_SYSINFO_API std::optional<OsRelease> parseOsRelease(std::string_view text);
// Reads sources.osRelease, else sources.osReleaseFallback.
SLV_SYSINFO_API std::optional<OsRelease> osRelease(const Sources& sources = {});

struct Kernel {
    std::string name;     // uname sysname, e.g. "Linux"
    std::string release;  // e.g. "6.1.0-18-amd64"
    std::string version;  // build text
    std::string machine;  // e.g. "x86_64"
};

SLV_SYSINFO_API std::optional<Kernel> kernel();

struct Processor {
    std::string model;               // "model name" of the first processor
    unsigned logicalProcessors = 0;  // "processor" entries
    unsigned physicalCores = 0;      // distinct (physical id, core id) pairs; 0 when not listed
};

// Nullopt when the text lists no processor.
SLV_SYSINFO_API std::optional<Processor> parseCpuInfo(std::string_view text);
SLV_SYSINFO_API std::optional<Processor> processor(const Sources& sources = {});

struct Memory {
    std::uint64_t totalBytes = 0;      // MemTotal
    std::uint64_t availableBytes = 0;  // MemAvailable, else MemFree; 0 when neither
};

// Nullopt without a usable MemTotal.
SLV_SYSINFO_API std::optional<Memory> parseMemInfo(std::string_view text);
SLV_SYSINFO_API std::optional<Memory> memory(const Sources& sources = {});

struct VolumeSpace {
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;  // what an unprivileged user may still write
    std::uint64_t freeBytes = 0;       // including the blocks kept for the superuser
};

// The volume that holds `folder` (statvfs). Nullopt, with errno in `error`
// when given, if the folder cannot be examined.
SLV_SYSINFO_API std::optional<VolumeSpace> volumeSpace(const std::filesystem::path& folder, int* error = nullptr);

// Reads a small text file whole (bounded by kMaxSourceFileSize); nullopt when
// it cannot be opened or is too large. Shared by the readers above.
SLV_SYSINFO_API std::optional<std::string> readSourceFile(const std::filesystem::path& path);

}  // namespace platform::sysinfo
