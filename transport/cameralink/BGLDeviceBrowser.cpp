#include "BGLDeviceBrowser.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <unordered_set>

#include "BGLSupportUtil.h"
#include "platform/folders/Folders.h"
#include "platform/plist/PlistFile.h"
#include "platform/runloop/RunLoop.h"

namespace bellgate {

namespace {

// The inner browsers are process-wide, as are their reports' targets.
std::shared_ptr<BGLBonjourBrowser> mBonjourBrowser;
std::shared_ptr<platform::usbcamera::UsbCameraBrowser> mDeviceBrowser;

using PairedSet = std::unordered_set<std::string>;

// The store's identifiers, or none when it cannot be read. It is read again
// only when the file changed: a crowd of announced cameras asks for each of
// them, and the store may list thousands.
std::shared_ptr<const PairedSet> pairedIdentifiers(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return nullptr;
    using Stamp = std::array<long long, 7>;
    const Stamp stamp{(long long)st.st_dev, (long long)st.st_ino, (long long)st.st_size,
                      (long long)st.st_mtim.tv_sec, (long long)st.st_mtim.tv_nsec,
                      (long long)st.st_ctim.tv_sec, (long long)st.st_ctim.tv_nsec};
    static std::mutex mutex;
    static std::map<std::string, std::pair<Stamp, std::shared_ptr<const PairedSet>>> read;
    std::lock_guard lock(mutex);
    if (auto it = read.find(path); it != read.end() && it->second.first == stamp)
        return it->second.second;
    std::shared_ptr<const PairedSet> ids;
    const platform::plist::ReadResult file = platform::plist::readFile(path);
    if (file.status == platform::plist::ReadResult::Status::Ok)
        if (auto list = pairedIdentifiersIn(file.value))
            ids = std::make_shared<const PairedSet>(list->begin(), list->end());
    read[path] = {stamp, ids};
    return ids;
}

} // namespace

std::optional<std::vector<std::string>> pairedIdentifiersIn(const platform::plist::Value& store)
{
    if (!store.isDictionary())
        return std::nullopt;
    std::vector<std::string> result;
    const platform::plist::Value* list = store.dictionary().find("PairedDevicesGUID");
    if (list && list->isArray())
        for (const platform::plist::Value& item : list->array())
            if (item.isString())
                result.push_back(item.string());
    return result;
}

BGLDeviceBrowser::BGLDeviceBrowser() = default;

BGLDeviceBrowser::~BGLDeviceBrowser()
{
    *alive_ = false;
    stop();
}

std::vector<std::shared_ptr<BGLDevice>> BGLDeviceBrowser::devices() const
{
    std::lock_guard lock(devicesMutex_);
    return devices_;
}

void BGLDeviceBrowser::start()
{
    if ((browsedDeviceTypeMask_ & kBrowseNetwork) && !mBonjourBrowser) {
        mBonjourBrowser = std::make_shared<BGLBonjourBrowser>();
        mBonjourBrowser->setDelegate(this);
        mBonjourBrowser->setSettling(settling_);
        mBonjourBrowser->startBrowsing();
    }
    if (browsedDeviceTypeMask_ & kBrowseUsb) {
        if (mDeviceBrowser)
            mDeviceBrowser->stop();
        mDeviceBrowser = std::make_shared<platform::usbcamera::UsbCameraBrowser>();
        mDeviceBrowser->start(this, currentLoopExecutor());
    }
}

void BGLDeviceBrowser::stop()
{
    if (mBonjourBrowser) {
        mBonjourBrowser->setDelegate(nullptr);
        mBonjourBrowser->closePtpIpStreams();
        mBonjourBrowser.reset();
    }
    if (mDeviceBrowser) {
        mDeviceBrowser->stop();
        mDeviceBrowser.reset();
    }
}

void BGLDeviceBrowser::closeNetworkConnection()
{
    if (mBonjourBrowser)
        mBonjourBrowser->closePtpIpStreams();
}

std::optional<std::string> BGLDeviceBrowser::getGuid() const
{
    return mBonjourBrowser ? mBonjourBrowser->getGuid() : std::nullopt;
}

void BGLDeviceBrowser::appendDevicesList(const std::shared_ptr<BGLDevice>& device)
{
    std::lock_guard lock(devicesMutex_);
    auto copy = devices_;
    copy.push_back(device);
    devices_ = std::move(copy);
}

std::shared_ptr<BGLDevice> BGLDeviceBrowser::removeFromDevicesWith(const BGLDevice* device)
{
    std::lock_guard lock(devicesMutex_);
    auto it = std::find_if(devices_.begin(), devices_.end(), [device](const auto& d) { return d.get() == device; });
    if (it == devices_.end())
        return nullptr;
    auto found = *it;
    auto copy = devices_;
    copy.erase(copy.begin() + (it - devices_.begin()));
    devices_ = std::move(copy);
    return found;
}

bool BGLDeviceBrowser::isPaired(const std::string& guid)
{
    // Application Support first, then the Library preferences folder. Without
    // a data folder we can make, nothing counts as paired.
    const std::string support = BGLSupportUtil::dataFolder();
    if (support.empty())
        return false;
    std::error_code error;
    if (!platform::folders::createFolders(support, 0700, error))
        return false;
    std::shared_ptr<const PairedSet> ids = pairedIdentifiers(support + "/Halvo/Radiobridge.pref");
    if (!ids) {
        const std::string prefs = BGLSupportUtil::configFolder();
        if (prefs.empty())
            return false;
        ids = pairedIdentifiers(prefs + "/Halvo/Radiobridge.pref");
    }
    return ids && ids->count(guid) != 0;
}

// Timers hold their task until they fire: tasks hold devices weakly so that a
// timer never ends the last reference to a device.
void BGLDeviceBrowser::afterSettle(std::function<void()> task)
{
    std::weak_ptr<bool> alive = alive_;
    platform::RunLoop::current().postAfter(bglSettings().settleDelay, [alive, task = std::move(task)] {
        if (alive.lock())
            task();
    });
}

void BGLDeviceBrowser::connectNetworkCamera(const std::shared_ptr<BGLCameraDevice>& device, bool imageTransfer)
{
    if (!isPaired(device->guid()))
        return;
    device->setConnectionDelegate(this);
    device->setTransportType(BGLTransportTypeTCPIP);
    if (!delegate_)
        return;
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<BGLCameraDevice> weak = device;
    // The device holds this completion: hold the device weakly.
    device->ptpIpConnection([this, alive, weak, imageTransfer,
                             held = BGLSettlingCameras::hold(settling_)](BGLErrorOpt error) {
        // Given back once the camera is listed or given up on.
        const auto settled = std::shared_ptr<void>(nullptr, [&held](void*) { held.release(); });
        auto device = weak.lock();
        if (!alive.lock() || !device)
            return;
        if (error) {
            // This camera's own streams: the browser's current device may by
            // now be another camera, detected while this one was retried. A
            // camera switched off and on again is not always announced anew:
            // it is tried again while its service is listed.
            device->closePtpIpStreams();
            if (mBonjourBrowser)
                mBonjourBrowser->clearPreviousGuid();
            reconnectLater(*device);
            return;
        }
        // The pause is not forgotten yet: a camera that drops again at once
        // is tried again later still (see didLostConnection).
        appendDevicesList(device);
        afterSettle([this, weak, imageTransfer] {
            auto device = weak.lock();
            if (!delegate_ || !device)
                return;
            if (imageTransfer)
                delegate_->deviceBrowserDidDetectImageTransferDevice(*this, device, false);
            else
                delegate_->deviceBrowserDidAddDevice(*this, device, false);
        });
    });
}

void BGLDeviceBrowser::bonjourBrowserDidDetectCamera(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>& d)
{
    connectNetworkCamera(d, false);
}

void BGLDeviceBrowser::bonjourBrowserDidDetectImageTransferCamera(BGLBonjourBrowser&,
                                                                  const std::shared_ptr<BGLCameraDevice>& d)
{
    connectNetworkCamera(d, true);
}

void BGLDeviceBrowser::bonjourBrowserDidDetectPairingCamera(BGLBonjourBrowser&,
                                                            const std::shared_ptr<BGLCameraDevice>& device)
{
    device->setConnectionDelegate(this);
    device->setTransportType(BGLTransportTypeTCPIP);
    std::weak_ptr<BGLCameraDevice> weak = device;
    afterSettle([this, weak] {
        if (auto device = weak.lock(); device && delegate_)
            delegate_->deviceBrowserDidDetectPairingDevice(*this, device, false);
    });
}

void BGLDeviceBrowser::bonjourBrowserDidDetectErrorMode(BGLBonjourBrowser&, std::int64_t modeType,
                                                        const std::shared_ptr<BGLCameraDevice>& device)
{
    if (!delegate_)
        return;
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<BGLCameraDevice> weak = device;
    device->ptpIpConnectionCheck([this, alive, modeType, weak](BGLErrorOpt error) {
        auto device = weak.lock();
        if (alive.lock() && device && !error && delegate_)
            delegate_->deviceBrowserDidDetectErrorMode(*this, modeType, device);
    });
}

void BGLDeviceBrowser::bonjourBrowserDidLosePairingCamera(BGLBonjourBrowser&,
                                                          const std::shared_ptr<BGLCameraDevice>& device)
{
    std::weak_ptr<BGLCameraDevice> weak = device;
    afterSettle([this, weak] {
        if (auto device = weak.lock(); device && delegate_)
            delegate_->deviceBrowserDidLoseDevices(*this, device);
    });
}

void BGLDeviceBrowser::bonjourBrowserDidRemoveDevice(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>& d)
{
    if (auto removed = removeFromDevicesWith(d.get()); removed && delegate_)
        delegate_->deviceBrowserDidRemoveDevice(*this, removed, false);
}

void BGLDeviceBrowser::didLostConnection(BGLDevice& device)
{
    if (mBonjourBrowser)
        mBonjourBrowser->clearPreviousGuid();
    auto removed = removeFromDevicesWith(&device);
    // A camera that still announces itself is reached again when it answers.
    // One that held starts from the first pause; one that dropped soon after
    // its connection or OpenSession waits longer each time.
    if (removed && removed->isPTPIPType()) {
        const bool held = std::chrono::steady_clock::now() - removed->steadySince() >= bglSettings().steadyConnection;
        if (auto service = mBonjourBrowser ? mBonjourBrowser->serviceOf(*removed) : nullptr; service && held)
            reconnectPauses_.erase(service);
        reconnectLater(*removed);
    }
    if (removed && delegate_)
        delegate_->deviceBrowserDidRemoveDevice(*this, removed, false);
}

void BGLDeviceBrowser::reconnectLater(const BGLDevice& device)
{
    auto service = mBonjourBrowser ? mBonjourBrowser->serviceOf(device) : nullptr;
    if (!service)
        return;
    std::chrono::milliseconds& pause = reconnectPauses_[service];
    pause = pause.count() == 0 ? bglSettings().reconnectFirst : std::min(pause * 2, bglSettings().reconnectLimit);
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<platform::dnssd::Service> weak = service;
    platform::RunLoop::current().postAfter(pause, [this, alive, weak, guid = device.guid()] {
        auto service = weak.lock();
        if (!alive.lock() || !service || !mBonjourBrowser)
            return;
        // Announced anew and listed meanwhile: not connected twice.
        const auto listed = devices();
        if (std::any_of(listed.begin(), listed.end(), [&guid](const auto& d) { return d->guid() == guid; }))
            return;
        mBonjourBrowser->redetect(service);
    });
}

void BGLDeviceBrowser::usbCameraAdded(const std::shared_ptr<platform::usbcamera::UsbCamera>& camera, bool moreComing)
{
    auto device = std::make_shared<BGLCameraDevice>();
    camera->setExecutor(currentLoopExecutor());
    device->setUsbDevice(camera);
    device->setName(camera->name());
    device->setMountPoint(camera->mountPoint());
    device->setTransportType(BGLTransportTypeUSB);
    appendDevicesList(device);
    if (delegate_)
        delegate_->deviceBrowserDidAddDevice(*this, device, moreComing);
}

void BGLDeviceBrowser::usbCameraRemoved(const std::shared_ptr<platform::usbcamera::UsbCamera>& camera, bool moreGoing)
{
    std::shared_ptr<BGLDevice> found;
    for (const auto& d : devices())
        if (d->usbDevice() == camera) {
            found = d;
            break;
        }
    if (!found)
        return;
    removeFromDevicesWith(found.get());
    found->usbDeviceRemoved();
    if (delegate_)
        delegate_->deviceBrowserDidRemoveDevice(*this, found, moreGoing);
}

void BGLDeviceBrowser::usbCamerasEnumerated()
{
    if (delegate_)
        delegate_->deviceBrowserDidEnumerateLocalDevices(*this);
}

} // namespace bellgate
