#pragma once

#include "app/bridge/DeviceDetails.h"

namespace solvane::bridge {

// The model's the exposure mode, shutter speed, aperture, ISO, compensation and metering: read as
// `d->exposure().field`, written as `d->edit().exposure().field = v`.
struct ExposureDetails {
#define DEVICE_DETAILS_TABLE "app/bridge/model/ExposureDetails.def"
#include "app/bridge/model/AreaMembers.inc"
};
#include "app/bridge/model/AreaReaches.inc"

} // namespace solvane::bridge
