#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/usbcamera/InProcessCamera.h"
#include "simulator/core/CameraCore.h"
#include "simulator/core/FaultOptions.h"

namespace sim::usb {

// The adapter answers in the in-process camera records of the USB camera layer.
using Request = platform::usbcamera::InProcessRequest;
using Reply = platform::usbcamera::InProcessReply;
using Event = platform::usbcamera::InProcessEvent;

// The same answer in USB container form (the still-image class layout).
struct ContainerReply {
    Reply::Fault fault = Reply::Fault::none;
    std::vector<std::uint8_t> response; // response container
    bool hasDataIn = false;
    std::vector<std::uint8_t> dataIn; // payload of the data container, without its header
};

// The camera core as a USB camera on the in-process bus of the USB camera
// layer. That layer only holds it through its interface; it never links the
// simulator. Calls may come from any one thread at a time.
class UsbAdapter final : public platform::usbcamera::InProcessCamera {
public:
    explicit UsbAdapter(std::shared_ptr<CameraCore> core, FaultOptions faults = {});

    std::string productName() const override;
    Reply handle(const Request& request, const std::vector<std::uint8_t>* dataOut) override;
    std::optional<Event> nextEvent() override;

    // Container forms: a command container (12 to 32 bytes) in, the response
    // container (and the data-in payload) out; an event container from the queue.
    ContainerReply transact(std::span<const std::uint8_t> command, const std::vector<std::uint8_t>* dataOut);
    std::optional<std::vector<std::uint8_t>> nextEventContainer();

private:
    std::shared_ptr<CameraCore> core_;
    FaultOptions faults_;
    bool stallDone_ = false, malformedDone_ = false, dropDone_ = false;
};

} // namespace sim::usb
