#pragma once

#include "app/bridge/DeviceDetails.h"

namespace solvane::bridge {

// The model's movie settings, sound, recording and the same-as-photo settings: read as `d->movie().field`, written as
// `d->edit().movie().field = v`.
struct MovieDetails {
#define DEVICE_DETAILS_TABLE "app/bridge/model/MovieDetails.def"
#include "app/bridge/model/AreaMembers.inc"
};
#include "app/bridge/model/AreaReaches.inc"

} // namespace solvane::bridge
