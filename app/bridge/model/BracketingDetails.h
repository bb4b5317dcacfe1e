#pragma once

#include "app/bridge/DeviceDetails.h"

namespace solvane::bridge {

// The model's bracketing: read as `d->bracketing().field`, written as `d->edit().bracketing().field = v`.
struct BracketingDetails {
#define DEVICE_DETAILS_TABLE "app/bridge/model/BracketingDetails.def"
#include "app/bridge/model/AreaMembers.inc"
};
#include "app/bridge/model/AreaReaches.inc"

} // namespace solvane::bridge
