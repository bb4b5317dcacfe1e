#pragma once
// Test-only seam of the factory: a test may answer chosen class identifiers
// itself (fakes of classes whose subsystems are not linked into the test).
// Product code never includes this header.
#include <cstdint>

#include "HvInterfaces.h"

// Returns true when it handled the class; then *result is the factory's answer.
using HvFactoryOverride = bool (*)(int32_t classId, uint32_t iid, void** out, int32_t* result);

void hvSetFactoryOverrideForTesting(HvFactoryOverride hook);
