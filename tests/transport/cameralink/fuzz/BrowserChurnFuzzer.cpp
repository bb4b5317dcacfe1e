// The Bonjour browser under many services coming and going: finds and
// removals in bursts, resolutions, retries of announced services and stops,
// in any order. Every device it reports or keeps must still name the service
// it was made for, and no device is kept twice.

#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BGLBonjourBrowser.h"
#include "platform/runloop/RunLoop.h"

namespace {

using bellgate::BGLBonjourBrowser;
using bellgate::BGLCameraDevice;
using Service = platform::dnssd::Service;

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// Holds some of the devices it is told of, as the driver holds the cameras
// that left, and lets the others go.
struct Holder : bellgate::BGLBonjourBrowserDelegate {
    void keep(const std::shared_ptr<BGLCameraDevice>& device)
    {
        check(device != nullptr);
        if (++reports % 3 == 0)
            held.push_back(device);
    }
    void bonjourBrowserDidRemoveDevice(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>& d) override
    {
        keep(d);
    }
    void bonjourBrowserDidDetectCamera(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>& d) override
    {
        keep(d);
    }
    void bonjourBrowserDidDetectImageTransferCamera(BGLBonjourBrowser&,
                                                    const std::shared_ptr<BGLCameraDevice>& d) override
    {
        keep(d);
    }
    void bonjourBrowserDidDetectPairingCamera(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>& d) override
    {
        keep(d);
    }
    void bonjourBrowserDidDetectErrorMode(BGLBonjourBrowser&, std::int64_t mode,
                                          const std::shared_ptr<BGLCameraDevice>& d) override
    {
        check(mode == 0 || mode == 1);
        keep(d);
    }
    void bonjourBrowserDidLosePairingCamera(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>& d) override
    {
        keep(d);
    }
    unsigned reports = 0;
    std::vector<std::shared_ptr<BGLCameraDevice>> held;
};

constexpr std::array<const char*, 6> kApps{"$DSC", "RB3T", "PAIR", "RB4S", "$DPS", "rb3t"};
constexpr std::size_t kPool = 24;

std::shared_ptr<Service> makeService(std::uint8_t seed)
{
    // Few names and GUIDs, so that services share them.
    auto service = std::make_shared<Service>("camera " + std::to_string(seed % 5), "_ptp._tcp.", "local.");
    platform::dnssd::TxtRecord txt;
    const auto put = [&txt](const char* key, const std::string& value) {
        txt[key] = std::vector<std::uint8_t>(value.begin(), value.end());
    };
    put("guid", "G" + std::to_string(seed % 7));
    put("vid", "04b0");
    put("pid", "0001");
    put("seq", "1");
    put("ver", "1.0");
    if (seed % 11 != 0) // now and then a record without its mode
        put("apps", kApps[seed % kApps.size()]);
    service->setResolved("127.0.0.1", 9, {"127.0.0.1"}, std::move(txt));
    return service;
}

void checkIndexes(const BGLBonjourBrowser& browser)
{
    const auto detected = browser.detectedDevices();
    std::set<const BGLCameraDevice*> seen;
    for (const auto& device : detected) {
        check(seen.insert(device.get()).second);
        if (auto service = browser.serviceOf(*device))
            check(browser.services().count(service) == 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static platform::RunLoop& loop = platform::RunLoop::current();
    Holder holder;
    {
        BGLBonjourBrowser browser;
        browser.setDelegate(&holder);
        std::array<std::shared_ptr<Service>, kPool> pool;
        for (std::size_t at = 0; at + 1 < size; at += 2) {
            const std::uint8_t op = data[at], arg = data[at + 1];
            auto& slot = pool[arg % kPool];
            const bool more = (op & 0x80) != 0;
            switch (op & 0x07) {
            case 0: // a service found (now and then a new object under an old slot)
                if (!slot || (arg & 0x40))
                    slot = makeService(arg);
                browser.didFindService(slot, more);
                break;
            case 1:
                if (slot)
                    browser.didRemoveService(slot, more);
                break;
            case 2:
                if (slot)
                    browser.netServiceDidResolveAddress(slot);
                break;
            case 3: // the device browser's retry of a camera it could not reach
                if (slot)
                    browser.redetect(slot);
                break;
            case 4:
                browser.clearPreviousGuid();
                break;
            case 5:
                if (arg % 17 == 0)
                    browser.stopBrowsingWithStatus("Browsing stopped.");
                break;
            case 6: // a held device lets go
                if (!holder.held.empty())
                    holder.held.erase(holder.held.begin() + std::ptrdiff_t(arg % holder.held.size()));
                break;
            default:
                // What a resolution or a device posted runs here.
                while (loop.runOnce(std::chrono::nanoseconds(0), false) == platform::RunLoop::RunResult::handledSource) {
                }
                break;
            }
            checkIndexes(browser);
        }
    }
    while (loop.runOnce(std::chrono::nanoseconds(0), false) == platform::RunLoop::RunResult::handledSource) {
    }
    bellgate::previousGuid.reset();
    return 0;
}
