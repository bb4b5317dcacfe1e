#pragma once
#include <cstdint>
#include <span>

#include "HvClassRows.h"

struct HvClassEntry {
    int32_t classId;
    uint32_t subsystem;
    const char* name;
    IHvUnknown* (*create)();                 // null: no library of this build defines the class
    const HvCapabilityIdentity* capability;  // null: the class states its identity in its code
};

// All classes the factory knows (HvClassList.def), ascending by identifier.
std::span<const HvClassEntry> hvClassTable();
// The class's row, or null for an unknown identifier.
const HvClassEntry* hvFindClass(int32_t classId);
