#pragma once

#include <memory>

#include "simulator/usb/UsbAdapter.h"

namespace transporttest {

// The simulator's camera core on the in-process USB bus.
using SimUsbCamera = sim::usb::UsbAdapter;

inline std::shared_ptr<SimUsbCamera> makeSimUsbCamera(std::shared_ptr<sim::CameraCore> core,
                                                      sim::FaultOptions faults = {})
{
    return std::make_shared<SimUsbCamera>(std::move(core), faults);
}

} // namespace transporttest
