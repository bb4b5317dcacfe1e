#pragma once

#include "platform/usbcamera/InProcessCamera.h"
#include "simulator/usb/UsbAdapter.h"

namespace transporttest {

// The simulator's camera core on the in-process USB bus.
class SimUsbCamera final : public platform::usbcamera::InProcessCamera {
public:
    explicit SimUsbCamera(std::shared_ptr<sim::CameraCore> core, sim::FaultOptions faults = {})
        : adapter_(std::move(core), faults)
    {
    }
    std::string productName() const override { return adapter_.productName(); }
    platform::usbcamera::InProcessReply handle(const platform::usbcamera::InProcessRequest& request,
                                               const std::vector<std::uint8_t>* dataOut) override
    {
        const sim::usb::Reply r = adapter_.handle({request.code, request.transactionId, request.parameters}, dataOut);
        platform::usbcamera::InProcessReply reply;
        reply.code = r.code;
        reply.parameters = r.parameters;
        reply.hasData = r.hasData;
        reply.data = r.data;
        reply.fault = platform::usbcamera::InProcessReply::Fault(int(r.fault));
        return reply;
    }
    std::optional<platform::usbcamera::InProcessEvent> nextEvent() override
    {
        auto e = adapter_.nextEvent();
        if (!e)
            return std::nullopt;
        return platform::usbcamera::InProcessEvent{e->code, e->transactionId, e->parameters};
    }

private:
    sim::usb::UsbAdapter adapter_;
};

} // namespace transporttest
