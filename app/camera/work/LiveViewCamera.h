#pragma once

#include "app/camera/work/ShootingInfo.h"
#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace solvane::bridge {
struct LiveViewFrame;

// The camera's live-view zoom and image-size lists and their current indexes.
struct LiveViewZoomLists {
    std::shared_ptr<TitleList> zoom;
    std::int32_t zoomIndex = -1;
    std::shared_ptr<TitleList> sizes;
    std::int32_t sizeIndex = -1;
};
}

// The camera work of the live view beside its road: its stream and last
// frame, its release and recording, and the reads its screens show. The
// bridge does it.
namespace solvane::camera {

class LiveViewCamera {
public:
    virtual bool movieMode() const = 0;
    virtual std::int32_t mapCapValue(std::int32_t number) const = 0;
    virtual bool CheckCapability(std::int64_t capability, std::uint32_t operation) const = 0;

    virtual bool startLiveView() = 0;
    virtual bool stopLiveView() = 0;
    virtual bool getLiveStatus() = 0;
    // The last frame; a holder keeps its frame alive.
    virtual std::shared_ptr<const bridge::LiveViewFrame> hVLiveViewData() const = 0;
    virtual std::string flickerReductionShuuterCurrentvalue() const = 0;

    virtual bool startShooting(const bridge::ShootingInfo& info, bool asynchronous) = 0;
    virtual std::int32_t StartRecording() = 0;
    virtual bool StopRecording() = 0;
    virtual std::optional<std::string> transferLocation() const = 0;
    virtual void setTransferLocation(const std::string& folder) = 0;

    // The zoom and image-size lists with their current indexes, read now.
    virtual bridge::LiveViewZoomLists liveViewZoomLists() = 0;
    // The camera's still or movie selector, read now; -1 when it cannot be read.
    virtual std::int32_t liveViewSelector() = 0;

    // A command that is not a write (the live view's start and stop, a
    // release, a recording, the reads above) on the bridge's background
    // queue, whose end waits for a command once running and drops the rest.
    // The camera's writes, focus drives and power zoom go down its road.
    virtual void onCommandQueue(std::function<void()> command) = 0;

protected:
    ~LiveViewCamera() = default;
};

} // namespace solvane::camera
