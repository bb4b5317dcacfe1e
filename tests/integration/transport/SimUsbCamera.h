#pragma once

#include <memory>

#include "platform/usbcamera/InProcessCamera.h"
#include "simulator/usb/InProcessBridge.h"

namespace transporttest {

// The simulator's camera core on the in-process USB bus.
using SimUsbCamera = sim::usb::InProcessBridge<platform::usbcamera::InProcessCamera, platform::usbcamera::InProcessRequest,
                                               platform::usbcamera::InProcessReply, platform::usbcamera::InProcessEvent>;

inline std::shared_ptr<SimUsbCamera> makeSimUsbCamera(std::shared_ptr<sim::CameraCore> core,
                                                      sim::FaultOptions faults = {})
{
    return std::make_shared<SimUsbCamera>(std::make_shared<sim::usb::UsbAdapter>(std::move(core), faults));
}

} // namespace transporttest
