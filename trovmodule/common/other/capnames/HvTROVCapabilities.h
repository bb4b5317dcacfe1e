#pragma once
// Capability identifiers of the module and the names of their constants.
// The pairs are written once, in HvTROVCapabilities.def.
#include <cstdint>
#include <span>

#define HV_TROV_CAPABILITY(id, name) inline constexpr uint32_t kHvTROVCapability_##name = id;
#include "HvTROVCapabilities.def"
#undef HV_TROV_CAPABILITY

// The constant's name as text ("kHvTROVCapability_ShutterSpeed" for 0x8112),
// for diagnostic output; an empty text for an identifier without a constant,
// never null.
const char* TrovCapabilityConstantName(uint32_t capabilityId);

struct HvTROVCapabilityEntry {
    uint32_t id;
    const char* name;
};

// Every named identifier, ascending.
std::span<const HvTROVCapabilityEntry> hvTROVCapabilityTable();
