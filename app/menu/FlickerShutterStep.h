#pragma once

#include "app/camera/CameraRoad.h"

#include "app/bridge/DeviceDetailsTypes.h"

#include <cstdint>
#include <memory>

namespace solvane::menu {

// One step of the flicker-reduction shutter speed on the camera's road
// (direction 0 forward, 1 back). The camera moves its own value, so there is
// no undo entry and the redo list stays; the record read back lands in
// `model` only, on the main thread, before "UpdateUINotif" is posted.
void submitFlickerShutterStep(camera::CameraRoad& road, std::uint32_t direction, std::weak_ptr<bridge::DeviceDetails> model);

} // namespace solvane::menu
