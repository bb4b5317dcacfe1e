#pragma once

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace solvane::bridge {

// The module's answer to a connection: the camera's capability list as it
// stands and whether the camera is connected.
struct HvCapInfo {
    std::uint32_t ulID = 0;
    std::uint32_t ulType = 0;
    std::uint32_t ulVisibility = 0;
    std::uint32_t ulOperations = 0;
    std::string szDescription;
    std::uint32_t ulCapCount = 0;
    std::uint32_t ulAllocationSize = 0;
    bool connected = false;
};

} // namespace solvane::bridge

// The camera work of the chooser and the connection pane: listing the
// cameras, connecting and letting one go, and the save folder the captured
// files go to. The bridge does it; the camera's writes (its unlock, the save
// folder) go down its road.
namespace solvane::camera {

class ConnectionCamera {
public:
    // The listed cameras, each with its model.
    virtual std::vector<std::shared_ptr<bridge::DeviceDetails>> devices() const = 0;
    // Lists the cameras again.
    virtual bool enumDevices() = 0;
    // Drops the listed cameras for which `keep` answers false.
    virtual void keepDevices(const std::function<bool(const bridge::ListedCamera&)>& keep) = 0;
    virtual bridge::HvCapInfo connectDevice(std::int32_t deviceId) = 0;
    // The module's error of the last connection attempt.
    virtual std::int32_t connectionError() const = 0;
    virtual void disConnectDevice() = 0;
    virtual bool movieMode() const = 0;
    virtual std::optional<std::string> transferLocation() const = 0;
    virtual void setTransferLocation(const std::string& folder) = 0;

protected:
    ~ConnectionCamera() = default;
};

} // namespace solvane::camera
