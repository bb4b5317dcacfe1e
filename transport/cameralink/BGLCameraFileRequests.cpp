// Thumbnails, deletion and partial reads of a network camera's catalogued files.

#include <turbojpeg.h>

#include "BGLCameraDevice.h"
#include "ptp/ByteWriter.h"
#include "ptp/PtpContainer.h"

namespace bellgate {

namespace {

constexpr std::uint16_t kDeleteObject = 0x100B;
constexpr std::uint16_t kGetPartialObject = 0x101B;
// A thumbnail larger than this is no thumbnail.
constexpr int kMaxThumbnailSide = 4096;

BGLError thumbnailError()
{
    BGLError e;
    e.code = -3;
    e.userInfo["description"] = "Failed to Create thumbnail image.";
    return e;
}

// Decodes a JPEG into red, green, blue bytes, row after row.
bool decodeJpeg(const Bytes& jpeg, int& width, int& height, Bytes& rgb)
{
    tjhandle decoder = tjInitDecompress();
    if (!decoder)
        return false;
    int subsampling = 0, colorspace = 0;
    bool ok = tjDecompressHeader3(decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width, &height,
                                  &subsampling, &colorspace) == 0 &&
              width > 0 && height > 0 && width <= kMaxThumbnailSide && height <= kMaxThumbnailSide;
    if (ok) {
        rgb.resize(std::size_t(width) * std::size_t(height) * 3);
        ok = tjDecompress2(decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()), rgb.data(), width, 0,
                           height, TJPF_RGB, 0) == 0;
    }
    tjDestroy(decoder);
    return ok;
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
        ptpIpService_->incrementTransactionId();
        ptpIpService_->sendGenericPtp(container, std::nullopt,
                                      [done](std::optional<Bytes>, std::optional<Bytes> data, BGLErrorOpt error) {
                                          done(std::move(data), std::move(error));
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
        int width = 0, height = 0;
        Bytes rgb;
        if (!decodeJpeg(*data, width, height, rgb)) {
            completion(std::nullopt, 0, thumbnailError());
            return;
        }
        auto target = weak.lock();
        const std::size_t size = std::size_t(width) * std::size_t(height) * 4;
        // A later thumbnail of another size gets a buffer of its own size.
        auto buffer = target && target->thumbData && target->thumbData->size() == size
                          ? target->thumbData
                          : std::make_shared<Bytes>(size);
        for (std::size_t p = 0, q = 0; p < rgb.size(); p += 3, q += 4) {
            (*buffer)[q] = 0xFF;
            (*buffer)[q + 1] = rgb[p];
            (*buffer)[q + 2] = rgb[p + 1];
            (*buffer)[q + 3] = rgb[p + 2];
        }
        if (target)
            target->thumbData = buffer;
        // The image shares the buffer, so it stays valid however long it is kept.
        completion(BGLImage{std::uint32_t(width), std::uint32_t(height), buffer}, 0, std::nullopt);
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
    // The service carries one operation at a time: deletions go one after another.
    deleteNext(std::make_shared<BGLItems>(items), 0);
}

void BGLCameraDevice::deleteNext(std::shared_ptr<BGLItems> items, std::size_t index)
{
    if (index >= items->size() || usbDevice())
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
    if (!file || usbDevice())
        return;
    if (offset < 0 || length < 0 || offset > 0xFFFFFFFFll || length > 0xFFFFFFFFll) {
        BGLError e;
        e.userInfo["description"] = "Offset or length beyond 32 bits.";
        if (completion)
            completion(std::nullopt, file, e);
        return;
    }
    sendPassThrough(command(kGetPartialObject, {file->ptpObjectHandle, std::uint32_t(offset), std::uint32_t(length)}),
                    [file, completion](std::optional<Bytes> data, BGLErrorOpt error) {
                        if (completion)
                            completion(std::move(data), file, std::move(error));
                    });
}

} // namespace bellgate
