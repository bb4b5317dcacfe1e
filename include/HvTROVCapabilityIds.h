#pragma once

// Capability identifiers, named once for both sides of the module boundary:
// kHvTROVCapability_<name> for every pair in HvTROVCapabilities.def. Neither
// the module nor the application writes a capability as a bare number.
#include <cstdint>

#define HV_TROV_CAPABILITY(id, name) inline constexpr uint32_t kHvTROVCapability_##name = id;
#include "HvTROVCapabilities.def"
#undef HV_TROV_CAPABILITY

// The source's version: a capability of the module's own objects that the
// SDK's constants leave out (and so the diagnostic table too).
inline constexpr uint32_t kHvTROVCapability_SourceVersion = 0x39;
