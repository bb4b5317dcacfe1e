// The camera-link reading of a DeviceInfo dataset.

#include "BGLDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const bellgate::Bytes bytes(data, data + size);
    // Input the check refuses still goes on to the parser when it is empty or its first byte is
    // zero.
    if (!bellgate::BGLDevice::checkDeviceData(bytes) && size > 0 && data[0] != 0)
        return 0;
    try {
        bellgate::BGLDevice::constructPtpDeviceInfo(bytes);
    } catch (const bellgate::BGLException&) {
    }
    return 0;
}
