#pragma once

#include <memory>

#include "platform/usbcamera/UsbCamera.h"

namespace platform::usbcamera {

// What a bus backend tells the browser. Calls may come on any thread.
class UsbBackendListener {
public:
    virtual ~UsbBackendListener() = default;
    virtual void backendAdded(std::shared_ptr<UsbCamera> camera) = 0;
    virtual void backendRemoved(const std::shared_ptr<UsbCamera>& camera) = 0;
    // The cameras present at start have all been reported (also when the bus could not start).
    virtual void backendEnumerated() = 0;
};

// One source of USB cameras. start() reports what is present, then follows
// arrivals and departures until stop(), which returns only when no call to the
// listener is running or will come.
class UsbBackend {
public:
    virtual ~UsbBackend() = default;
    virtual void start(UsbBackendListener& listener) = 0;
    virtual void stop() = 0;
};

std::unique_ptr<UsbBackend> makeLibusbBackend();
std::unique_ptr<UsbBackend> makeInProcessBackend();

} // namespace platform::usbcamera
