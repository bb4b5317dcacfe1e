// Thumbnails, deletion and partial reads of a camera's catalogued files; the
// USB road of each request is in BGLCameraUsbContent.cpp.

#include "BGLCameraDevice.h"
#include "BGLPtpOperations.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

BGLImage BGLCameraDevice::resizedImageWithSize(const BGLImage& image, std::uint32_t width, std::uint32_t height)
{
    BGLImage out;
    const std::size_t sourceBytes = std::size_t(image.width) * image.height * 4;
    if (width == 0 || height == 0 || !image.pixels || image.width == 0 || image.height == 0 ||
        image.pixels->size() < sourceBytes)
        return out;
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    const std::vector<std::uint8_t>& from = *image.pixels;
    // Bilinear: each new pixel's centre mapped back onto the source grid.
    const auto place = [](std::uint32_t at, std::uint32_t to, std::uint32_t fromSize) {
        const double x = (at + 0.5) * fromSize / to - 0.5;
        const double clamped = std::clamp(x, 0.0, double(fromSize - 1));
        const auto low = std::uint32_t(clamped);
        return std::pair{low, clamped - low};
    };
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto [y0, fy] = place(y, height, image.height);
        const std::uint32_t y1 = std::min(y0 + 1, image.height - 1);
        for (std::uint32_t x = 0; x < width; ++x) {
            const auto [x0, fx] = place(x, width, image.width);
            const std::uint32_t x1 = std::min(x0 + 1, image.width - 1);
            const auto at = [&](std::uint32_t px, std::uint32_t py, int c) {
                return double(from[(std::size_t(py) * image.width + px) * 4 + c]);
            };
            for (int c = 0; c < 4; ++c) {
                const double top = at(x0, y0, c) * (1 - fx) + at(x1, y0, c) * fx;
                const double bottom = at(x0, y1, c) * (1 - fx) + at(x1, y1, c) * fx;
                pixels[(std::size_t(y) * width + x) * 4 + c] = std::uint8_t(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    }
    out.width = width;
    out.height = height;
    out.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(pixels));
    return out;
}

} // namespace bellgate

