#pragma once

#include "app/camera/work/ShootingInfo.h"
#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace solvane::bridge {

// The camera's live-view zoom and image-size lists and their current indexes.
struct LiveViewZoomLists {
    std::shared_ptr<TitleList> zoom;
    std::int32_t zoomIndex = -1;
    std::shared_ptr<TitleList> sizes;
    std::int32_t sizeIndex = -1;
};
} // namespace solvane::bridge

// The live view's commands that are not writes, each saying what it is: the
// stream started or stopped, a recording started or stopped, a release. They
// run on the bridge's command queue, not on the road; their answers reach
// their `done` on that queue, and a screen hands them on to the main thread.
namespace solvane::camera {

// The camera calls the commands make; the bridge answers them.
class LiveViewCalls {
public:
    virtual bool startLiveView() = 0;
    virtual bool stopLiveView() = 0;
    virtual bool getLiveStatus() = 0;
    virtual bool startShooting(const bridge::ShootingInfo& info, bool asynchronous) = 0;
    virtual std::int32_t StartRecording() = 0;
    virtual bool StopRecording() = 0;
    virtual bridge::LiveViewZoomLists liveViewZoomLists() = 0;
    // The camera's still or movie selector; -1 when it cannot be read.
    virtual std::int32_t liveViewSelector() = 0;

protected:
    ~LiveViewCalls() = default;
};

// What the stream's command read after it; nothing without a camera.
struct LiveViewRead {
    std::optional<bridge::LiveViewZoomLists> zoomLists;
    bool on = false; // the stream's status, when asked
};

// The stream started; `restart` stops it first (a screen starting it again).
struct StartLiveView {
    bool restart = false;
    bool readZoomLists = false;
    bool readStatus = false;
    std::function<void(const LiveViewRead&)> done;
};

struct StopLiveView {
    bool readStatus = false;
    std::function<void(const LiveViewRead&)> done;
};

// The recording stopped (its time is up); nothing after it.
struct StopMovieRecording { };

// The selector read; when it says movie and `record` holds a value, the
// recording starts (true) or stops (false). `done` hears whether it said movie.
struct MovieRecording {
    std::optional<bool> record;
    std::function<void(bool movie)> done;
};

// Steps a screen orders itself around the camera's calls (a recording's mode
// check, then its start or stop, each step its own), run as they stand on
// the command queue; `camera` is null without one.
struct CameraSteps {
    std::function<void(LiveViewCalls* camera)> run;
};

struct ShotRequest {
    bridge::ShootingInfo info;
    bool asynchronous = false;
};

// A release: `prepare` (the screen's plan and its announcements, no camera
// call) gives the request, none: nothing is asked; `refused` runs when the
// camera did not take it or there is none.
struct LiveViewShot {
    std::function<std::optional<ShotRequest>()> prepare;
    std::function<void()> refused;
};

using LiveViewCommand
    = std::variant<StartLiveView, StopLiveView, StopMovieRecording, MovieRecording, CameraSteps, LiveViewShot>;

// A command's camera calls on `camera` (null: no camera, nothing is called)
// and its `done` with what they answered, on the calling thread.
void runLiveViewCommand(LiveViewCommand& command, LiveViewCalls* camera);

} // namespace solvane::camera
