// The USB road of the content catalog and the file requests: the camera's
// content is read as the USB layer's items (BGLUsbContent); its reports are
// turned into this device's items and applied to the shared catalog.

#include <cctype>
#include <string_view>

#include "BGLCameraDevice.h"
#include "platform/runloop/RunLoop.h"
#include "platform/usbcamera/UsbCamera.h"

namespace bellgate {

namespace usb = platform::usbcamera;

// Compares addresses, so it is false while no USB camera is set. The handlers below use it to
// decide whether the delegate hears of a report.
bool BGLCameraDevice::isOwnUsbCamera(const usb::UsbCamera& camera) const
{
    return usbDevice().get() == &camera;
}

// Climbs to the topmost folder and reads its name as hexadecimal, with or without 0x in front.
// "0x1F" loses its prefix, then gives 1, then 1 << 4 | 15 = 31. Reading stops at the first other
// character or after eight digits, which just fill the 32 bits; a name with no leading digit gives
// 0.
std::uint32_t BGLCameraDevice::getStorageID(const UsbItem& item)
{
    if (!item)
        return 0;
    auto top = item;
    while (auto parent = top->parentFolder())
        top = parent;
    std::string_view text = top->name;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    std::uint32_t id = 0;
    for (std::size_t i = 0; i < text.size() && i < 8 && std::isxdigit(static_cast<unsigned char>(text[i])); ++i)
        id = id << 4 | std::uint32_t(std::isdigit(static_cast<unsigned char>(text[i]))
                                          ? text[i] - '0'
                                          : std::tolower(static_cast<unsigned char>(text[i])) - 'a' + 10);
    return id;
}

// Width and height fall back separately: metadata with a width alone still takes the height from
// the source. A missing model leaves the target's model as it was.
void BGLCameraDevice::applyUsbPictureSize(BGLCameraItem& target, usb::UsbCameraItem& source)
{
    const auto metadata = source.metadataIfAvailable();
    target.width = metadata ? metadata->pixelWidth.value_or(source.width) : source.width;
    target.height = metadata ? metadata->pixelHeight.value_or(source.height) : source.height;
    if (metadata && metadata->model)
        target.model = *metadata->model;
}

// Makes a new item on each call, not the catalog's own entry, which is why updates look that entry
// up. The device must be owned by a shared_ptr, or shared_from_this throws.
std::shared_ptr<BGLCameraItem> BGLCameraDevice::ToBGLCameraItem(const UsbItem& item)
{
    if (!item)
        return nullptr;
    std::shared_ptr<BGLCameraItem> out;
    if (item->isFolder()) {
        out = std::make_shared<BGLCameraFolder>();
    } else {
        auto file = std::make_shared<BGLCameraFile>();
        file->fileSize = item->fileSize;
        file->locked = item->locked;
        out = file;
    }
    // The parent is a copy with name, UTI and dates only; its handle is kept on the child as
    // ptpParentHandle. The child has to hold the copy strongly, as nothing else does once this
    // block ends.
    if (auto parent = item->parentFolder()) {
        auto copy = std::make_shared<BGLCameraFolder>();
        copy->name = parent->name;
        copy->UTI = parent->uti;
        copy->creationDate = parent->creationDate;
        copy->modificationDate = parent->modificationDate;
        out->holdParentFolder(std::move(copy));
        out->ptpParentHandle = parent->ptpObjectHandle;
    }
    out->device = std::static_pointer_cast<BGLCameraDevice>(shared_from_this());
    out->name = item->name;
    // A raw extension makes the file an image whatever the USB layer calls it. This has to precede
    // the isImageFile test below, which decides whether the picture size is read.
    out->UTI = BGLCameraItem::hasRawExtension(item->name) ? std::string("public.image") : item->uti;
    out->creationDate = item->creationDate;
    out->modificationDate = item->modificationDate;
    out->ptpObjectHandle = item->ptpObjectHandle;
    out->usbCameraItem = item;
    out->storageID = getStorageID(item);
    out->keywords = std::string();
    if (out->isImageFile() || out->isMovieFile())
        applyUsbPictureSize(*out, *item);
    return out;
}

// Null entries are left out, so a result shorter than the input shows that one was dropped. With
// equal sizes, index i means the same object in both lists.
BGLItems BGLCameraDevice::ToBGLCameraItems(const usb::UsbItems& items)
{
    BGLItems out;
    for (const auto& item : items)
        if (auto converted = ToBGLCameraItem(item))
            out.push_back(std::move(converted));
    return out;
}

void BGLCameraDevice::cameraDidAddItems(usb::UsbCamera& camera, const usb::UsbItems& items)
{
    if (!needCameraItem_)
        return;
    std::lock_guard lock(lock_);
    const BGLItems converted = ToBGLCameraItems(items);
    // One null entry drops the whole batch. The loop below relies on equal sizes when it pairs
    // converted[i] with items[i].
    if (converted.size() < items.size())
        return;
    for (std::size_t i = 0; i < converted.size(); ++i) {
        const auto& item = converted[i];
        if (item->isRoot()) {
            addContentOfRoot(item);
            continue;
        }
        // A file whose folder is missing brings the folder, and its folder, along.
        if (item->isFile() && !isExistParent(*item)) {
            const auto usbParent = items[i]->parentFolder();
            if (auto parent = ToBGLCameraItem(usbParent)) {
                // Folders go in from the top down: grandparent, parent, then the file. No level
                // above the grandparent is filled in here.
                if (!isExistParent(*parent))
                    if (auto grandParent = ToBGLCameraItem(usbParent->parentFolder()))
                        addContentOfChild(grandParent);
                addContentOfChild(parent);
            }
        }
        addContentOfChild(item);
    }
    // The report lists the items the camera named, not the folders brought along for them. The
    // delegate runs while lock_ is still held.
    if (isOwnUsbCamera(camera) && delegate_)
        delegate_->cameraDeviceDidAddItems(*this, converted);
}

void BGLCameraDevice::cameraDidRemoveItems(usb::UsbCamera&, const usb::UsbItems& items)
{
    if (!needCameraItem_)
        return;
    std::lock_guard lock(lock_);
    BGLItems converted = ToBGLCameraItems(items);
    if (converted.size() < items.size())
        return;
    // The items are converted now but leave the catalog only after the delay, so they are still in
    // it when this returns. The task runs after lock_ is released, and does nothing if the device
    // has been destroyed by then.
    std::weak_ptr<bool> alive = alive_;
    platform::RunLoop::current().postAfter(bglSettings().usbRemovalDelay, [this, alive, converted] {
        if (alive.lock())
            didRemoveItems(converted);
    });
}

void BGLCameraDevice::cameraCatalogComplete(usb::UsbCamera& camera, const BGLErrorOpt& error)
{
    // An error stops the device from becoming ready only when the catalog is wanted. With
    // needCameraItem_ false it is ignored and readiness is reported as usual.
    if (error && needCameraItem_) {
        if (isOwnUsbCamera(camera) && delegate_)
            delegate_->cameraDeviceDidBecomeReadyWithError(*this, error);
        return;
    }
    // Readiness takes what the camera can do and its mount point anew, whichever camera it is told for.
    capabilities_ = usbCapabilities();
    keepUserData();
    if (const auto own = usbDevice())
        mountPoint_ = own->mountPoint();
    if (!isOwnUsbCamera(camera) || !delegate_)
        return;
    std::weak_ptr<bool> alive = alive_;
    delegate_->deviceDidBecomeReadyWithCompleteContentCatalog(*this);
    if (delegate_ && alive.lock())
        delegate_->deviceDidBecomeReady(*this);
}

// Finds the catalog entry for a USB item and lets update change it under lock_. A PTP camera's
// item with a handle is looked up by that handle, and converted then stays null; other items are
// converted first and matched by the result. So update must cope with a null converted.
void BGLCameraDevice::updateUsbCatalogFile(usb::UsbCamera& camera, const UsbItem& item, const UsbFileUpdate& update,
                                           UsbFileReport report)
{
    if (!needCameraItem_)
        return;
    std::lock_guard lock(lock_);
    std::shared_ptr<BGLCameraItem> converted, target;
    if (isPTPType() && item->ptpObjectHandle != 0)
        target = lookupContent(contents_, item->ptpObjectHandle);
    else if ((converted = ToBGLCameraItem(item)))
        target = lookupContent(contents_, *converted);
    if (target)
        update(*target, converted);
    // The delegate is told even when the catalog has no such entry; it then receives a null item.
    if (isOwnUsbCamera(camera) && delegate_)
        (delegate_->*report)(*this, target);
}

void BGLCameraDevice::cameraDidReceiveThumbnail(usb::UsbCamera& camera, const UsbItem& item)
{
    updateUsbCatalogFile(
        camera, item,
        [&item](BGLCameraItem& target, const std::shared_ptr<BGLCameraItem>&) {
            const auto thumbnail = item->thumbnailIfAvailable();
            // An absent picture clears the one held, while thumbWidth and thumbHeight keep their
            // last values.
            target.setThumbnailIfAvailable(thumbnail);
            if (thumbnail) {
                target.thumbWidth = thumbnail->width;
                target.thumbHeight = thumbnail->height;
            }
        },
        &BGLDeviceDelegate::cameraDeviceDidReceiveThumbnailForItem);
}

void BGLCameraDevice::cameraDidReceiveMetadata(usb::UsbCamera& camera, const UsbItem& item)
{
    updateUsbCatalogFile(
        camera, item,
        [&item](BGLCameraItem& target, const std::shared_ptr<BGLCameraItem>& converted) {
            // Found by handle, the entry has no converted item to copy from, so the size is read
            // from the USB item. Otherwise the conversion has already read it.
            if (!converted) {
                applyUsbPictureSize(target, *item);
                return;
            }
            target.width = converted->width;
            target.height = converted->height;
            target.model = converted->model;
        },
        &BGLDeviceDelegate::cameraDeviceDidReceiveMetadataForItem);
}

void BGLCameraDevice::cameraDidCompleteDeleteFiles(usb::UsbCamera& camera, const BGLErrorOpt& error)
{
    if (isOwnUsbCamera(camera) && delegate_)
        delegate_->cameraDeviceDidCompleteDeleteFiles(*this, error);
}

// Builds both lists before anything is sent, so one unsuitable item stops the whole request and
// not just its own deletion.
void BGLCameraDevice::deleteUsbFiles(const BGLItems& items)
{
    usb::UsbItems files, dataFiles;
    for (const auto& item : items) {
        // An item that is none of this camera's cannot be deleted here; nothing is sent.
        if (!item || !item->usbCameraItem) {
            BGLError error;
            error.userInfo["description"] = "The item is not on this camera.";
            if (delegate_)
                delegate_->cameraDeviceDidCompleteDeleteFiles(*this, error);
            return;
        }
        // A data file goes on both lists: it is sent for deletion with the rest, then taken out by
        // the same delayed path as a removal the camera reports.
        files.push_back(item->usbCameraItem);
        if (item->isDataFile())
            dataFiles.push_back(item->usbCameraItem);
    }
    usbContent().requestDeleteFiles(files);
    // Data files leave the catalog whatever the camera reports.
    if (!dataFiles.empty())
        cameraDidRemoveItems(*usbDevice(), dataFiles);
}

// The answer goes to completion if there is one, otherwise to the delegate, never to both. A
// caller cannot count on an answer: none comes once the device is gone or while needCameraItem_ is
// false.
void BGLCameraDevice::readUsbFile(const std::shared_ptr<BGLCameraItem>& file, std::uint32_t offset,
                                  std::uint32_t length, ReadCompletion completion)
{
    std::weak_ptr<bool> alive = alive_;
    usbContent().requestReadData(
        file->usbCameraItem, offset, length,
        [this, alive, completion](std::optional<Bytes> data, const UsbItem& usbFile, BGLErrorOpt e) {
            // Without the catalog the answer has no item to go with.
            if (!alive.lock() || !needCameraItem_)
                return;
            // Taken when the answer arrives, not during the request. It stays held while
            // completion or the delegate runs, so long work there holds up the catalog.
            std::lock_guard lock(lock_);
            const auto converted = ToBGLCameraItem(usbFile);
            if (completion)
                completion(std::move(data), converted, e);
            else if (delegate_)
                delegate_->didReadData(*this, data, converted, e);
        });
}

} // namespace bellgate
