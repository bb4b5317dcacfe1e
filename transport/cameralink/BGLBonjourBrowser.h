#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BGLCameraDevice.h"
#include "platform/dnssd/ServiceBrowser.h"

namespace bellgate {

class BGLBonjourBrowser;

class BGLBonjourBrowserDelegate {
public:
    virtual ~BGLBonjourBrowserDelegate() = default;
    virtual void bonjourBrowserDidRemoveDevice(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>&) = 0;
    virtual void bonjourBrowserDidDetectCamera(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>&) {}
    virtual void bonjourBrowserDidDetectImageTransferCamera(BGLBonjourBrowser&,
                                                            const std::shared_ptr<BGLCameraDevice>&) {}
    virtual void bonjourBrowserDidDetectPairingCamera(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>&) {}
    virtual void bonjourBrowserDidDetectErrorMode(BGLBonjourBrowser&, std::int64_t,
                                                  const std::shared_ptr<BGLCameraDevice>&) {}
    virtual void bonjourBrowserDidLosePairingCamera(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>&) {}
};

// Identity of the last TXT record read, shared by the process; touched on the
// browsing thread only.
SLV_BELLGATE_API extern std::optional<std::string> previousGuid;
SLV_BELLGATE_API extern std::optional<std::string> mVid;
SLV_BELLGATE_API extern std::optional<std::string> mPid;
SLV_BELLGATE_API extern std::optional<std::string> mSeq;
SLV_BELLGATE_API extern std::optional<std::string> mVer;

// Finds PTP-IP cameras announced as "_ptp._tcp." in "local.", resolves them,
// reads their TXT record and reports each camera by its mode.
class SLV_BELLGATE_API BGLBonjourBrowser : public platform::dnssd::ServiceBrowserDelegate {
public:
    using ServicePtr = std::shared_ptr<platform::dnssd::Service>;

    BGLBonjourBrowser();
    ~BGLBonjourBrowser() override;

    void startBrowsing();
    void stopBrowsingWithStatus(const std::string& status);
    void closePtpIpStreams();
    void clearPreviousGuid() { previousGuid.reset(); }
    std::optional<std::string> getGuid() const { return previousGuid; }

    void setDelegate(BGLBonjourBrowserDelegate* d) { delegate_ = d; }
    std::shared_ptr<BGLCameraDevice> device() const { return device_; }
    const std::vector<std::shared_ptr<BGLCameraDevice>>& detectedDevices() const { return detectedDevices_; }
    const std::set<ServicePtr>& services() const { return services_; }
    const std::set<ServicePtr>& pendingServicesToResolve() const { return pendingServicesToResolve_; }
    bool isReceiving() const { return false; }

    void didFindService(const ServicePtr& service, bool moreComing) override;
    void didRemoveService(const ServicePtr& service, bool moreComing) override;
    void didNotSearch() override { stopBrowsingWithStatus("Browsing failed."); }
    void netServiceDidResolveAddress(const ServicePtr& service);
    // The service a detected device was made for, while it is announced.
    ServicePtr serviceOf(const BGLDevice& device) const;
    // Detects a still-announced service again, as if it had just been found
    // (a new device, reported by its mode). False when it is no longer announced.
    bool redetect(const ServicePtr& service);

private:
    void parseBonjourTxtRecord(const ServicePtr& service);
    void detectCameraMode(const ServicePtr& service, const std::string& apps);

    std::unique_ptr<platform::dnssd::ServiceBrowser> browser_;
    std::set<ServicePtr> pendingServicesToResolve_, pendingServicesToAdd_, pendingServicesToRemove_, services_;
    BGLBonjourBrowserDelegate* delegate_ = nullptr;
    std::shared_ptr<BGLCameraDevice> device_;
    ServicePtr deviceService_;
    std::vector<std::shared_ptr<BGLCameraDevice>> detectedDevices_;
    std::vector<std::pair<std::weak_ptr<BGLDevice>, ServicePtr>> origins_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace bellgate
