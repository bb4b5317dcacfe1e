#pragma once
#include <cstdint>

#include "HvInterfaces.h"

// Creates a new instance of a class by identifier and answers the requested
// interface of it (one count, the caller's). 0x80040154 for an unknown or
// not built class, 0x80000002 when memory runs out, else the object's refusal.
int32_t HvCoCreateInstance(int32_t classId, uint32_t iid, void** out);
