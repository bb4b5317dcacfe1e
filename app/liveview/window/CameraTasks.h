#pragma once

#include "app/camera/CameraLink.h"
#include "app/camera/work/LiveViewCamera.h"
#include "app/model/DeviceDetailsTypes.h"
#include "app/shared/PaneLife.h"

#include <cstdint>
#include <functional>
#include <memory>

// Camera work of a screen off the main thread. A camera call can block for
// seconds while the screen closes, so the work reaches the camera only
// through its own copies of the ways to the bridge and the camera model,
// never through the screen, and what it hands back to the main thread runs
// only while the screen still lives.
namespace solvane::liveview {

struct CameraContext {
    std::function<camera::LiveViewCamera*()> controller;
    std::function<std::shared_ptr<bridge::DeviceDetails>()> camera;
    // The screen's way to the main loop (PaneLife::handOff).
    std::function<void(std::function<void()>)> toMain;
    // Runs `then` on the main thread while the screen lives (any thread).
    void onMain(std::function<void()> then) const;
    // Hands a change of the camera model to the main thread, its only writer;
    // it is applied there to the model this context was given while that model
    // lives, even after the screen closed. It holds the model weakly and never
    // calls `camera` later, since the getter's owner may be gone by then.
    void onModel(std::function<void(bridge::DeviceDetails&)> change) const;
    // A copy whose `camera` returns the model read now (main thread): what
    // background work takes, so it never reaches into the getter's owner.
    CameraContext withModelNow() const;
};

class CameraTasks {
    struct GuardedOrder;
    static std::shared_ptr<GuardedOrder> makeGuardedOrder();

public:
    // `link`: the screen's link to the connected camera's road; it outlives
    // the screen and the work it queued.
    CameraTasks(camera::CameraLink& link, std::function<camera::LiveViewCamera*()> controller,
        std::function<std::shared_ptr<bridge::DeviceDetails>()> camera)
        : link_(link)
        , context_ {std::move(controller), std::move(camera), life_.handOff()}
        , order_(makeGuardedOrder())
    {
    }
    CameraTasks(const CameraTasks&) = delete;
    CameraTasks& operator=(const CameraTasks&) = delete;

    const CameraContext& context() const { return context_; }
    camera::CameraLink& link() const { return link_; }
    // Runs `work` on a background queue with a copy of the context; with a
    // controller, under its guard: its end waits for the work once running
    // and drops it before.
    void run(std::function<void(const CameraContext&)> work) const;
    // A camera write of the screen: on the connected camera's road, behind
    // the writes already on it (a dialog's, the menu's), so that writes reach
    // the camera in the order they were made; `setting` labels it there.
    // Without a road it runs as `run`'s work.
    void runOnRoad(std::int32_t setting, std::function<void(const CameraContext&)> work) const;
    // A setting write of the screen, its camera call in `write.write`, on the
    // road: neither the call nor the refresh runs once the screen is gone.
    // False: no bridge or no road took it (nothing queued).
    bool writeOnRoad(camera::SettingWrite write) const;
    // A setting write of the screen whose camera call is `call`, on the road
    // as writeOnRoad; without a road, the call with the controller's writer
    // as `run`'s work. `answer` runs on the main thread with the camera's
    // answer (false without a controller) while the screen lives.
    void writeCall(std::int32_t setting, std::function<bool(camera::CameraWriter&)> call,
        std::function<void(bool accepted)> answer) const;
    // The same for focus drives, power zoom and AF points, which also run
    // once the screen has closed (a stop never before its start): on the
    // road, or without one in the screen's own order, one at a time, on the
    // background queue `run` uses, under the controller's guard as road work
    // is (without a controller, unguarded).
    void runInOrder(std::function<void(const CameraContext&)> work) const;
    void onMain(std::function<void()> then) const { context_.onMain(std::move(then)); }

private:
    camera::CameraLink& link_;
    panes::PaneLife life_; // ends on the main thread: later hand-backs see the screen gone
    CameraContext context_;
    // The screen's ordered work waiting for a turn under the controller's guard.
    std::shared_ptr<GuardedOrder> order_;
};

// Reads the camera's live-view zoom and image-size lists with their current
// indexes (background queue) and hands them to the camera model; nothing
// without a camera.
void readZoomCapabilities(const CameraContext& cx);
// Writes a live-view zoom index on the road; the zoom and image-size lists
// are read back after it into the camera model (the camera's answer is read,
// not trusted), then `then` runs on the main thread while the screen lives.
// Each of the two parts starts with its line on standard output.
void writeZoomIndex(const CameraTasks& tasks, int index, std::function<void()> then);

} // namespace solvane::liveview
