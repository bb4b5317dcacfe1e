#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "BGLPtpTransport.h"
#include "BGLTypes.h"
#include "platform/usbcamera/UsbCameraCatalog.h"
#include "platform/usbcamera/UsbCameraItem.h"

namespace bellgate {

// Reports of a USB camera's content, on the owner's thread. Every operation has
// a default that does nothing.
class BGLUsbContentDelegate {
public:
    virtual ~BGLUsbContentDelegate() = default;
    virtual void cameraDidAddItems(platform::usbcamera::UsbCamera&, const platform::usbcamera::UsbItems&) {}
    virtual void cameraDidRemoveItems(platform::usbcamera::UsbCamera&, const platform::usbcamera::UsbItems&) {}
    // The catalog is read; an error means it could not be read whole.
    virtual void cameraCatalogComplete(platform::usbcamera::UsbCamera&, const BGLErrorOpt&) {}
    virtual void cameraDidReceiveThumbnail(platform::usbcamera::UsbCamera&,
                                           const std::shared_ptr<platform::usbcamera::UsbCameraItem>&)
    {
    }
    virtual void cameraDidReceiveMetadata(platform::usbcamera::UsbCamera&,
                                          const std::shared_ptr<platform::usbcamera::UsbCameraItem>&)
    {
    }
    virtual void cameraDidCompleteDeleteFiles(platform::usbcamera::UsbCamera&, const BGLErrorOpt&) {}
};

// A USB camera's content (storages, folders, files as the USB layer's items),
// read with the typed PTP operations over the camera's transport and kept
// current from its object and storage events. Answers arrive on the camera's
// executor; everything here runs there.
class SLV_BELLGATE_API BGLUsbContent final : public platform::usbcamera::UsbContentSource,
                                             public std::enable_shared_from_this<BGLUsbContent> {
public:
    using ReadHandler = std::function<void(std::optional<Bytes> data,
                                           const std::shared_ptr<platform::usbcamera::UsbCameraItem>& file,
                                           BGLErrorOpt error)>;
    static constexpr std::size_t kMaxStorages = 255;
    static constexpr std::size_t kMaxObjectsPerStorage = 65535;
    // Enough of a picture file's head to hold its Exif block.
    static constexpr std::uint32_t kMetadataHead = 64 * 1024;

    explicit BGLUsbContent(std::shared_ptr<platform::usbcamera::UsbCamera> camera);

    // Not owned; clear it before it goes.
    void setDelegate(BGLUsbContentDelegate* delegate) { delegate_ = delegate; }
    const platform::usbcamera::UsbItems& contents() const { return catalog_.contents(); }

    // Reads the whole catalog afresh: the delegate hears the items, then the completion.
    void read();
    // Forgets the catalog; answers still on their way are dropped and events ignored.
    void stop();
    // A PTP event container from the camera; object and storage events update
    // the catalog once it has been read, one after another.
    void cameraEvent(const Bytes& event);

    void requestThumbnail(const std::shared_ptr<platform::usbcamera::UsbCameraItem>& file) override;
    void requestMetadata(const std::shared_ptr<platform::usbcamera::UsbCameraItem>& file) override;
    // Deletes the files one after another; the deleted ones are reported
    // removed, then the completion with the first failure.
    void requestDeleteFiles(platform::usbcamera::UsbItems files);
    void requestReadData(const std::shared_ptr<platform::usbcamera::UsbCameraItem>& file, std::uint32_t offset,
                         std::uint32_t length, ReadHandler done);

private:
    using Records = std::vector<platform::usbcamera::ObjectRecord>;
    struct Listing;
    using Step = std::function<void()>;
    // Runs fn only while the content is still the one it was started for.
    template <class Fn>
    auto guarded(Fn fn);
    using Report = void (BGLUsbContentDelegate::*)(platform::usbcamera::UsbCamera&,
                                                   const std::shared_ptr<platform::usbcamera::UsbCameraItem>&);
    template <class Value>
    auto storeAndReport(const std::shared_ptr<platform::usbcamera::UsbCameraItem>& file,
                        std::optional<Value> (*decode)(std::span<const std::uint8_t>),
                        void (platform::usbcamera::UsbCameraItem::*store)(Value), Report report);
    void listStorage(std::uint32_t storageId, std::shared_ptr<Records> records,
                     std::function<void(BGLErrorOpt)> done);
    void describeNext(std::shared_ptr<std::vector<std::uint32_t>> handles, std::size_t index,
                      std::shared_ptr<Records> records, std::function<void(BGLErrorOpt)> done);
    void readNextStorage(std::shared_ptr<Listing> listing);
    void finishRead(std::shared_ptr<Listing> listing, BGLErrorOpt error);
    void nextEvent();
    void added(const platform::usbcamera::UsbItems& items);
    void removed(const platform::usbcamera::UsbItems& items);
    void deleteNext(std::shared_ptr<platform::usbcamera::UsbItems> files, std::size_t index,
                    std::shared_ptr<std::vector<std::uint32_t>> deleted, std::shared_ptr<BGLErrorOpt> first);

    std::shared_ptr<platform::usbcamera::UsbCamera> camera_;
    BGLUsbPtpTransport transport_;
    platform::usbcamera::UsbCameraCatalog catalog_;
    BGLUsbContentDelegate* delegate_ = nullptr;
    std::uint64_t generation_ = 0; // a read or a stop starts a new one
    bool kept_ = false;            // read was asked and not stopped
    bool busy_ = false;            // the reading or an event's update is under way
    std::deque<Bytes> events_;
};

} // namespace bellgate
