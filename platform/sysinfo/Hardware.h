#pragma once

#include "platform/sysinfo/SysinfoExport.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Network interfaces, display adapters, screens and the machine's identifier,
// read from sysfs and /etc at the moment of the call. The roots are
// parameters so that tests can point them at fixture trees.
namespace platform::sysinfo {

// The folders the lists below are read from.
struct SysfsRoots {
    std::filesystem::path classNet = "/sys/class/net";
    std::filesystem::path pciDevices = "/sys/bus/pci/devices";
    std::filesystem::path classDrm = "/sys/class/drm";
};

struct NetworkInterface {
    std::string name;
    unsigned index = 0;            // the kernel's interface index
    bool ethernet = false;         // link type 1 and not wireless
    std::array<std::uint8_t, 6> address{};
};

// Interfaces with a 6-byte hardware address, in index order; the loopback
// and interfaces whose address cannot be read are left out. Each list here is
// nullopt when its folder cannot be listed, and empty when it holds nothing
// or does not exist.
SLV_SYSINFO_API std::optional<std::vector<NetworkInterface>> networkInterfaces(
    const std::filesystem::path& classNet = SysfsRoots {}.classNet);

// "aa:bb:cc:dd:ee:ff" as six bytes; nullopt for anything else.
SLV_SYSINFO_API std::optional<std::array<std::uint8_t, 6>> parseHardwareAddress(std::string_view text);

// Display controllers on the PCI bus (class 0x03), each named by its kernel
// driver and its vendor and device numbers ("i915 [8086:3e92]"; without a
// driver "PCI display [8086:3e92]"), in bus order.
SLV_SYSINFO_API std::optional<std::vector<std::string>> displayAdapters(
    const std::filesystem::path& pciDevices = SysfsRoots {}.pciDevices);

struct Screen {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Connected display outputs with their preferred mode, in connector order.
SLV_SYSINFO_API std::optional<std::vector<Screen>> screens(
    const std::filesystem::path& classDrm = SysfsRoots {}.classDrm);

// The machine's identifier (/etc/machine-id: 32 lower-case hexadecimal
// characters); nullopt when missing or malformed.
SLV_SYSINFO_API std::optional<std::string> machineId(const std::filesystem::path& file = "/etc/machine-id");

// The user's locale from LC_ALL, LC_MESSAGES or LANG (the first one set),
// and the preferred languages of LANGUAGE. "C" and "POSIX" count as unset.
struct UserLocale {
    std::string language;  // "de" of "de_AT.UTF-8"
    std::string region;    // "AT"
};
SLV_SYSINFO_API std::optional<UserLocale> parseLocale(std::string_view text);
SLV_SYSINFO_API std::optional<UserLocale> userLocale();
// LANGUAGE's entries, else the locale's language with its region ("de-AT").
SLV_SYSINFO_API std::vector<std::string> preferredLanguages();

} // namespace platform::sysinfo
