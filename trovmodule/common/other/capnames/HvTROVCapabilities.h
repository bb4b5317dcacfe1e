#pragma once
// Capability identifiers of the module and the names of their constants.
// The pairs are written once, in HvTROVCapabilities.def.
#include <cstdint>
#include <span>

#define HV_TROV_CAPABILITY(id, name) inline constexpr uint32_t kHvTROVCapability_##name = id;
#include "HvTROVCapabilities.def"
#undef HV_TROV_CAPABILITY

// The constant's name as text ("kHvTROVCapability_ShutterSpeed" for 0x8112),
// for diagnostic output; an empty text for an identifier the lookup does not
// name, never null. A few constants are deliberately left out of the lookup
// (the last block of the data file).
const char* TrovCapabilityConstantName(uint32_t capabilityId);

struct HvTROVCapabilityEntry {
    uint32_t id;
    const char* name;
};

// Every constant, the ones the lookup leaves unnamed included, ascending.
std::span<const HvTROVCapabilityEntry> hvTROVCapabilityTable();
