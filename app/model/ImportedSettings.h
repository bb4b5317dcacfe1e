#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace solvane::bridge {

// The settings of an imported settings state of the older application; a
// field the state lacks is 0.
struct ImportedSettings {
    std::map<std::string, std::int32_t> values; // SHD2... numbers
    std::map<std::string, bool> flags;          // SHD2ISOAuto, SHD2LockExposureValue, SHD2MovieISOAuto
    std::string SHD2DeviceName;
};

} // namespace solvane::bridge
