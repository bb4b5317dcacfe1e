#pragma once

#include "app/bridge/DeviceDetails.h"

namespace solvane::bridge {

// The model's special shooting and focus shift: read as `d->specialShooting().field`, written as
// `d->edit().specialShooting().field = v`.
struct SpecialShootingDetails {
#define DEVICE_DETAILS_TABLE "app/bridge/model/SpecialShootingDetails.def"
#include "app/bridge/model/AreaMembers.inc"
};
#include "app/bridge/model/AreaReaches.inc"

} // namespace solvane::bridge
