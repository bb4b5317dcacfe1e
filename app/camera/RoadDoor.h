#pragma once

#include "app/camera/RoadItem.h"

// The door every camera item of the application goes through: the
// connected camera's road, or a camera's just connected. Main thread only.
namespace solvane::camera {

// The roads as the bridge and the composition root hand items to them.
class RoadDoor {
public:
    virtual ~RoadDoor() = default;
    // To the connected camera's road, behind every item already on it.
    // False: no camera is connected, nothing is queued; a named item is
    // answered "no camera" (answerNoCamera).
    virtual bool submit(RoadItem item) = 0;
    // To the road of `camera`, a camera just connected whose model the
    // panes do not hold yet; its road is made for it now.
    virtual bool submitFor(const bridge::DeviceDetails& camera, RoadItem item) = 0;
};

} // namespace solvane::camera
