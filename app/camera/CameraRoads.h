#pragma once

#include "app/camera/CameraRoad.h"
#include "app/camera/RoadDoor.h"

#include <memory>
#include <vector>

// One road per camera: the connected camera's road, made when it is first
// asked for and replaced when another camera connects (the old one still
// finishes its queued items, and its end waits for no camera). The roads'
// own end waits for the items of every road they made, so that the writer
// and the undo lists may go right after them. Main thread only.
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
    // `writer` (the bridge), `undo` and `host` outlive the roads object;
    // `undo`: null, no entries are kept.
    CameraRoads(CameraWriter* writer, UndoLists* undo, RoadsHost& host)
        : writer_(writer)
        , undo_(undo)
        , host_(host)
    {
    }
    // Returns once the items queued on every road made have run.
    ~CameraRoads() override;
    CameraRoads(const CameraRoads&) = delete;
    CameraRoads& operator=(const CameraRoads&) = delete;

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
    // The queues of roads replaced while their items were still running.
    std::vector<std::weak_ptr<CameraRoad::State>> replaced_;
};

} // namespace solvane::camera
