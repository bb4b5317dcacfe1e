#pragma once

#include "app/camera/RoadItem.h"

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <memory>

// A window's one way to the camera: the connected camera's road, its model
// and the bridge's read-only capability answers. A window or dialog is given
// it in its constructor; the program implements it once over the cameras'
// roads and the bridge, a test a double. Main thread only; nothing here
// waits for the camera.
namespace solvane::camera {

class CameraLink {
public:
    virtual ~CameraLink() = default;
    // Hands an item to the connected camera's road, behind every item
    // already on it; returns at once. False: no camera's road, nothing
    // queued; a named item (a focus drive, a power zoom, an unlock, a
    // hand-back) is answered "no camera" all the same (answerNoCamera), so
    // a window has one way to the camera and nothing to do after a false.
    virtual bool submit(RoadItem item) = 0;
    // The connected camera's model; null while none is connected.
    virtual std::shared_ptr<bridge::DeviceDetails> model() = 0;
    // The module capability of a setting on the current side; -1 without a bridge.
    virtual std::int32_t mapCapValue(std::int32_t number) = 0;
    // May the connected camera set the capability now (the cached list).
    virtual bool canSet(std::int64_t capability) = 0;
    // The bridge's movie mode; photo mode without a bridge.
    virtual bool movieMode() = 0;
};

} // namespace solvane::camera
