#pragma once

#include "app/model/DeviceDetails.h"

namespace solvane::bridge {

// The model's bracketing: read as `d->bracketing().field`, written as `d->edit().bracketing().field = v`.
struct BracketingDetails {
#define DEVICE_DETAILS_TABLE "app/model/areas/BracketingDetails.def"
#include "app/model/areas/AreaMembers.inc"
};
#include "app/model/areas/AreaReaches.inc"

} // namespace solvane::bridge
