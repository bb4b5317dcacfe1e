// The head of a picture file from a camera into its metadata.

#include "platform/usbcamera/CameraImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::usbcamera::readImageMetadata(std::span<const std::uint8_t>(data, size));
    return 0;
}
