#pragma once

#include "app/bridge/DeviceDetails.h"

namespace solvane::bridge {

// The model's release mode, self timer, PC lock, mirror, battery and the shooting in progress: read as
// `d->release().field`, written as `d->edit().release().field = v`.
struct ReleaseDetails {
#define DEVICE_DETAILS_TABLE "app/bridge/model/ReleaseDetails.def"
#include "app/bridge/model/AreaMembers.inc"
};
#include "app/bridge/model/AreaReaches.inc"

} // namespace solvane::bridge
