#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "BGLBonjourBrowser.h"
#include "BGLCameraDevice.h"
#include "platform/usbcamera/UsbCameraBrowser.h"

namespace platform::plist {
class Value;
}

namespace bellgate {

class BGLDeviceBrowser;

// The camera GUIDs of the wireless utility's pairing store, or none when the
// store is not a dictionary.
SLV_BELLGATE_API std::optional<std::vector<std::string>> pairedIdentifiersIn(const platform::plist::Value& store);

class BGLDeviceBrowserDelegate {
public:
    virtual ~BGLDeviceBrowserDelegate() = default;
    virtual void deviceBrowserDidAddDevice(BGLDeviceBrowser&, const std::shared_ptr<BGLDevice>&, bool moreComing) = 0;
    virtual void deviceBrowserDidRemoveDevice(BGLDeviceBrowser&, const std::shared_ptr<BGLDevice>&,
                                              bool moreGoing) = 0;
    virtual void deviceBrowserDidDetectImageTransferDevice(BGLDeviceBrowser&, const std::shared_ptr<BGLDevice>&,
                                                           bool) {}
    virtual void deviceBrowserDidDetectPairingDevice(BGLDeviceBrowser&, const std::shared_ptr<BGLDevice>&, bool) {}
    virtual void deviceBrowserDidEnumerateLocalDevices(BGLDeviceBrowser&) {}
    virtual void deviceBrowserDidLoseDevices(BGLDeviceBrowser&, const std::shared_ptr<BGLDevice>&) {}
    virtual void deviceBrowserDidDetectErrorMode(BGLDeviceBrowser&, std::int64_t, const std::shared_ptr<BGLDevice>&) {}
};

// One list of cameras, USB and network alike. Reports run on the run loop of
// the thread that started the browser.
class SLV_BELLGATE_API BGLDeviceBrowser : public BGLBonjourBrowserDelegate,
                                          public BGLDeviceConnectionDelegate,
                                          public platform::usbcamera::UsbCameraBrowserDelegate {
public:
    static constexpr std::uint64_t kBrowseUsb = 0x100;
    static constexpr std::uint64_t kBrowseNetwork = 0x400;

    BGLDeviceBrowser();
    ~BGLDeviceBrowser() override;

    void setDelegate(BGLDeviceBrowserDelegate* d) { delegate_ = d; }
    void setBrowsedDeviceTypeMask(std::uint64_t mask) { browsedDeviceTypeMask_ = mask; }
    std::uint64_t browsedDeviceTypeMask() const { return browsedDeviceTypeMask_; }
    std::vector<std::shared_ptr<BGLDevice>> devices() const;
    // Called on the browsing thread when the network cameras told of have all
    // been admitted or given up on; set before start.
    void setOnNetworkCamerasSettled(std::function<void()> f) { settling_->onSettled = std::move(f); }

    void start();
    void stop();
    void closeNetworkConnection();
    std::optional<std::string> getGuid() const;
    // True when the wireless utility's pairing store lists the identifier.
    static bool isPaired(const std::string& guid);

    void appendDevicesList(const std::shared_ptr<BGLDevice>& device);
    std::shared_ptr<BGLDevice> removeFromDevicesWith(const BGLDevice* device);

    // Network side.
    void bonjourBrowserDidRemoveDevice(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>&) override;
    void bonjourBrowserDidDetectCamera(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>&) override;
    void bonjourBrowserDidDetectImageTransferCamera(BGLBonjourBrowser&,
                                                    const std::shared_ptr<BGLCameraDevice>&) override;
    void bonjourBrowserDidDetectPairingCamera(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>&) override;
    void bonjourBrowserDidDetectErrorMode(BGLBonjourBrowser&, std::int64_t,
                                          const std::shared_ptr<BGLCameraDevice>&) override;
    void bonjourBrowserDidLosePairingCamera(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>&) override;
    void didLostConnection(BGLDevice& device) override;

    // USB side.
    void usbCameraAdded(const std::shared_ptr<platform::usbcamera::UsbCamera>& camera, bool moreComing) override;
    void usbCameraRemoved(const std::shared_ptr<platform::usbcamera::UsbCamera>& camera, bool moreGoing) override;
    void usbCamerasEnumerated() override;

private:
    void connectNetworkCamera(const std::shared_ptr<BGLCameraDevice>& device, bool imageTransfer);
    // Tries the device's service again after its pause (1 s growing to 10 s).
    void reconnectLater(const BGLDevice& device);
    void afterSettle(std::function<void()> task);

    BGLDeviceBrowserDelegate* delegate_ = nullptr;
    std::uint64_t browsedDeviceTypeMask_ = 0;
    mutable std::mutex devicesMutex_;
    std::vector<std::shared_ptr<BGLDevice>> devices_;
    std::map<std::weak_ptr<platform::dnssd::Service>, std::chrono::milliseconds, std::owner_less<>> reconnectPauses_;
    std::shared_ptr<BGLSettlingCameras> settling_ = std::make_shared<BGLSettlingCameras>();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace bellgate
