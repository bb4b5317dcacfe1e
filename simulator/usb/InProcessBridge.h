#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulator/usb/UsbAdapter.h"

namespace sim::usb {

// Puts the adapter behind an in-process camera interface of the USB camera
// layer without the simulator naming that layer: `Base` is the interface with
// productName(), handle(request, dataOut) and nextEvent(); `Request`, `Reply`
// and `Event` are its records, with the fields of this adapter's records and a
// fault enumeration in the same order (none, stall, disconnect, silence).
// Code that links both (a test, the demo run) instantiates it.
template <class Base, class Request, class Reply, class Event>
class InProcessBridge final : public Base {
public:
    explicit InProcessBridge(std::shared_ptr<UsbAdapter> adapter) : adapter_(std::move(adapter)) {}

    std::string productName() const override { return adapter_->productName(); }

    Reply handle(const Request& request, const std::vector<std::uint8_t>* dataOut) override
    {
        const usb::Reply r = adapter_->handle({request.code, request.transactionId, request.parameters}, dataOut);
        Reply out;
        out.code = r.code;
        out.parameters = r.parameters;
        out.hasData = r.hasData;
        out.data = r.data;
        out.fault = static_cast<decltype(out.fault)>(r.fault);
        return out;
    }

    std::optional<Event> nextEvent() override
    {
        const std::optional<usb::Event> e = adapter_->nextEvent();
        if (!e)
            return std::nullopt;
        Event out;
        out.code = e->code;
        out.transactionId = e->transactionId;
        out.parameters = e->parameters;
        return out;
    }

private:
    std::shared_ptr<UsbAdapter> adapter_;
};

} // namespace sim::usb
