#pragma once

#include "app/camera/CameraWriter.h"
#include "app/camera/RoadItem.h"
#include "app/camera/UndoLists.h"

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// A camera's one road: every camera write of the interface goes down it, one
// serial queue per camera, so writes reach the camera in the order the user
// made them, none overtakes or interleaves with another (a dialog's, the
// menu's steps, a settings file's, a screen's work), and a slow camera never
// holds up the main thread. For a write, on the queue: clear the redo list,
// register the undo entry, write, re-read, count usage; then on the main
// thread the values read are applied to the camera model (only the main
// thread writes it), the caller refreshes and "UpdateUINotif" is posted.
namespace solvane::camera {

// What a road asks of the application. Queued items may hand back after
// the road has gone, so they share it.
class RoadHost {
public:
    virtual ~RoadHost() = default;
    // The connected camera's model, or null; main thread only.
    virtual std::shared_ptr<bridge::DeviceDetails> model() = 0;
    // The usage log's count-up (nothing while the log is closed); on the queue.
    virtual void countUsage(std::int32_t event) = 0;
    // Runs a task on the main thread (the main run loop in the application).
    virtual void onMain(std::function<void()> task) = 0;
    // Posts a notification by name (the default centre, no object, in the application).
    virtual void post(std::string_view name) = 0;
};

class CameraRoad {
public:
    // `writer`: the camera bridge, which outlives the queued items; null:
    // nothing is written or read. `undo`: null, no entries are kept.
    // `cameraName` labels the queue's thread.
    CameraRoad(CameraWriter* writer, UndoLists* undo, std::shared_ptr<RoadHost> host, const std::string& cameraName);
    // Returns at once: queued items still run, hand their values back, and
    // end the queue after the last of them.
    ~CameraRoad();
    CameraRoad(const CameraRoad&) = delete;
    CameraRoad& operator=(const CameraRoad&) = delete;

    // Main thread. Returns at once; the camera is not touched here.
    void submit(RoadItem item);

    struct State;
    // The road's queue as its items hold it: it outlives the road object
    // until the last of them has run.
    std::weak_ptr<State> queued() const { return state_; }
    // Returns once every item queued on `road` so far has run; their values
    // are handed back on the main thread afterwards. On the main thread the
    // main loop turns, without user input, while an item is on the camera:
    // its camera call may need it (the transport's notices arrive there).
    static void waitForQueued(const std::shared_ptr<State>& road);

private:
    void submitWrite(SettingWrite write);
    void submitNamed(RoadItem item);
    // `withoutWriter`: the hand-back of a road with no writer, where none runs.
    void submitCall(std::int32_t setting, std::function<std::function<void()>(CameraWriter&)> run, bool post,
        std::function<std::function<void()>()> withoutWriter = {});

    std::shared_ptr<State> state_;
};

} // namespace solvane::camera
