#pragma once

#include <any>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "BGLPtpIpService.h"
#include "BGLTypes.h"

namespace platform::usbcamera {
class UsbCamera;
}

namespace bellgate {

class BGLDevice;
class BGLCameraItem;
using BGLItems = std::vector<std::shared_ptr<BGLCameraItem>>;
using BGLDictionary = std::map<std::string, std::any>;

// Reports of a device to its user. Every operation has a default that does
// nothing, so a delegate answers only what it needs.
class BGLDeviceDelegate {
public:
    virtual ~BGLDeviceDelegate() = default;
    virtual void didRemoveDevice(BGLDevice&) {}
    virtual void deviceDidOpenSession(BGLDevice&, const BGLErrorOpt&) {}
    virtual void deviceDidCloseSession(BGLDevice&, const BGLErrorOpt&) {}
    virtual void deviceDidBecomeReady(BGLDevice&) {}
    virtual void deviceDidBecomeReadyWithCompleteContentCatalog(BGLDevice&) {}
    virtual void cameraDeviceDidReceivePTPEvent(BGLDevice&, const Bytes&) {}
    virtual void didReceiveOtherEvent(std::uint32_t) {}
    virtual void cameraDeviceDidCompleteSyncClock(BGLDevice&, const BGLErrorOpt&) {}
    // The content catalog and file requests.
    virtual void cameraDeviceDidAddItems(BGLDevice&, const BGLItems&) {}
    virtual void cameraDeviceDidRemoveItems(BGLDevice&, const BGLItems&) {}
    virtual void cameraDeviceDidReceiveThumbnailForItem(BGLDevice&, const std::shared_ptr<BGLCameraItem>&) {}
    virtual void cameraDeviceDidReceiveMetadataForItem(BGLDevice&, const std::shared_ptr<BGLCameraItem>&) {}
    virtual void cameraDeviceDidCompleteDeleteFiles(BGLDevice&, const BGLErrorOpt&) {}
    virtual void cameraDeviceDidBecomeReadyWithError(BGLDevice&, const BGLErrorOpt&) {}
    // A USB read made without a completion of its own.
    virtual void didReadData(BGLDevice&, const std::optional<Bytes>&, const std::shared_ptr<BGLCameraItem>&,
                             const BGLErrorOpt&)
    {
    }
};

class BGLDeviceConnectionDelegate {
public:
    virtual ~BGLDeviceConnectionDelegate() = default;
    virtual void didLostConnection(BGLDevice&) = 0;
};

// The DeviceInfo dataset as the device keeps it (texts keep the terminator,
// as the camera counts it).
struct BGLPtpDeviceInfo {
    std::uint16_t StdVersion = 0;
    std::uint32_t VenderExtID = 0;
    std::uint16_t VenderExtVersion = 0;
    std::string VenderExtDesc;
    std::uint16_t FunctionalMode = 0;
    std::vector<std::uint16_t> listOpcode, listEvent, listDevProp, listCapFormats, listImgFormats;
    std::string Manufacturer, Model, DeviceVersion, SerialNumber;
};

// One camera, reached over USB (a bus camera) or PTP-IP (its own service).
class SLV_BELLGATE_API BGLDevice : public BGLPtpIpServiceDelegate, public std::enable_shared_from_this<BGLDevice> {
public:
    using ErrorCompletion = std::function<void(BGLErrorOpt)>;

    BGLDevice();
    // A network camera; raises "Get Bonjour streams." when the service has no address.
    explicit BGLDevice(std::unique_ptr<BGLPtpIpService> service);
    ~BGLDevice() override;

    bool hasOpenSession() const { return hasOpenSession_; }
    BGLDeviceDelegate* delegate() const { return delegate_; }
    void setDelegate(BGLDeviceDelegate* d) { delegate_ = d; }
    void setConnectionDelegate(BGLDeviceConnectionDelegate* d) { connectionDelegate_ = d; }
    BGLPtpIpService* ptpIpService() const { return ptpIpService_.get(); }
    std::int64_t cameraMode() const { return cameraMode_; }
    void setCameraMode(std::int64_t mode) { cameraMode_ = mode; }
    const std::optional<BGLPtpDeviceInfo>& ptpDeviceInfo() const { return ptpDeviceInfo_; }

    std::string name() const;
    void setName(std::string v);
    std::string guid() const;
    void setGuid(std::string v);
    std::string vid, pid, seq, ver;
    const std::vector<std::string>& capabilities() const { return capabilities_; }
    const char* transportType() const { return transportType_; }
    void setTransportType(const char* type) { transportType_ = type; }
    // Free storage for whoever drives the device; absent until a session
    // opens or it is set.
    std::shared_ptr<BGLDictionary> userData() const;
    void setUserData(std::shared_ptr<BGLDictionary> data);
    std::shared_ptr<platform::usbcamera::UsbCamera> usbDevice() const;
    void setUsbDevice(std::shared_ptr<platform::usbcamera::UsbCamera> camera);
    std::int64_t deviceType = 0;

    bool isPTPUSBType() const { return transportType_ == BGLTransportTypeUSB; }
    bool isPTPIPType() const { return transportType_ == BGLTransportTypeTCPIP; }
    bool isMassStorageType() const { return transportType_ == BGLTransportTypeMassStorage; }
    bool isPTPType() const { return isPTPUSBType() || isPTPIPType(); }
    bool isImageTransferMode() const { return cameraMode_ == 1; }
    bool isCameraControlMode() const { return cameraMode_ == 2; }

    void ptpIpConnection(ErrorCompletion completion);
    void ptpIpConnectionCheck(ErrorCompletion completion);
    static bool checkDeviceData(const Bytes& data);
    // Raises "DeviceInfoException." when the dataset ends early.
    static BGLPtpDeviceInfo constructPtpDeviceInfo(const Bytes& data);
    void closePtpIpStreams();

    void requestOpenSessionWith(std::function<void()> completion);
    void doRequestOpenSession(std::function<void()> completion);
    void requestCloseSessionWith(std::function<void()> completion);
    void removeDevice();

    // When the PTP-IP connection was made or last opened a session: how long
    // it has held since tells a camera that drops at once from one that held.
    std::chrono::steady_clock::time_point steadySince() const { return steadySince_; }

    void didLostConnectedDevice(BGLPtpIpService&) override;
    // The bus reported the USB camera gone.
    void usbDeviceRemoved();

protected:
    void retryGetDeviceInfo(int attempts, int limit, ErrorCompletion completion);
    bool acceptDeviceInfo(const std::optional<Bytes>& data, BGLErrorOpt& error);

    // Set by the link's stream thread, read by the driver's listing.
    std::atomic<bool> hasOpenSession_ = false;
    BGLDeviceDelegate* delegate_ = nullptr;
    BGLDeviceConnectionDelegate* connectionDelegate_ = nullptr;
    std::unique_ptr<BGLPtpIpService> ptpIpService_;
    std::int64_t cameraMode_ = 0;
    std::optional<BGLPtpDeviceInfo> ptpDeviceInfo_;
    mutable std::mutex fieldsMutex_;
    std::string name_;
    std::string guid_;
    std::vector<std::string> capabilities_;
    const char* transportType_ = nullptr;
    std::shared_ptr<BGLDictionary> userData_;
    std::shared_ptr<platform::usbcamera::UsbCamera> usbDevice_;
    std::chrono::steady_clock::time_point steadySince_{};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace bellgate
