#pragma once

#include "platform/dnssd/ServiceBrowser.h"
#include "platform/runloop/RunLoop.h"
#include "platform/usbcamera/UsbCameraBrowser.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Camera arrival and removal as the USB bus and the network announce them.
// Neither browser opens a camera: the delegate answers each report by asking
// the camera module for its device list. Reports come on the main run loop.
namespace solvane::bridge {

class HVDeviceBrowserDelegate {
public:
    virtual ~HVDeviceBrowserDelegate() = default;
    virtual void deviceBrowserDidAddDevice(const std::string& name, bool moreComing) = 0;
    virtual void deviceBrowserDidRemoveDevice(const std::string& name, bool moreGoing) = 0;
};

class HVDeviceBrowser : private platform::usbcamera::UsbCameraBrowserDelegate {
public:
    static constexpr std::uint64_t kBonjourLocationBit = 0x400;
    // Reports reach the delegate this long after the bus gave them.
    static constexpr std::chrono::microseconds kReportDelay{102400};

    HVDeviceBrowser();
    ~HVDeviceBrowser() override;

    // The delegate is not owned; clear it before it goes.
    void setDelegate(HVDeviceBrowserDelegate* delegate) { delegate_ = delegate; }
    void setBrowsedDeviceTypeMask(std::uint64_t mask) { browsedDeviceTypeMask_ = mask; }
    std::uint64_t browsedDeviceTypeMask() const { return browsedDeviceTypeMask_; }
    void start();
    void stop();

private:
    void usbCameraAdded(const std::shared_ptr<platform::usbcamera::UsbCamera>& camera, bool moreComing) override;
    void usbCameraRemoved(const std::shared_ptr<platform::usbcamera::UsbCamera>& camera, bool moreGoing) override;
    void usbCamerasEnumerated() override {}
    void startICDeviceBrowser();
    void stopICDeviceBrowser();
    void forward(bool added, std::string name, bool more);

    HVDeviceBrowserDelegate* delegate_ = nullptr;
    std::uint64_t browsedDeviceTypeMask_ = 0;
    std::unique_ptr<platform::usbcamera::UsbCameraBrowser> browser_;
};

class BonjourBrowserProtocol {
public:
    virtual ~BonjourBrowserProtocol() = default;
    virtual void addDevice() = 0;
    virtual void removeDevice() = 0;
};

struct objectOf {
    std::string id;
    std::string device;
    std::int64_t IsIndexed = 0;
    bool operator==(const objectOf&) const = default;
};

class HVNWBrowser : public platform::dnssd::ServiceBrowserDelegate {
public:
    HVNWBrowser();
    ~HVNWBrowser() override;

    void setDelegate(BonjourBrowserProtocol* delegate) { delegate_ = delegate; }
    bool scan(const std::string& typeOf, const std::string& domain);
    const std::vector<objectOf>& devices() const { return devices_; }

    // The browser's states as its state handler meets them: a failure carries
    // its description and cancels the browser for good.
    enum class State { setup, ready, failed, other };
    void stateChanged(State state, const std::string& error = {});

private:
    void didFindService(const std::shared_ptr<platform::dnssd::Service>& service, bool moreComing) override;
    void didRemoveService(const std::shared_ptr<platform::dnssd::Service>& service, bool moreComing) override;
    void didFailSearch(const std::string& description) override;
    // The results after a change, one line each, on standard output.
    void printResults(const std::string& added, const std::string& removed) const;

    BonjourBrowserProtocol* delegate_ = nullptr;
    std::vector<objectOf> devices_;
    std::unique_ptr<platform::dnssd::ServiceBrowser> browser_;
};

} // namespace solvane::bridge
