#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "simulator/core/CameraCore.h"
#include "simulator/ptpip/PtpIpResponder.h"

namespace transporttest {

// The simulated camera's PTP-IP link with the tests' I/O timeout of 3 s and
// the faults given; null (and a failure) when the port cannot be had.
inline std::unique_ptr<sim::PtpIpResponder> startResponder(sim::CameraCore& core, const sim::FaultOptions& faults = {})
{
    sim::ResponderOptions options;
    options.ioTimeoutMs = 3000;
    options.faults = faults;
    auto responder = std::make_unique<sim::PtpIpResponder>(core, options);
    std::string error;
    if (!responder->start(error)) {
        ADD_FAILURE() << "the camera's link did not start: " << error;
        return nullptr;
    }
    return responder;
}

} // namespace transporttest
