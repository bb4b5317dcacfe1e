#pragma once
#include <cstdint>
#include <span>

#include "HvInterfaces.h"

struct HvClassEntry {
    int32_t classId;
    uint32_t subsystem;
    const char* name;
    IHvUnknown* (*create)(); // null: the class's subsystem is not in this build
};

// All class identifiers the factory knows, ascending.
std::span<const HvClassEntry> hvClassTable();
