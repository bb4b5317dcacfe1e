#include "app/camera/CameraRoads.h"

#include <utility>

namespace solvane::camera {

CameraRoad* CameraRoads::current()
{
    const auto device = host_.connected();
    return device ? &of(*device) : nullptr;
}

CameraRoad& CameraRoads::of(const bridge::DeviceDetails& camera)
{
    if (&camera != roadCamera_) {
        // The new road is in place before the old one ends: its end turns
        // the main loop, where work may ask for the road again.
        auto old = std::exchange(road_, std::make_unique<CameraRoad>(writer_, undo_, host_.roadHost(), "camera"));
        roadCamera_ = &camera;
        old.reset();
    }
    return *road_;
}

bool CameraRoads::submit(RoadItem item)
{
    if (const auto* work = std::get_if<Work>(&item); work && work->camera)
        return submitFor(*work->camera, std::move(item));
    CameraRoad* road = current();
    if (road)
        road->submit(std::move(item));
    return road != nullptr;
}

bool CameraRoads::submitFor(const bridge::DeviceDetails& camera, RoadItem item)
{
    of(camera).submit(std::move(item));
    return true;
}

} // namespace solvane::camera
