#pragma once

#include "app/model/DeviceDetails.h"

namespace solvane::bridge {

// The model's live view, its time code and the microphone levels: read as `d->liveView().field`, written as
// `d->edit().liveView().field = v`.
struct LiveViewDetails {
#define DEVICE_DETAILS_TABLE "app/model/areas/LiveViewDetails.def"
#include "app/model/areas/AreaMembers.inc"
};
#include "app/model/areas/AreaReaches.inc"

} // namespace solvane::bridge
