#pragma once

#include "DeviceDetails.h"

namespace solvane::bridge {

// The model's live view, its time code and the microphone levels: read as `d->liveView().field`, written as
// `d->edit().liveView().field = v`.
struct LiveViewDetails {
#define DEVICE_DETAILS_TABLE "LiveViewDetails.def"
#include "AreaMembers.inc"
};
#include "AreaReaches.inc"

} // namespace solvane::bridge
