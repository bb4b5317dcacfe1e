// Thumbnails, deletion and partial reads of a camera's catalogued files; the
// USB road of each request is in BGLCameraUsbContent.cpp.

#include "BGLCameraDevice.h"
#include "BGLPtpOperations.h"

namespace bellgate {

namespace {

BGLError thumbnailError()
{
    BGLError e;
    e.code = -3;
    e.userInfo["description"] = "Failed to Create thumbnail image.";
    return e;
}

} // namespace

bool BGLCameraDevice::runOperation(const std::function<void(BGLPtpTransport&, OperationDone)>& operation,
                                   OperationDone done)
{
    std::lock_guard lock(lock_);
    try {
        const auto transport = ptpIpService_ ? makeTransport() : nullptr;
        if (!transport)
            throw BGLException("PtpIpException", "No PTP-IP service.");
        keepConnectionStatus_ = 0;
        ++operationsInFlight_;
        std::weak_ptr<bool> alive = alive_;
        operation(*transport, [this, alive, done](std::optional<Bytes> data, BGLErrorOpt error) {
            done(std::move(data), std::move(error));
            if (alive.lock())
                operationDone();
        });
        return true;
    } catch (const BGLException&) {
        removeDevice();
        return false;
    }
}

void BGLCameraDevice::getThumbnail(std::uint32_t handle, const std::shared_ptr<BGLCameraItem>& item,
                                   ThumbnailCompletion completion)
{
    const auto transport = handle != 0 ? makeTransport() : nullptr;
    if (!transport)
        return;
    std::weak_ptr<BGLCameraItem> weak = item;
    bglptp::getThumb(*transport, handle, [weak, completion](std::optional<Bytes> data, BGLErrorOpt error) {
        if (error || !data) {
            completion(std::nullopt, 0, error);
            return;
        }
        auto image = platform::usbcamera::decodeJpegImage(*data);
        if (!image) {
            completion(std::nullopt, 0, thumbnailError());
            return;
        }
        // The image shares its pixels with the item, so it stays valid however long it is kept.
        if (auto target = weak.lock())
            target->thumbData = image->pixels;
        completion(std::move(image), 0, std::nullopt);
    });
}

void BGLCameraDevice::didReceiveThumbnailForItem(const std::shared_ptr<BGLCameraItem>& item)
{
    if (!needCameraItem_)
        return;
    std::shared_ptr<BGLCameraItem> target = item;
    if (item->ptpObjectHandle != 0) {
        target = lookupContent(contents_, item->ptpObjectHandle);
        if (target && target != item)
            target->setThumbnailIfAvailable(item->thumbnailIfAvailable());
    }
    if (delegate_)
        delegate_->cameraDeviceDidReceiveThumbnailForItem(*this, target);
}

void BGLCameraDevice::didReceiveMetadataForItem(const std::shared_ptr<BGLCameraItem>& item)
{
    if (needCameraItem_ && delegate_)
        delegate_->cameraDeviceDidReceiveMetadataForItem(*this, item);
}

void BGLCameraDevice::requestDeleteFiles(const BGLItems& items)
{
    if (usbDevice()) {
        deleteUsbFiles(items);
        return;
    }
    // The service carries one operation at a time: deletions go one after another.
    deleteNext(std::make_shared<BGLItems>(items), 0);
}

void BGLCameraDevice::deleteNext(std::shared_ptr<BGLItems> items, std::size_t index)
{
    if (index >= items->size())
        return;
    auto item = (*items)[index];
    std::weak_ptr<bool> alive = alive_;
    const std::uint32_t handle = item->ptpObjectHandle;
    runOperation([handle](BGLPtpTransport& t, OperationDone d) { bglptp::deleteObject(t, handle, std::move(d)); },
                 [this, alive, items, index, item](std::optional<Bytes>, BGLErrorOpt error) {
                     if (!alive.lock())
                         return;
                     if (delegate_)
                         delegate_->cameraDeviceDidCompleteDeleteFiles(*this, error);
                     if (!error)
                         didRemoveItems({item});
                     if (alive.lock())
                         deleteNext(items, index + 1);
                 });
}

void BGLCameraDevice::requestReadDataFromFile(const std::shared_ptr<BGLCameraItem>& file, std::int64_t offset,
                                              std::int64_t length, ReadCompletion completion)
{
    if (!file)
        return;
    const bool usb = usbDevice() != nullptr;
    // Both roads carry 32-bit offsets and lengths; a USB read needs the camera's own item.
    const char* refusal = offset < 0 || length < 0 || offset > 0xFFFFFFFFll || length > 0xFFFFFFFFll
                              ? "Offset or length beyond 32 bits."
                              : (usb && !file->usbCameraItem ? "The item is not on this camera." : nullptr);
    if (refusal) {
        BGLError e;
        e.userInfo["description"] = refusal;
        if (completion)
            completion(std::nullopt, file, e);
        return;
    }
    if (usb) {
        readUsbFile(file, std::uint32_t(offset), std::uint32_t(length), std::move(completion));
        return;
    }
    const std::uint32_t handle = file->ptpObjectHandle;
    runOperation(
        [handle, offset, length](BGLPtpTransport& t, OperationDone d) {
            bglptp::getPartialObject(t, handle, std::uint32_t(offset), std::uint32_t(length), std::move(d));
        },
        [file, completion](std::optional<Bytes> data, BGLErrorOpt error) {
            if (completion)
                completion(std::move(data), file, std::move(error));
        });
}

} // namespace bellgate
