#pragma once

#include "app/liveview/component/LiveViewScreenHost.h"
#include "app/model/liveview/context/CameraViewMapping.h"
#include "app/model/liveview/context/LiveViewHeaderSnapshot.h"
#include "app/liveview/window/CameraTasks.h"
#include "app/liveview/window/LiveViewRelease.h"
#include "app/liveview/window/LiveViewWindowController.h"

#include "app/camera/work/LiveViewCamera.h"
#include "app/bridge/TrovNotifications.h"

#include <functional>
#include <memory>
#include <optional>

namespace solvane::utilities {
struct AppState;
}

// What every component of the live-view screen reads: the screen's state,
// the frame being shown with its header snapshot, the ways to the camera, and
// the mapping between the camera's coordinates and each image view. Main
// thread only; background work takes copies (`tasks().context()`).
namespace solvane::liveview {

class LiveViewScreenContext {
public:
    LiveViewScreenContext(LiveViewWindowController& window, LiveViewScreenHost& host,
        camera::LiveViewCamera* controller,
        std::function<std::shared_ptr<bridge::DeviceDetails>()> camera, utilities::AppState* app,
        const CameraTasks& tasks)
        : window_(window), host_(host), controller_(controller), camera_(std::move(camera)), app_(app),
          tasks_(tasks)
    {
    }
    LiveViewScreenContext(const LiveViewScreenContext&) = delete;
    LiveViewScreenContext& operator=(const LiveViewScreenContext&) = delete;

    LiveViewWindowController& window() const { return window_; }
    LiveViewScreenState& state() const { return window_.state; }
    // The application around the screen.
    LiveViewScreenHost& host() const { return host_; }
    camera::LiveViewCamera* controller() const { return controller_; }
    // The connected camera's model; null without a camera.
    std::shared_ptr<bridge::DeviceDetails> camera() const { return camera_(); }
    // The way to the connected camera, for work that may outlive the screen.
    const std::function<std::shared_ptr<bridge::DeviceDetails>()>& cameraSource() const { return camera_; }
    // May be null (tests, the compact screen).
    utilities::AppState* app() const { return app_; }
    const CameraTasks& tasks() const { return tasks_; }

    // The frame on screen and its header, held until the next one is shown
    // or live view stops; the header is absent before the first frame.
    const std::shared_ptr<const bridge::LiveViewFrame>& frame() const { return frame_; }
    const LiveViewHeaderSnapshot* header() const { return frame_ && frame_->header ? &*frame_->header : nullptr; }
    // The header of the camera's newest live-view data, shown or not, read
    // once a call; absent before the first record or without the camera facade.
    std::optional<LiveViewHeaderSnapshot> newestHeader() const;
    // The camera's zoom index is above 0.
    bool zoomed() const { return window_.zoomed(); }

    // The mappings of the frame on screen to the views as they are laid out
    // now; absent without a header or an image.
    std::optional<CameraViewMapping> mainMapping() const;
    std::optional<CameraViewMapping> navigatorMapping() const;
    // The same for another header (a record not shown).
    std::optional<CameraViewMapping> mainMapping(const LiveViewHeaderSnapshot& header) const;
    std::optional<CameraViewMapping> navigatorMapping(const LiveViewHeaderSnapshot& header) const;

    // Where the spot white-balance frame goes, in the spot surface's own
    // points (bottom-left); absent until a click or the spot switch sets one.
    std::optional<platform::ui::Point> spotWBYellowFramPoint;
    // The settings and counters of the screen's own release; without them
    // the release button takes the shutter pane's road.
    LiveViewReleaseHost* releaseHost = nullptr;

    // The screen's side.
    void setFrame(std::shared_ptr<const bridge::LiveViewFrame> frame) { frame_ = std::move(frame); }
    void clearFrame() { frame_.reset(); }

private:
    LiveViewWindowController& window_;
    LiveViewScreenHost& host_;
    camera::LiveViewCamera* controller_ = nullptr;
    std::function<std::shared_ptr<bridge::DeviceDetails>()> camera_;
    utilities::AppState* app_;
    const CameraTasks& tasks_;
    std::shared_ptr<const bridge::LiveViewFrame> frame_;
};

// The mapping of a view that shows `shown` of the camera's area.
std::optional<CameraViewMapping> mappingOf(const FrameImageView& view, const Rect& shown, double angle);

} // namespace solvane::liveview
