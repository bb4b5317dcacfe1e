#pragma once
// The fixed codes some classes report for their binding steps: an event
// procedure that is missing or refuses its interface, and the three parent
// queries of the start. The classes not listed report their unit's
// binding places.
#include <cstdint>
#include <optional>

struct HvSinkCodes {
    uint32_t missing;
    uint32_t refused;
};

// The codes of a class on the configured path or the built-in one.
std::optional<HvSinkCodes> hvSinkCodes(int32_t classId, bool configured);

// No facade, no object control, no capability manager from the parent.
struct HvParentCodes {
    uint32_t facade;
    uint32_t objectControl;
    uint32_t manager;
};

std::optional<HvParentCodes> hvParentCodes(int32_t classId);
