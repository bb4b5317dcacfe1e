#pragma once
// The places a class of its own reports for an event procedure that is
// missing or refuses its interface; the classes not listed report their
// unit's binding places.
#include <cstdint>
#include <optional>

struct HvSinkCodes {
    uint32_t missing;
    uint32_t refused;
};

// The codes of a class on the configured path or the built-in one.
std::optional<HvSinkCodes> hvSinkCodes(int32_t classId, bool configured);
