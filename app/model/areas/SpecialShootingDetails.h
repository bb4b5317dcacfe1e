#pragma once

#include "app/model/DeviceDetails.h"

namespace solvane::bridge {

// The model's special shooting and focus shift: read as `d->specialShooting().field`, written as
// `d->edit().specialShooting().field = v`.
struct SpecialShootingDetails {
#define DEVICE_DETAILS_TABLE "app/model/areas/SpecialShootingDetails.def"
#include "app/model/areas/AreaMembers.inc"
};
#include "app/model/areas/AreaReaches.inc"

} // namespace solvane::bridge
