#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/usbcamera/UsbCameraExport.h"

namespace platform::usbcamera {

// A decoded picture: width x height pixels of 4 bytes each, alpha (always 0xFF),
// red, green, blue, rows without padding. The pixels are shared, never changed.
struct CameraImage {
    std::uint32_t width = 0, height = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> pixels;
};

// What a picture file's own header says of it. Absent entries were not there.
struct ImageMetadata {
    std::optional<std::uint32_t> pixelWidth, pixelHeight;
    std::optional<std::string> model; // the camera model the file names
};

// Decodes a JPEG thumbnail; none when it is no JPEG or larger than a thumbnail may be.
SLV_USBCAMERA_API std::optional<CameraImage> decodeJpegImage(std::span<const std::uint8_t> jpeg);

// Reads the picture size and the camera model from the start of a JPEG file
// (Exif, else the frame header); none when the bytes are no JPEG. Never reads
// past the bytes given.
SLV_USBCAMERA_API std::optional<ImageMetadata> readImageMetadata(std::span<const std::uint8_t> head);

} // namespace platform::usbcamera
