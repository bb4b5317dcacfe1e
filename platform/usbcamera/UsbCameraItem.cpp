#include "platform/usbcamera/UsbCameraItem.h"

namespace platform::usbcamera {

std::optional<CameraImage> UsbCameraItem::thumbnailIfAvailable()
{
    if (!thumbnail_ && !thumbnailAsked_ && !isFolder() && ptpObjectHandle != 0)
        if (auto source = source_.lock()) {
            thumbnailAsked_ = true;
            source->requestThumbnail(shared_from_this());
        }
    return thumbnail_;
}

std::optional<ImageMetadata> UsbCameraItem::metadataIfAvailable()
{
    if (!metadata_ && !metadataAsked_ && uti == kUtiImage && ptpObjectHandle != 0)
        if (auto source = source_.lock()) {
            metadataAsked_ = true;
            source->requestMetadata(shared_from_this());
        }
    return metadata_;
}

} // namespace platform::usbcamera
