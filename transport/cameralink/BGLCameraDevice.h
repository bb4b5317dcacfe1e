#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "BGLCameraItem.h"
#include "BGLDevice.h"
#include "BGLPtpTransport.h"
#include "BGLQueue.h"
#include "BGLUsbContent.h"
#include "platform/usbcamera/UsbCameraItem.h"

namespace bellgate {

// The camera object: sessions, single PTP operations with their data phases,
// the clock and the event relay, over USB when it holds a bus camera and over
// PTP-IP otherwise. With a session opened for it, the content catalog and the
// file requests work on either road, through the same typed operations: a USB
// camera's content is read as the USB layer's items (BGLUsbContent) and
// reported here; a network camera's content is read into this device's items.
class SLV_BELLGATE_API BGLCameraDevice : public BGLDevice, public BGLUsbContentDelegate {
public:
    // (command container as sent, data-in or none, response container or none, error or none);
    // the data-in block is the completion's to take.
    using CommandCompletion = std::function<void(const Bytes&, std::optional<Bytes>&, const std::optional<Bytes>&,
                                                 const BGLErrorOpt&)>;
    // Data-in kept when the caller names no bound of its own.
    static constexpr std::uint64_t kDefaultDataInLimit = BGLCommandInputStream::kMaxDataPhase;

    using BGLDevice::BGLDevice;
    ~BGLCameraDevice() override;

    void requestOpenSession(bool needCameraItem = false);
    void requestCloseSession();
    void requestSendPTPCommand(const Bytes& command, const std::optional<Bytes>& outData,
                               CommandCompletion completion);
    void requestSendPTPCommand(const Bytes& command, const std::optional<Bytes>& outData, double timeoutSeconds,
                               CommandCompletion completion);
    // Keeps at most dataInLimit bytes of the data-in phase; the rest is read and dropped.
    // With a sink the data-in phase goes there instead (the completion then gets none).
    void requestSendPTPCommandWithLimit(const Bytes& command, const std::optional<Bytes>& outData,
                                        std::uint64_t dataInLimit, CommandCompletion completion,
                                        std::shared_ptr<BGLDataSink> sink = nullptr);
    // With waitUntilDone (PTP-IP), holds the device's lock and returns only once
    // the answer has been delivered, the connection was lost or the device went.
    void requestSendPTPCommandEx(const Bytes& command, const std::optional<Bytes>& outData,
                                 CommandCompletion completion, bool waitUntilDone);
    void requestSyncClock();

    bool isSupportedPtpOpCode(std::uint16_t code) const;
    bool isSupportedPtpDevPropCode(std::uint16_t code) const;
    bool isHalvoManufacturer() const;
    std::vector<std::string> getPtpIpCapabilities() const;
    // A USB layer capability text as this library's, or "" for one it does not know.
    static std::string ToBGLCapability(const std::string& usbCapability);
    // The known ones, in their order.
    static std::vector<std::string> ToBGLCapabilities(const std::vector<std::string>& usbCapabilities);
    bool needCameraItem() const { return needCameraItem_; }
    // The USB camera's mount point, given when the device is made and taken anew at readiness.
    const std::string& mountPoint() const { return mountPoint_; }
    void setMountPoint(std::string mountPoint) { mountPoint_ = std::move(mountPoint); }
    std::int64_t keepConnectionStatus() const { return keepConnectionStatus_; }

    void didReceivePTPEvent(const Bytes& packet) override;
    void didReceiveOtherEvent(std::uint32_t code) override;
    void didLostConnectedDevice(BGLPtpIpService& service) override;

    static Bytes clockText(std::time_t now);

    // Content catalog (kept when the session was opened with it).
    using BuildCompletion = std::function<void(std::optional<BGLItems>, int, BGLErrorOpt)>;
    const BGLItems& contents() const { return contents_; }
    bool makeItemCompletion() const { return makeItemCompletion_; }
    std::shared_ptr<BGLCameraFolder> getParentContent(const BGLItems& list, const BGLCameraItem& item) const;
    bool isExistParent(const BGLCameraItem& item) const { return getParentContent(contents_, item) != nullptr; }
    void addContentOfRoot(const std::shared_ptr<BGLCameraItem>& item);
    void addContentOfChild(const std::shared_ptr<BGLCameraItem>& item);
    void removeContentsOfChild(const BGLItems& items);
    static BGLItems getChildContents(BGLItems list, const BGLCameraItem& parent);
    static std::shared_ptr<BGLCameraItem> getContent(const BGLItems& list, std::uint32_t handle);
    static std::shared_ptr<BGLCameraItem> lookupContent(const BGLItems& list, std::uint32_t handle);
    // The first file of the item's storage with the item's parent name, name and type.
    static std::shared_ptr<BGLCameraItem> lookupContent(const BGLItems& list, const BGLCameraItem& item);
    void generateCameraObjects(BuildCompletion completion);
    void didAddItems(const BGLItems& items);
    void didRemoveItems(const BGLItems& items);
    void didBecomeReadyWithCompleteContentCatalog(const BGLItems& items);
    void didAddStorage(std::uint32_t storageId) override;
    void didRemoveStorage(std::uint32_t storageId) override;
    void didAddObject(std::uint32_t handle) override;
    void didRemoveObject(std::uint32_t handle) override;
    void didRemoveDevice();

