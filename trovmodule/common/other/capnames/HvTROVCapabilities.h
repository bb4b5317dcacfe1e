#pragma once
// The names of the capability constants as text, for the module's
// diagnostics. The constants themselves are boundary names (include/).
#include "HvTROVCapabilityIds.h"

#include <cstdint>
#include <span>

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
