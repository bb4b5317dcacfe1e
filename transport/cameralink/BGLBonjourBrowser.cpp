#include "BGLBonjourBrowser.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>

namespace bellgate {

std::optional<std::string> previousGuid;
std::optional<std::string> mVid;
std::optional<std::string> mPid;
std::optional<std::string> mSeq;
std::optional<std::string> mVer;

BGLSettlingCameras::Hold BGLSettlingCameras::hold(const std::shared_ptr<BGLSettlingCameras>& settling)
{
    Hold held;
    if (!settling)
        return held;
    settling->count.fetch_add(1);
    held.slot_ = std::make_shared<std::shared_ptr<void>>(nullptr, [settling](void*) {
        if (settling->count.fetch_sub(1) == 1 && settling->onSettled)
            settling->onSettled();
    });
    return held;
}

BGLBonjourBrowser::BGLBonjourBrowser()
{
    previousGuid.reset();
    mVid.reset();
    mPid.reset();
    mSeq.reset();
    mVer.reset();
}

BGLBonjourBrowser::~BGLBonjourBrowser()
{
    *alive_ = false;
    stopBrowsingWithStatus("Browsing stopped.");
}

void BGLBonjourBrowser::startBrowsing()
{
    // What the browser knows at its start (the static list) is posted by the
    // start: held until the loop has run those reports, which hold their own.
    const BGLSettlingCameras::Hold starting = BGLSettlingCameras::hold(settling_);
    browser_ = std::make_unique<platform::dnssd::ServiceBrowser>();
    browser_->start("_ptp._tcp.", "local.", this, currentLoopExecutor());
    currentLoopExecutor()([starting] { starting.release(); });
}

void BGLBonjourBrowser::stopBrowsingWithStatus(const std::string&)
{
    if (browser_)
        browser_->stop();
    browser_.reset();
    pendingServicesToResolve_.clear();
    pendingServicesToAdd_.clear();
    pendingServicesToRemove_.clear();
    detectedDevices_.clear();
    detectedAt_.clear();
    origins_.clear();
    madeFor_.clear();
    services_.clear();
}

std::vector<std::shared_ptr<BGLCameraDevice>> BGLBonjourBrowser::detectedDevices() const
{
    return {detectedDevices_.begin(), detectedDevices_.end()};
}

void BGLBonjourBrowser::forgetDetected(const BGLDevice* device)
{
    if (auto at = detectedAt_.find(device); at != detectedAt_.end()) {
        detectedDevices_.erase(at->second);
        detectedAt_.erase(at);
    }
}

void BGLBonjourBrowser::pruneOrigins(const ServicePtr& service)
{
    auto made = madeFor_.find(service.get());
    if (made == madeFor_.end())
        return;
    std::erase_if(made->second, [&](const BGLDevice* device) {
        auto origin = origins_.find(device);
        if (origin == origins_.end() || origin->second.service != service)
            return true; // the address now names a device of another service
        if (!origin->second.device.expired())
            return false;
        origins_.erase(origin);
        return true;
    });
    if (made->second.empty())
        madeFor_.erase(made);
}

void BGLBonjourBrowser::closePtpIpStreams()
{
    if (device_)
        device_->closePtpIpStreams();
    clearPreviousGuid();
}

void BGLBonjourBrowser::didFindService(const ServicePtr& service, bool moreComing)
{
    std::weak_ptr<bool> alive = alive_;
    pendingServicesToResolve_.insert(service);
    pendingServicesToAdd_.insert(service);
    if (!moreComing) {
        services_.insert(pendingServicesToAdd_.begin(), pendingServicesToAdd_.end());
        pendingServicesToAdd_.clear();
    }
    // Held until the service is resolved and its camera, if any, is being connected.
    service->resolve([this, alive, service, held = BGLSettlingCameras::hold(settling_)](bool ok) {
        if (ok && alive.lock())
            netServiceDidResolveAddress(service);
        held.release();
    });
}

std::string BGLBonjourBrowser::getStringFromAddressData(const Bytes& address)
{
    sockaddr_in ipv4 {};
    constexpr std::size_t kWithAddress = offsetof(sockaddr_in, sin_addr) + sizeof ipv4.sin_addr;
    if (address.size() < kWithAddress)
        return {};
    std::memcpy(&ipv4, address.data(), std::min(address.size(), sizeof ipv4));
    char text[INET_ADDRSTRLEN] = {};
    if (ipv4.sin_family != AF_INET || ::inet_ntop(AF_INET, &ipv4.sin_addr, text, sizeof text) == nullptr)
        return {};
    return text;
}

void BGLBonjourBrowser::netServiceDidResolveAddress(const ServicePtr& service)
{
    if (!pendingServicesToResolve_.count(service) || !service->isResolved())
        return;
    try {
        parseBonjourTxtRecord(service);
        pendingServicesToResolve_.erase(service);
    } catch (const BGLException&) {
        // The service stays pending.
    }
}

BGLBonjourBrowser::ServicePtr BGLBonjourBrowser::serviceOf(const BGLDevice& device) const
{
    const auto origin = origins_.find(&device);
    if (origin == origins_.end() || origin->second.device.lock().get() != &device)
        return nullptr;
    return services_.count(origin->second.service) ? origin->second.service : nullptr;
}

bool BGLBonjourBrowser::redetect(const ServicePtr& service)
{
    if (!services_.count(service) || !service->isResolved())
        return false;
    // The devices made for the service before stand for no camera any more:
    // a camera tried again for days does not leave one behind per attempt.
    if (auto made = madeFor_.find(service.get()); made != madeFor_.end())
        for (const BGLDevice* device : made->second)
            if (auto origin = origins_.find(device); origin != origins_.end() && origin->second.service == service)
                forgetDetected(device);
    clearPreviousGuid();
    try {
        parseBonjourTxtRecord(service);
    } catch (const BGLException&) {
        return false;
    }
    return true;
}

void BGLBonjourBrowser::parseBonjourTxtRecord(const ServicePtr& service)
{
    const auto txt = service->txtRecord();
    auto value = [&txt](const char* key) {
        auto it = txt.find(key);
        if (it == txt.end())
            throw BGLException("TxtRecordException", "Missing TXT key.");
        return std::string(it->second.begin(), it->second.end());
    };
    const std::string guid = value("guid"), vid = value("vid"), pid = value("pid"), seq = value("seq"),
                      ver = value("ver"), apps = value("apps");
    mVid = vid;
    mPid = pid;
    mSeq = seq;
    mVer = ver;
    if (previousGuid && *previousGuid == guid)
        return;
    previousGuid = guid;
    detectCameraMode(service, apps);
}

void BGLBonjourBrowser::detectCameraMode(const ServicePtr& service, const std::string& apps)
{
    std::int64_t mode = 0;
    std::optional<std::int64_t> errorMode;
    if (apps == "RB3T")
        mode = 1;
    else if (apps == "$DSC")
        mode = 2;
    else if (apps == "PAIR")
        mode = 4;
    else if (apps == "RB4S")
        errorMode = 0;
    else if (apps == "$DPS")
        errorMode = 1;
    else
        return;

    auto device = std::make_shared<BGLCameraDevice>(std::make_unique<BGLPtpIpService>(*service));
    device_ = device;
    deviceService_ = service;
    pruneOrigins(service);
    origins_[device.get()] = Origin{device, service};
    madeFor_[service.get()].push_back(device.get());
    if (errorMode) {
        if (delegate_)
            delegate_->bonjourBrowserDidDetectErrorMode(*this, *errorMode, device);
        return;
    }
    device->setCameraMode(mode);
    detectedAt_[device.get()] = detectedDevices_.insert(detectedDevices_.end(), device);
    // The identity goes with the report: a camera no one is told of keeps none.
    if (!delegate_)
        return;
    std::string upper = previousGuid.value_or("");
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    device->setGuid(upper);
    if (mode == 1) {
        device->vid = mVid.value_or("");
        device->pid = mPid.value_or("");
        device->seq = mSeq.value_or("");
        device->ver = mVer.value_or("");
        delegate_->bonjourBrowserDidDetectImageTransferCamera(*this, device);
    } else if (mode == 2) {
        delegate_->bonjourBrowserDidDetectCamera(*this, device);
    } else {
        device->setName(service->name());
        delegate_->bonjourBrowserDidDetectPairingCamera(*this, device);
    }
}

void BGLBonjourBrowser::didRemoveService(const ServicePtr& service, bool moreComing)
{
    pendingServicesToRemove_.insert(service);
    if (moreComing)
        return;
    const std::set<ServicePtr> removed = std::move(pendingServicesToRemove_);
    pendingServicesToRemove_.clear();
    for (const auto& s : removed) {
        services_.erase(s);
        pendingServicesToResolve_.erase(s);
        // Its devices have no service to be tried on again.
        if (auto made = madeFor_.find(s.get()); made != madeFor_.end()) {
            for (const BGLDevice* device : made->second)
                if (auto origin = origins_.find(device); origin != origins_.end() && origin->second.service == s)
                    origins_.erase(origin);
            madeFor_.erase(made);
        }
    }
    const bool currentGone = deviceService_ && removed.count(deviceService_);
    if (device_ && (device_->isCameraControlMode() || device_->isImageTransferMode())) {
        // Only the loss of the current camera's own service drops it.
        if (!currentGone)
            return;
        clearPreviousGuid();
        auto device = device_;
        if (delegate_)
            delegate_->bonjourBrowserDidRemoveDevice(*this, device);
        return;
    }
    if (currentGone)
        clearPreviousGuid();
    if (!delegate_)
        return;
    // The report that ends the burst names the pairing camera that is lost.
    const auto it = std::find_if(detectedDevices_.begin(), detectedDevices_.end(),
                                 [&service](const auto& d) { return d->name() == service->name(); });
    if (it == detectedDevices_.end())
        return;
    const auto device = *it;
    detectedAt_.erase(it->get());
    detectedDevices_.erase(it);
    delegate_->bonjourBrowserDidLosePairingCamera(*this, device);
}

} // namespace bellgate
