#pragma once

#include <functional>
#include <mutex>

#include "BGLCameraItem.h"
#include "BGLDevice.h"
#include "BGLQueue.h"

namespace bellgate {

// The camera object: sessions, single PTP operations with their data phases,
// the clock and the event relay, over USB when it holds a bus camera and over
// PTP-IP otherwise.
class SLV_BELLGATE_API BGLCameraDevice : public BGLDevice {
public:
    // (command container as sent, data-in or none, response container or none, error or none)
    using CommandCompletion = std::function<void(const Bytes&, const std::optional<Bytes>&,
                                                 const std::optional<Bytes>&, const BGLErrorOpt&)>;

    using BGLDevice::BGLDevice;

    void requestOpenSession(bool needCameraItem = false);
    void requestCloseSession();
    void requestSendPTPCommand(const Bytes& command, const std::optional<Bytes>& outData,
                               CommandCompletion completion);
    void requestSendPTPCommand(const Bytes& command, const std::optional<Bytes>& outData, double timeoutSeconds,
                               CommandCompletion completion);
    // With waitUntilDone, returns only once the answer has been delivered (PTP-IP),
    // or the connection was lost, or the response wait has run out.
    void requestSendPTPCommandEx(const Bytes& command, const std::optional<Bytes>& outData,
                                 CommandCompletion completion, bool waitUntilDone);
    void requestSyncClock();

    bool isSupportedPtpOpCode(std::uint16_t code) const;
    bool isSupportedPtpDevPropCode(std::uint16_t code) const;
    bool isHalvoManufacturer() const;
    std::vector<std::string> getPtpIpCapabilities() const;
    bool needCameraItem() const { return needCameraItem_; }
    std::int64_t keepConnectionStatus() const { return keepConnectionStatus_; }

    void didReceivePTPEvent(const Bytes& packet) override;
    void didReceiveOtherEvent(std::uint32_t code) override;
    void didLostConnectedDevice(BGLPtpIpService& service) override;

    static Bytes clockText(std::time_t now);

    // Content catalog (network cameras; kept when the session was opened with it).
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
    void generateCameraObjects(BuildCompletion completion);
    void didAddItems(const BGLItems& items);
    void didRemoveItems(const BGLItems& items);
    void didBecomeReadyWithCompleteContentCatalog(const BGLItems& items);
    void didAddStorage(std::uint32_t storageId) override;
    void didRemoveStorage(std::uint32_t storageId) override;
    void didAddObject(std::uint32_t handle) override;
    void didRemoveObject(std::uint32_t handle) override;
    void didRemoveDevice();

    // File requests (network cameras).
    using ThumbnailCompletion = std::function<void(std::optional<BGLImage>, int, BGLErrorOpt)>;
    using ReadCompletion = std::function<void(std::optional<Bytes>, const std::shared_ptr<BGLCameraItem>&, BGLErrorOpt)>;
    void getThumbnail(std::uint32_t handle, const std::shared_ptr<BGLCameraItem>& item, ThumbnailCompletion completion);
    void requestDeleteFiles(const BGLItems& items);
    // Offset and length must fit the 32 bits that GetPartialObject carries; others are refused.
    void requestReadDataFromFile(const std::shared_ptr<BGLCameraItem>& file, std::int64_t offset, std::int64_t length,
                                 ReadCompletion completion);
    void didReceiveThumbnailForItem(const std::shared_ptr<BGLCameraItem>& item);
    void didReceiveMetadataForItem(const std::shared_ptr<BGLCameraItem>& item);

private:
    void doRequestSendPTPCommand(const Bytes& command, const std::optional<Bytes>& outData,
                                 CommandCompletion completion, std::optional<double> timeout, bool wait);
    void openUsbSession();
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
    void deleteNext(std::shared_ptr<BGLItems> items, std::size_t index);
    bool sendPassThrough(const Bytes& command, std::function<void(std::optional<Bytes>, BGLErrorOpt)> done);

    BGLItems contents_;
    bool makeItemCompletion_ = false;
    std::shared_ptr<BGLQueue<std::uint32_t>> queueGetObjHandle_, queueGetObjInfo_, queueAddStorage_,
        queueRemoveStorage_;

    std::recursive_mutex lock_;
    bool needCameraItem_ = false;
    std::int64_t keepConnectionStatus_ = 0;
    bool connectionLost_ = false;
};

} // namespace bellgate
