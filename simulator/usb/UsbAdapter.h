#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "simulator/core/CameraCore.h"
#include "simulator/core/FaultOptions.h"

namespace sim::usb {

struct Request {
    std::uint16_t code = 0;
    std::uint32_t transactionId = 0;
    std::vector<std::uint32_t> parameters;
};

// What the camera does with a request. A fault stands for a broken pipe instead of an answer.
struct Reply {
    enum class Fault { none, stall, disconnect, silence };
    std::uint16_t code = 0x2001;
    std::vector<std::uint32_t> parameters;
    bool hasData = false;
    std::vector<std::uint8_t> data;
    Fault fault = Fault::none;
};

struct Event {
    std::uint16_t code = 0;
    std::uint32_t transactionId = 0;
    std::vector<std::uint32_t> parameters;
};

// The same answer in USB container form (the still-image class layout).
struct ContainerReply {
    Reply::Fault fault = Reply::Fault::none;
    std::vector<std::uint8_t> response; // response container
    bool hasDataIn = false;
    std::vector<std::uint8_t> dataIn; // payload of the data container, without its header
};

// The camera core as a USB camera for the in-process backend of the USB
// camera layer. The backend only holds an object of this shape; it never
// links the simulator. Calls may come from any one thread at a time.
class UsbAdapter {
public:
    explicit UsbAdapter(std::shared_ptr<CameraCore> core, FaultOptions faults = {});

    std::string productName() const;
    Reply handle(const Request& request, const std::vector<std::uint8_t>* dataOut);
    std::optional<Event> nextEvent();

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
