#pragma once

#include "app/model/DeviceDetails.h"

namespace solvane::bridge {

// The model's movie settings, sound, recording and the same-as-photo settings: read as `d->movie().field`, written as
// `d->edit().movie().field = v`.
struct MovieDetails {
#define DEVICE_DETAILS_TABLE "app/model/areas/MovieDetails.def"
#include "app/model/areas/AreaMembers.inc"
};
#include "app/model/areas/AreaReaches.inc"

} // namespace solvane::bridge
