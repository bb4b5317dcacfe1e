#pragma once

#include <algorithm>
#include <chrono>
#include <limits>

namespace platform::usbcamera {

// libusb reads a timeout of 0 as "wait forever": every wait we hand it is at
// least 1 ms, and no longer than its unsigned field can say.
inline unsigned libusbTimeoutMs(std::chrono::milliseconds timeout)
{
    constexpr long long kLongest = std::numeric_limits<unsigned>::max();
    return unsigned(std::clamp<long long>(timeout.count(), 1, kLongest));
}

} // namespace platform::usbcamera
