#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/usbcamera/UsbCameraExport.h"

namespace platform::usbcamera {

struct InProcessRequest {
    std::uint16_t code = 0;
    std::uint32_t transactionId = 0;
    std::vector<std::uint32_t> parameters;
};

// What the in-process camera does with a request. `fault` lets a camera model
// a broken pipe instead of answering.
struct InProcessReply {
    enum class Fault { none, stall, disconnect, silence };
    std::uint16_t code = 0x2001;
    std::vector<std::uint32_t> parameters;
    bool hasData = false;
    std::vector<std::uint8_t> data;
    // Bytes the camera keeps and lends instead of `data` (a stored picture): sent without a copy.
    std::shared_ptr<const std::vector<std::uint8_t>> sharedData;
    Fault fault = Fault::none;
};

struct InProcessEvent {
    std::uint16_t code = 0;
    std::uint32_t transactionId = 0;
    std::vector<std::uint32_t> parameters;
};

// A camera core that lives in this process and is reached as if it were on the
// USB bus (for tests and the demo run). The library only holds it; it never
// links the code that implements it.
class SLV_USBCAMERA_API InProcessCamera {
public:
    virtual ~InProcessCamera() = default;
    virtual std::string productName() const = 0;
    // Called on the camera's transfer thread, one request at a time.
    virtual InProcessReply handle(const InProcessRequest& request, const std::vector<std::uint8_t>* dataOut) = 0;
    // Next pending event, if any; polled on the transfer thread.
    virtual std::optional<InProcessEvent> nextEvent() { return std::nullopt; }
};

// Puts a camera on the in-process bus; running browsers report it as added.
SLV_USBCAMERA_API void attachInProcessCamera(std::shared_ptr<InProcessCamera> camera);
// Takes it off again; browsers report it as removed and its link fails.
SLV_USBCAMERA_API void detachInProcessCamera(const std::shared_ptr<InProcessCamera>& camera);

} // namespace platform::usbcamera