    // USB content: the camera's items as this device's items.
    using UsbItem = std::shared_ptr<platform::usbcamera::UsbCameraItem>;
    std::shared_ptr<BGLCameraItem> ToBGLCameraItem(const UsbItem& item);
    BGLItems ToBGLCameraItems(const platform::usbcamera::UsbItems& items);
    // The storage of a USB item: its top folder's name read as hexadecimal.
    static std::uint32_t getStorageID(const UsbItem& item);
    void cameraDidAddItems(platform::usbcamera::UsbCamera& camera, const platform::usbcamera::UsbItems& items) override;
    void cameraDidRemoveItems(platform::usbcamera::UsbCamera& camera,
                              const platform::usbcamera::UsbItems& items) override;
    void cameraCatalogComplete(platform::usbcamera::UsbCamera& camera, const BGLErrorOpt& error) override;
    void cameraDidReceiveThumbnail(platform::usbcamera::UsbCamera& camera, const UsbItem& item) override;
    void cameraDidReceiveMetadata(platform::usbcamera::UsbCamera& camera, const UsbItem& item) override;
    void cameraDidCompleteDeleteFiles(platform::usbcamera::UsbCamera& camera, const BGLErrorOpt& error) override;

    // File requests.
    using ThumbnailCompletion = std::function<void(std::optional<BGLImage>, int, BGLErrorOpt)>;
    using ReadCompletion = std::function<void(std::optional<Bytes>, const std::shared_ptr<BGLCameraItem>&, BGLErrorOpt)>;
    void getThumbnail(std::uint32_t handle, const std::shared_ptr<BGLCameraItem>& item, ThumbnailCompletion completion);
    void requestDeleteFiles(const BGLItems& items);
    // Offset and length must fit the 32 bits that GetPartialObject carries; others are refused.
    void requestReadDataFromFile(const std::shared_ptr<BGLCameraItem>& file, std::int64_t offset, std::int64_t length,
                                 ReadCompletion completion);
    void didReceiveThumbnailForItem(const std::shared_ptr<BGLCameraItem>& item);
    void didReceiveMetadataForItem(const std::shared_ptr<BGLCameraItem>& item);
    // The image drawn at a new size, interpolated, in the same pixel layout.
    static BGLImage resizedImageWithSize(const BGLImage& image, std::uint32_t width, std::uint32_t height);

private:
    void doRequestSendPTPCommand(const Bytes& command, const std::optional<Bytes>& outData,
                                 CommandCompletion completion, std::optional<double> timeout, bool wait,
                                 std::uint64_t dataInLimit = kDefaultDataInLimit,
                                 std::shared_ptr<BGLDataSink> sink = nullptr);
    void openUsbSession();
    // What the USB camera says it can do, as this library's texts.
    std::vector<std::string> usbCapabilities() const;
    void keepUserData();
    // The road of this camera's PTP transactions, or none when it has neither.
    std::unique_ptr<BGLPtpTransport> makeTransport();
    bool matches(const BGLCameraItem& a, const BGLCameraItem& b) const;
    struct Build {
        std::shared_ptr<BGLItems> list;
        bool retried = false;
        BuildCompletion completion;
    };
    void buildStep(std::weak_ptr<bool> alive, std::shared_ptr<Build> build, BGLErrorOpt error);
    void listStorage(std::uint32_t storageId, std::shared_ptr<BGLItems> list, std::function<void(BGLErrorOpt)> done);
    void describeObjects(std::shared_ptr<BGLItems> list, std::function<void(BGLErrorOpt)> done);
    void listAddedStorage(std::uint32_t storageId);
    void fetchDeferredObjects();
    void operationDone();
    void deleteNext(std::shared_ptr<BGLItems> items, std::size_t index);
    // Runs one typed operation on the network road, counted as in flight until it answers.
    using OperationDone = std::function<void(std::optional<Bytes>, BGLErrorOpt)>;
    bool runOperation(const std::function<void(BGLPtpTransport&, OperationDone)>& operation, OperationDone done);
    bool isOwnUsbCamera(const platform::usbcamera::UsbCamera& camera) const;
    // Finds the catalog file a USB item stands for (by handle, else by its place
    // and name, converted then), updates it and reports it, or none.
    using UsbFileUpdate = std::function<void(BGLCameraItem& target, const std::shared_ptr<BGLCameraItem>& converted)>;
    using UsbFileReport = void (BGLDeviceDelegate::*)(BGLDevice&, const std::shared_ptr<BGLCameraItem>&);
    void updateUsbCatalogFile(platform::usbcamera::UsbCamera& camera, const UsbItem& item,
                              const UsbFileUpdate& update, UsbFileReport report);
    void deleteUsbFiles(const BGLItems& items);
    void readUsbFile(const std::shared_ptr<BGLCameraItem>& file, std::uint32_t offset, std::uint32_t length,
                     ReadCompletion completion);
    static void applyUsbPictureSize(BGLCameraItem& target, platform::usbcamera::UsbCameraItem& source);
    static BGLErrorOpt usbLinkError(std::optional<platform::usbcamera::LinkError> error);
    // The USB camera's content, made on the first need.
    BGLUsbContent& usbContent();

    BGLItems contents_;
    std::string mountPoint_;
    std::shared_ptr<BGLUsbContent> usbContent_;
    bool makeItemCompletion_ = false;
    std::shared_ptr<BGLQueue<std::uint32_t>> queueGetObjHandle_, queueGetObjInfo_, queueAddStorage_,
        queueRemoveStorage_, queueAddObject_;

    std::recursive_mutex lock_;
    bool needCameraItem_ = false;
    std::int64_t keepConnectionStatus_ = 0;
    std::atomic<bool> connectionLost_ = false;
    int operationsInFlight_ = 0; // PTP-IP pass-through operations awaiting their answer
};

} // namespace bellgate
