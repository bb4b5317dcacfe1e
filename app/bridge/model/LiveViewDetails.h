#pragma once

#include "app/bridge/DeviceDetails.h"

namespace solvane::bridge {

// The model's live view, its time code and the microphone levels: read as `d->liveView().field`, written as
// `d->edit().liveView().field = v`.
struct LiveViewDetails {
#define DEVICE_DETAILS_TABLE "app/bridge/model/LiveViewDetails.def"
#include "app/bridge/model/AreaMembers.inc"
};
#include "app/bridge/model/AreaReaches.inc"

} // namespace solvane::bridge
