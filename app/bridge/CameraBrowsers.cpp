/*
 * Passes on cameras that come and go: HVDeviceBrowser takes them from the USB bus, HVNWBrowser
 * from a DNS-SD search, and each tells its own delegate. Both give the platform browser an
 * executor that posts to the main run loop, so callbacks arrive there. HVDeviceBrowser keeps no
 * list and forwards names after a pause. HVNWBrowser keeps a list of results; on a change it
 * prints the outcome, tells the delegate and then updates the list, so devices() still shows the
 * earlier state during the delegate's call.
 */
#include "app/bridge/CameraBrowsers.h"

#include <ostream>
#include "app/shared/AppLog.h"

#include <random>
#include <thread>

namespace solvane::bridge {
namespace {

platform::usbcamera::Executor mainExecutor()
{
    return [](std::function<void()> task) { platform::RunLoop::main().post(std::move(task)); };
}

std::string randomUuid()
{
    // One engine for each thread, seeded at its first use, so no lock is needed.
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    const std::uint64_t a = engine(), b = engine();
    char text[40];
    // Lays the bits out as a version 4 UUID: the literal 4 is the version digit, and the mask with
    // 0x8000 sets the variant, so 0xffff becomes 0xbfff. The 36 characters and the terminator fit
    // in the 40 bytes.
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
        static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0x0fff),
        static_cast<unsigned>(((b >> 48) & 0x3fff) | 0x8000), static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return text;
}

void trace(const char* operation) { applog::toSystemLog(std::string("CALL [ ") + operation + " ]"); }

} // namespace

HVDeviceBrowser::HVDeviceBrowser() = default;

HVDeviceBrowser::~HVDeviceBrowser()
{
    // The platform browser holds this object as its delegate, so it is stopped before the object
    // goes.
    if (browser_)
        browser_->stop();
}

void HVDeviceBrowser::start()
{
    trace("start");
    startICDeviceBrowser();
}

void HVDeviceBrowser::startICDeviceBrowser()
{
    trace("startICDeviceBrowser");
    // The mask is 0 until it is set, so setBrowsedDeviceTypeMask has to come before start; without
    // this bit no browser is made.
    if (!(browsedDeviceTypeMask_ & kBonjourLocationBit))
        return;
    if (browser_)
        browser_->stop();
    browser_ = std::make_unique<platform::usbcamera::UsbCameraBrowser>();
    browser_->start(this, mainExecutor());
}

void HVDeviceBrowser::stop()
{
    trace("stop");
    stopICDeviceBrowser();
}

void HVDeviceBrowser::stopICDeviceBrowser()
{
    trace("stopICDeviceBrowser");
    // With no browser running, this and the reset do nothing, so stop may be called twice or
    // before start.
    if (browser_)
        browser_->stop();
    browser_.reset();
}

// The pause holds the thread the bus reports on, so reports reach the
// delegate one at a time and in the order they came, nothing run between.
void HVDeviceBrowser::forward(bool added, std::string name, bool more)
{
    if (!delegate_)
        return;
    // Reports run on the main run loop, so three in a row hold it for 3 x 102.4 ms, about 0.3 s.
    std::this_thread::sleep_for(kReportDelay);
    if (added)
        delegate_->deviceBrowserDidAddDevice(name, more);
    else
        delegate_->deviceBrowserDidRemoveDevice(name, more);
}

void HVDeviceBrowser::usbCameraAdded(const std::shared_ptr<platform::usbcamera::UsbCamera>& camera, bool moreComing)
{
    trace("deviceBrowser:didAddDevice:moreComing:");
    applog::toSystemLog("Added Device Name " + (camera ? camera->name() : std::string()));
    forward(true, camera ? camera->name() : std::string(), moreComing);
}

void HVDeviceBrowser::usbCameraRemoved(const std::shared_ptr<platform::usbcamera::UsbCamera>& camera, bool moreGoing)
{
    trace("deviceBrowser:didRemoveDevice:moreGoing:");
    forward(false, camera ? camera->name() : std::string(), moreGoing);
}

HVNWBrowser::HVNWBrowser() = default;

HVNWBrowser::~HVNWBrowser()
{
    if (browser_)
        browser_->stop();
}

bool HVNWBrowser::scan(const std::string& typeOf, const std::string& domain)
{
    if (browser_)
        browser_->stop();
    browser_ = std::make_unique<platform::dnssd::ServiceBrowser>();
    const bool started = browser_->start(typeOf, domain, this,
        [](std::function<void()> task) { platform::RunLoop::main().post(std::move(task)); });
    if (started)
        stateChanged(State::ready);
    return started;
}

// Called before devices_ changes, so the outcome is worked out here: the present list, less one
// entry named `removed`, plus `added` at the end. An empty string stands for no such change.
void HVNWBrowser::printResults(const std::string& added, const std::string& removed) const
{
    applog::output() << "NW Browser: Scan results found:\n";
    // A removal takes away one result: the first of its name, as the list does.
    bool leftOut = removed.empty();
    for (const objectOf& d : devices_) {
        if (!leftOut && d.device == removed) {
            leftOut = true;
            continue;
        }
        applog::output() << d.device << "\n";
    }
    if (!added.empty())
        applog::output() << added << "\n";
}

void HVNWBrowser::didFindService(const std::shared_ptr<platform::dnssd::Service>& service, bool)
{
    printResults(service ? service->name() : std::string(), {});
    applog::output() << "NW Browser: Added\n";
    if (delegate_)
        delegate_->addDevice();
    // The last field is the list's length before the push: 0 for the first entry, 2 for the third.
    // Removals do not renumber the rest.
    if (service)
        devices_.push_back(objectOf{randomUuid(), service->name(), static_cast<std::int64_t>(devices_.size())});
}

void HVNWBrowser::didRemoveService(const std::shared_ptr<platform::dnssd::Service>& service, bool)
{
    printResults({}, service ? service->name() : std::string());
    applog::output() << "NW Browser: Removed\n";
    if (delegate_)
        delegate_->removeDevice();
    if (!service)
        return;
    for (auto it = devices_.begin(); it != devices_.end(); ++it)
        if (it->device == service->name()) {
            // Erasing invalidates the iterator, so the loop ends here; a second entry of the same
            // name stays until its own removal is reported.
            devices_.erase(it);
            return;
        }
}

void HVNWBrowser::stateChanged(State state, const std::string& error)
{
    switch (state) {
    case State::ready:
        applog::print("NW Browser: new bonjour discovery - ready");
        break;
    case State::setup:
        applog::print("NW Browser: ooh, apparently in SETUP state");
        break;
    case State::failed:
        applog::print("NW Browser: now in Error state: " + error);
        // No restart; the list keeps its entries and the delegate is not told.
        if (browser_)
            browser_->stop();
        break;
    case State::other:
        break;
    }
}

void HVNWBrowser::didFailSearch(const std::string& description) { stateChanged(State::failed, description); }

} // namespace solvane::bridge
