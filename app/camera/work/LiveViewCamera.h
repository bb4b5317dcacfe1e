#pragma once

#include "app/camera/work/LiveViewCommand.h"
#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace solvane::bridge {
struct LiveViewFrame;
}

// The camera work of the live view beside its road: its commands (the
// stream, a release, a recording), its last frame, and the reads its
// screens show. The bridge does it.
namespace solvane::camera {

class LiveViewCamera {
public:
    virtual bool movieMode() const = 0;
    virtual std::int32_t mapCapValue(std::int32_t number) const = 0;
    virtual bool CheckCapability(std::int64_t capability, std::uint32_t operation) const = 0;

    // The last frame; a holder keeps its frame alive.
    virtual std::shared_ptr<const bridge::LiveViewFrame> hVLiveViewData() const = 0;
    virtual std::string flickerReductionShuuterCurrentvalue() const = 0;

    virtual std::optional<std::string> transferLocation() const = 0;
    virtual void setTransferLocation(const std::string& folder) = 0;

    // The zoom and image-size lists with their current indexes, read now.
    virtual bridge::LiveViewZoomLists liveViewZoomLists() = 0;

    // A command on the bridge's command queue (its end waits for a command
    // once running and drops the rest): its camera calls and its `done` only
    // when `wanted` still answers true there (the screen lives). The camera's
    // writes, focus drives and power zoom go down its road.
    virtual void command(LiveViewCommand command, std::function<bool()> wanted) = 0;

protected:
    ~LiveViewCamera() = default;
};

} // namespace solvane::camera
