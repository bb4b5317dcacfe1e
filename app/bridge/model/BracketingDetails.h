#pragma once

#include "DeviceDetails.h"

namespace solvane::bridge {

// The model's bracketing: read as `d->bracketing().field`, written as `d->edit().bracketing().field = v`.
struct BracketingDetails {
#define DEVICE_DETAILS_TABLE "BracketingDetails.def"
#include "AreaMembers.inc"
};
#include "AreaReaches.inc"

} // namespace solvane::bridge
