#pragma once

#include "app/camera/CameraLink.h"
#include "app/camera/CameraWriter.h"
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
    // The bridge's live-view work; null without a bridge.
    camera::LiveViewCamera* liveView = nullptr;
    std::function<std::shared_ptr<bridge::DeviceDetails>()> camera;
    camera::LiveViewCamera* controller() const { return liveView; }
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
public:
    // `link`: the screen's link to the connected camera's road; it outlives
    // the screen and the work it queued. `liveView`: null without a bridge.
    CameraTasks(camera::CameraLink& link, camera::LiveViewCamera* liveView,
        std::function<std::shared_ptr<bridge::DeviceDetails>()> camera)
        : link_(link)
        , context_ {liveView, std::move(camera), life_.handOff()}
    {
    }
    CameraTasks(const CameraTasks&) = delete;
    CameraTasks& operator=(const CameraTasks&) = delete;

    const CameraContext& context() const { return context_; }
    camera::CameraLink& link() const { return link_; }
    // Runs `work`, a command that is not a write (the live view's start and
    // stop, a release, a recording, a read), on a background queue with a
    // copy of the context; with a bridge on its command queue, under its
    // guard: its end waits for the work once running and drops it before.
    void run(std::function<void(const CameraContext&)> work) const;
    // A setting write of the screen on the road, its camera call in
    // `write.write` or its value by its kind: neither the write nor the
    // refresh runs once the screen is gone. False: no bridge or no road took
    // it (nothing queued).
    bool writeOnRoad(camera::SettingWrite write) const;
    // A value of its kind written to `setting` on the road as writeOnRoad,
    // with no read after it. `answer` runs on the main thread with the
    // camera's answer (false when no road took it) while the screen lives.
    void writeCall(std::int32_t setting, camera::ValueKind kind, std::int64_t value,
        std::function<void(bool accepted)> answer) const;
    // A focus drive or a power zoom of the screen on the camera's road; it
    // runs once the screen has closed too (a stop never before its start),
    // and the road answers "no camera" without one. Its `done` runs on the
    // main thread whether the screen lives or not.
    void drive(camera::FocusDrive drive) const { link_.submit(std::move(drive)); }
    void zoom(camera::PowerZoom zoom) const { link_.submit(std::move(zoom)); }
    // Runs `then` on the main thread, while the screen lives, after every
    // item the screen queued on the road before it has been handed back.
    void afterQueued(std::function<void()> then) const;
    void onMain(std::function<void()> then) const { context_.onMain(std::move(then)); }
    // Answers whether the screen still lives (main thread).
    std::function<bool()> watch() const { return life_.watch(); }

private:
    camera::CameraLink& link_;
    panes::PaneLife life_; // ends on the main thread: later hand-backs see the screen gone
    CameraContext context_;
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
