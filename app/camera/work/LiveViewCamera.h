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
}

// The camera work of the live view: its stream and last frame, its release
// and recording, the settings its controls write, and focus, touch and power
// zoom. The bridge does it.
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

    virtual std::int32_t getEnumCapability(std::int32_t number, std::vector<std::string>* texts) = 0;
    virtual bool setEnumCapability(std::int32_t number, std::int32_t index) = 0;
    virtual std::int32_t getUnsignedIntCapability(std::int32_t number) = 0;
    virtual bool setUnsignedIntCapability(std::int32_t number, std::uint32_t value) = 0;
    virtual bridge::HvTROVRange getRangeCapability(std::int32_t number) = 0;
    virtual bool setRangeCapability(std::int32_t number, double value) = 0;

    virtual bool setPointCapability(std::int32_t number, std::int32_t x, std::int32_t y) = 0;
    virtual bool checkSetAFTrackingPointCapability(std::int32_t number) const = 0;
    virtual bool setAFTrackingPointCapability(std::int32_t number, std::int32_t x, std::int32_t y, std::uint32_t mode) = 0;
    virtual bool setOperation(std::int32_t number) = 0;
    virtual bool setSetPowerZoomDrive(std::uint32_t command, std::uint32_t direction, std::uint32_t speed) = 0;

    // Work on the bridge's background queue; the bridge's end waits for work
    // already running and drops the rest.
    virtual void inBackgroundQueue(std::function<void(LiveViewCamera&)> work) = 0;

protected:
    ~LiveViewCamera() = default;
};

} // namespace solvane::camera
