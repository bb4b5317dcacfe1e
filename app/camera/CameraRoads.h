#pragma once

#include "app/camera/CameraRoad.h"
#include "app/camera/RoadDoor.h"

#include <memory>

// One road per camera: the connected camera's road, made when it is first
// asked for and replaced when another camera connects (the old one still
// finishes its queued items before it ends). Main thread only.
namespace solvane::camera {

// What the roads ask of the application.
class RoadsHost {
public:
    virtual ~RoadsHost() = default;
    // The connected camera's model, or null.
    virtual std::shared_ptr<bridge::DeviceDetails> connected() = 0;
    // The host of a road made now.
    virtual std::shared_ptr<RoadHost> roadHost() = 0;
};

class CameraRoads final : public RoadDoor {
public:
    // `writer` (the bridge) and `host` outlive the roads' queued items;
    // `undo`: null, no entries are kept.
    CameraRoads(CameraWriter* writer, UndoLists* undo, RoadsHost& host)
        : writer_(writer)
        , undo_(undo)
        , host_(host)
    {
    }

    // The connected camera's road; null without a camera.
    CameraRoad* current();
    // A camera's road, made for it when it has none; the road of the one before goes.
    CameraRoad& of(const bridge::DeviceDetails& camera);

    bool submit(RoadItem item) override;
    bool submitFor(const bridge::DeviceDetails& camera, RoadItem item) override;

private:
    CameraWriter* const writer_;
    UndoLists* const undo_;
    RoadsHost& host_;
    std::unique_ptr<CameraRoad> road_;
    const bridge::DeviceDetails* roadCamera_ = nullptr;
};

} // namespace solvane::camera
