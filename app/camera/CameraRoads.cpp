#include "app/camera/CameraRoads.h"

#include <vector>

namespace solvane::camera {

CameraRoads::~CameraRoads()
{
    if (road_)
        replaced_.push_back(road_->queued());
    road_.reset();
    for (const auto& queued : replaced_)
        CameraRoad::waitForQueued(queued.lock());
}

CameraRoad* CameraRoads::current()
{
    const auto device = host_.connected();
    return device ? &of(*device) : nullptr;
}

CameraRoad& CameraRoads::of(const bridge::DeviceDetails& camera)
{
    if (&camera != roadCamera_) {
        std::erase_if(replaced_, [](const auto& queued) { return queued.expired(); });
        if (road_)
            replaced_.push_back(road_->queued());
        road_ = std::make_unique<CameraRoad>(writer_, undo_, host_.roadHost(), "camera");
        roadCamera_ = &camera;
    }
    return *road_;
}

bool CameraRoads::submit(RoadItem item)
{
    if (const bridge::DeviceDetails* camera = cameraOf(item))
        return submitFor(*camera, std::move(item));
    CameraRoad* road = current();
    if (!road) {
        answerNoCamera(std::move(item));
        return false;
    }
    road->submit(std::move(item));
    return true;
}

bool CameraRoads::submitFor(const bridge::DeviceDetails& camera, RoadItem item)
{
    of(camera).submit(std::move(item));
    return true;
}

} // namespace solvane::camera
