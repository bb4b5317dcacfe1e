// The driver's readers of camera answers: DeviceInfo, vendor codes, vendor events, containers.

#include "DeviceInfo.h"
#include "PTPContainers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const hvdriver::Bytes bytes(data, data + size);
    hvdriver::DeviceInfo::deviceInfoWithData(bytes);
    hvdriver::readVendorCodes(bytes);
    hvdriver::HalvoEvent::eventsWithBytes(&bytes);
    hvdriver::PTPOperationResponse::initWithData(bytes);
    hvdriver::PTPEvent::initWithData(bytes);
    return 0;
}
