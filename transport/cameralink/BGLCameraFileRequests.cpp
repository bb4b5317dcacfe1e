// Thumbnails, deletion and partial reads of a camera's catalogued files; the
// USB road of each request is in BGLCameraUsbContent.cpp.

#include "BGLCameraDevice.h"
#include "ptp/PtpCodes.h"
#include "ptp/ByteWriter.h"
#include "ptp/PtpContainer.h"

namespace bellgate {

namespace {

constexpr std::uint16_t kDeleteObject = solvane::ptp::op::STC_DeleteObject;
constexpr std::uint16_t kGetPartialObject = solvane::ptp::op::STC_GetPartialObject;

BGLError thumbnailError()
{
    BGLError e;
    e.code = -3;
    e.userInfo["description"] = "Failed to Create thumbnail image.";
    return e;
}

Bytes command(std::uint16_t code, std::vector<std::uint32_t> parameters)
{
    return solvane::ptp::encodeContainer(solvane::ptp::makeCommand(code, 0, std::move(parameters))).value;
}

} // namespace

bool BGLCameraDevice::sendPassThrough(const Bytes& container,
                                      std::function<void(std::optional<Bytes>, BGLErrorOpt)> done)
{
    std::lock_guard lock(lock_);
    try {
        if (!ptpIpService_)
            throw BGLException("PtpIpException", "No PTP-IP service.");
        keepConnectionStatus_ = 0;
        ++operationsInFlight_;
        std::weak_ptr<bool> alive = alive_;
        BGLPtpIpTransport(*ptpIpService_)
            .transact(container, std::nullopt, {}, [this, alive, done](BGLPtpTransport::Answer& answer) {
                done(std::move(answer.dataIn), std::move(answer.error));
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
    if (!ptpIpService_ || handle == 0)
        return;
    std::weak_ptr<BGLCameraItem> weak = item;
    ptpIpService_->getThumbnail(handle, [weak, completion](std::optional<Bytes> data, BGLErrorOpt error) {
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
    sendPassThrough(command(kDeleteObject, {item->ptpObjectHandle}),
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
    sendPassThrough(command(kGetPartialObject, {file->ptpObjectHandle, std::uint32_t(offset), std::uint32_t(length)}),
                    [file, completion](std::optional<Bytes> data, BGLErrorOpt error) {
                        if (completion)
                            completion(std::move(data), file, std::move(error));
                    });
}

} // namespace bellgate
