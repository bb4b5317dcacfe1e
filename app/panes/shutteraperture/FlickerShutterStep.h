#pragma once

#include "app/camera/RoadItem.h"

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <memory>

namespace solvane::camera {

// One step of the flicker-reduction shutter speed (direction 0 forward, 1
// back). The camera moves its own value, so there is no undo entry and the
// redo list stays; the record read back lands in `model` only, on the main
// thread, before "UpdateUINotif" is posted.
Step flickerShutterStep(std::uint32_t direction, std::weak_ptr<bridge::DeviceDetails> model);

} // namespace solvane::camera
