#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "BGLCameraDevice.h"
#include "platform/dnssd/ServiceBrowser.h"

namespace bellgate {

class BGLBonjourBrowser;

// Network cameras the browsers were told of and have not yet admitted or
// given up on: announced and being resolved, or being connected. A driver
// that opens waits for them, so its first listing lists a camera it knows.
struct SLV_BELLGATE_API BGLSettlingCameras {
    std::atomic<int> count{0};
    // Called on the browsing thread when the count falls to zero; set before browsing starts.
    std::function<void()> onSettled;

    // One count, given back by release() or when the last copy of the hold
    // goes: callbacks are copied, so every copy shares the one count.
    class Hold {
    public:
        void release() const
        {
            if (slot_)
                slot_->reset();
        }

    private:
        friend struct BGLSettlingCameras;
        std::shared_ptr<std::shared_ptr<void>> slot_;
    };
    static Hold hold(const std::shared_ptr<BGLSettlingCameras>& settling);
};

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
    void setSettling(std::shared_ptr<BGLSettlingCameras> settling) { settling_ = std::move(settling); }
    std::shared_ptr<BGLCameraDevice> device() const { return device_; }
    // The devices of the detections in image-transfer, camera-control or pairing mode, in order.
    std::vector<std::shared_ptr<BGLCameraDevice>> detectedDevices() const;
    const std::set<ServicePtr>& services() const { return services_; }
    const std::set<ServicePtr>& pendingServicesToResolve() const { return pendingServicesToResolve_; }
    bool isReceiving() const { return false; }

    void didFindService(const ServicePtr& service, bool moreComing) override;
    void didRemoveService(const ServicePtr& service, bool moreComing) override;
    void didNotSearch() override { stopBrowsingWithStatus("Browsing failed."); }
    // The search ended: the platform's browser reports no such end of its own yet.
    void didStopSearch() { stopBrowsingWithStatus("Browsing stopped."); }
    void netServiceDidResolveAddress(const ServicePtr& service);
    // The IPv4 address of socket address bytes as dotted text; empty for any other address.
    static std::string getStringFromAddressData(const Bytes& address);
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
    // Forgets what is known of the service's devices that are gone.
    void pruneOrigins(const ServicePtr& service);
    void forgetDetected(const BGLDevice* device);

    std::shared_ptr<BGLCameraDevice> device_;
    ServicePtr deviceService_;
    // Thousands of announced cameras may be retried every few seconds: a
    // device's service, a service's devices and a device's place among the
    // detected ones are looked up, never searched for.
    using Detected = std::list<std::shared_ptr<BGLCameraDevice>>;
    struct Origin {
        std::weak_ptr<BGLDevice> device;
        ServicePtr service;
    };
    Detected detectedDevices_;
    std::unordered_map<const BGLDevice*, Detected::iterator> detectedAt_;
    std::unordered_map<const BGLDevice*, Origin> origins_;
    std::unordered_map<const platform::dnssd::Service*, std::vector<const BGLDevice*>> madeFor_;
    std::shared_ptr<BGLSettlingCameras> settling_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace bellgate
