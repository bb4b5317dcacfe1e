#pragma once

#include "app/bridge/DeviceDetails.h"

namespace solvane::bridge {

// The model's focus and AF modes, focus point lock, lens, shake damping: read as `d->focus().field`, written as
// `d->edit().focus().field = v`.
struct FocusDetails {
#define DEVICE_DETAILS_TABLE "app/bridge/model/FocusDetails.def"
#include "app/bridge/model/AreaMembers.inc"
};
#include "app/bridge/model/AreaReaches.inc"

} // namespace solvane::bridge
