#include "platform/usbcamera/UsbCameraItem.h"

#include "platform/usbcamera/UsbCamera.h"

namespace platform::usbcamera {

std::optional<CameraImage> UsbCameraItem::thumbnailIfAvailable()
{
    if (!thumbnail_ && !thumbnailAsked_ && !isFolder() && ptpObjectHandle != 0)
        if (auto owner = camera_.lock()) {
            thumbnailAsked_ = true;
            owner->requestThumbnail(shared_from_this());
        }
    return thumbnail_;
}

std::optional<ImageMetadata> UsbCameraItem::metadataIfAvailable()
{
    if (!metadata_ && !metadataAsked_ && uti == kUtiImage && ptpObjectHandle != 0)
        if (auto owner = camera_.lock()) {
            metadataAsked_ = true;
            owner->requestMetadata(shared_from_this());
        }
    return metadata_;
}

} // namespace platform::usbcamera
