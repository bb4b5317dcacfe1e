// The two camera browsers as the application delegate sees them: the USB
// browser over the in-process bus, the network browser over the static list.
#include "app/bridge/CameraBrowsers.h"

#include "../shared/CapturedLog.h"

#include "../../platform/ScopedEnv.h"

#include "platform/runloop/RunLoop.h"
#include "platform/usbcamera/InProcessCamera.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace solvane::bridge;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

class BusCamera : public platform::usbcamera::InProcessCamera {
public:
    std::string productName() const override { return "Bridge Cam"; }
    platform::usbcamera::InProcessReply handle(const platform::usbcamera::InProcessRequest&,
        const std::vector<std::uint8_t>*) override
    {
        return {};
    }
};

struct Report {
    bool added;
    std::string name;
    Clock::time_point at;
};

class Recorder : public HVDeviceBrowserDelegate {
public:
    void deviceBrowserDidAddDevice(const std::string& name, bool) override { reports.push_back({true, name, Clock::now()}); }
    void deviceBrowserDidRemoveDevice(const std::string& name, bool) override
    {
        reports.push_back({false, name, Clock::now()});
    }
    std::vector<Report> reports;
};

void pump(const std::function<bool()>& done, std::chrono::milliseconds limit = 3s)
{
    const auto deadline = Clock::now() + limit;
    while (!done() && Clock::now() < deadline)
        platform::RunLoop::main().runOnce(10ms);
}

// The kept lines' texts, in order.
std::vector<std::string> textsOf(const CapturedLog& log)
{
    std::vector<std::string> texts;
    for (const auto& [level, line] : log.lines)
        texts.push_back(line);
    return texts;
}

// The trace of one camera's arrival and removal, then what follows it.
std::vector<std::string> arrivalAndRemovalLines(std::vector<std::string> after)
{
    std::vector<std::string> lines {"CALL [ deviceBrowser:didAddDevice:moreComing: ]", "Added Device Name Bridge Cam",
        "CALL [ deviceBrowser:didRemoveDevice:moreGoing: ]"};
    lines.insert(lines.end(), after.begin(), after.end());
    return lines;
}

} // namespace

TEST(HVDeviceBrowser, BrowsesOnlyWithTheNetworkLocationBitAndReportsAfterItsPause)
{
    auto camera = std::make_shared<BusCamera>();
    for (std::uint64_t mask : {std::uint64_t(0), std::uint64_t(0x100), std::uint64_t(0x500)}) {
        SCOPED_TRACE(mask);
        Recorder recorder;
        HVDeviceBrowser browser;
        browser.setDelegate(&recorder);
        browser.setBrowsedDeviceTypeMask(mask);
        browser.start();
        pump([] { return false; }, 200ms); // whatever the bus held before
        recorder.reports.clear();

        const auto attached = Clock::now();
        platform::usbcamera::attachInProcessCamera(camera);
        pump([&] { return !recorder.reports.empty(); }, mask & 0x400 ? 3s : 500ms);
        const auto detached = Clock::now();
        platform::usbcamera::detachInProcessCamera(camera);
        pump([&] { return recorder.reports.size() >= 2; }, mask & 0x400 ? 3s : 500ms);
        browser.stop();
        if (!(mask & 0x400)) {
            EXPECT_TRUE(recorder.reports.empty()); // no browser ran
            continue;
        }
        ASSERT_EQ(recorder.reports.size(), 2u);
        EXPECT_TRUE(recorder.reports[0].added);
        EXPECT_EQ(recorder.reports[0].name, "Bridge Cam");
        EXPECT_FALSE(recorder.reports[1].added);
        EXPECT_EQ(recorder.reports[1].name, "Bridge Cam");
        EXPECT_GE(recorder.reports[0].at - attached, HVDeviceBrowser::kReportDelay);
        EXPECT_GE(recorder.reports[1].at - detached, HVDeviceBrowser::kReportDelay);
    }
}

// The browser's trace lines: each operation names itself, an arrival names
// its camera, and a stop while stopped writes its lines all the same.
TEST(HVDeviceBrowser, TraceLinesNameEachStepAndTheArrivingCamera)
{
    auto camera = std::make_shared<BusCamera>();
    Recorder recorder;
    HVDeviceBrowser browser;
    browser.setDelegate(&recorder);
    const CapturedLog::Lines off {{solvane::applog::Level::info, "CALL [ start ]"},
        {solvane::applog::Level::info, "CALL [ startICDeviceBrowser ]"}};
    {
        CapturedLog log;
        browser.start(); // no network location bit: nothing runs
        EXPECT_EQ(log.lines, off);
    }
    browser.setBrowsedDeviceTypeMask(0x500);
    browser.start();
    pump([] { return false; }, 200ms);
    recorder.reports.clear();
    CapturedLog log;
    platform::usbcamera::attachInProcessCamera(camera);
    pump([&] { return !recorder.reports.empty(); });
    platform::usbcamera::detachInProcessCamera(camera);
    pump([&] { return recorder.reports.size() >= 2; });
    browser.stop();
    browser.stop();
    EXPECT_EQ(textsOf(log), arrivalAndRemovalLines({"CALL [ stop ]", "CALL [ stopICDeviceBrowser ]", "CALL [ stop ]",
                                "CALL [ stopICDeviceBrowser ]"}));
}

// Without a delegate a report is logged and dropped without the pause.
TEST(HVDeviceBrowser, WithoutADelegateReportsAreDroppedWithoutThePause)
{
    auto camera = std::make_shared<BusCamera>();
    HVDeviceBrowser browser;
    browser.setBrowsedDeviceTypeMask(0x500);
    browser.start();
    pump([] { return false; }, 200ms);
    CapturedLog log;
    const auto longest = [&] {
        // The longest single turn of the main loop while the bus reports.
        auto worst = Clock::duration::zero();
        const auto end = Clock::now() + 400ms;
        while (Clock::now() < end) {
            const auto before = Clock::now();
            platform::RunLoop::main().runOnce(10ms);
            worst = std::max(worst, Clock::now() - before);
        }
        return worst;
    };
    platform::usbcamera::attachInProcessCamera(camera);
    EXPECT_LT(longest(), HVDeviceBrowser::kReportDelay);
    platform::usbcamera::detachInProcessCamera(camera);
    EXPECT_LT(longest(), HVDeviceBrowser::kReportDelay);
    browser.stop();
    EXPECT_EQ(textsOf(log), arrivalAndRemovalLines({"CALL [ stop ]", "CALL [ stopICDeviceBrowser ]"}));
}

namespace {

class NetworkRecorder : public BonjourBrowserProtocol {
public:
    explicit NetworkRecorder(const HVNWBrowser& browser) : browser_(browser) {}
    void addDevice() override { sizesSeen.push_back(browser_.devices().size()); }
    void removeDevice() override { ++removals; }
    std::vector<std::size_t> sizesSeen; // the list's length at each call
    int removals = 0;

private:
    const HVNWBrowser& browser_;
};

} // namespace

// Each service found: one "Added" line, one delegate call made before the
// list grows, and one entry whose index is the list's length before it. A
// name reported twice (two interfaces) gives two entries.
TEST(HVNWBrowser, EachFoundServiceIsOneCallAndOneEntry)
{
    const platform::test::ScopedEnv backend("SOLVANE_DNSSD_BACKEND", "static");
    const platform::test::ScopedEnv list("SOLVANE_DNSSD_STATIC",
        R"([{"name": "Camera A", "host": "127.0.0.1", "port": 15740},
            {"name": "Camera B", "host": "127.0.0.2", "port": 15740},
            {"name": "Camera A", "host": "127.0.0.3", "port": 15740}])");
    HVNWBrowser browser;
    NetworkRecorder recorder(browser);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(browser.scan("_ptp._tcp.", "local."));
    browser.setDelegate(&recorder); // in place before the first report, as the delegate does it
    pump([&] { return browser.devices().size() >= 3; });
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(recorder.sizesSeen, (std::vector<std::size_t> {0, 1, 2}));
    ASSERT_EQ(browser.devices().size(), 3u);
    const std::vector<std::string> names {"Camera A", "Camera B", "Camera A"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(browser.devices()[i].device, names[i]);
        EXPECT_EQ(browser.devices()[i].IsIndexed, std::int64_t(i));
        EXPECT_EQ(browser.devices()[i].id.size(), 36u);
    }
    EXPECT_NE(browser.devices()[0].id, browser.devices()[2].id); // a fresh identity each
    EXPECT_NE(browser.devices()[0], browser.devices()[2]);
    std::size_t added = 0;
    for (std::size_t at = out.find("NW Browser: Added\n"); at != std::string::npos;
         at = out.find("NW Browser: Added\n", at + 1))
        ++added;
    EXPECT_EQ(added, 3u);
    EXPECT_EQ(recorder.removals, 0);
    EXPECT_EQ(out.find("NW Browser: new bonjour discovery - ready\n"), 0u);
    // The last report lists all three results before its own line.
    EXPECT_NE(out.find("NW Browser: Scan results found:\nCamera A\nCamera B\nCamera A\nNW Browser: Added\n"),
        std::string::npos);
}

// A removal calls the delegate once and takes away the first entry of its
// name only; the entries left keep their indexes, the next one gets the
// list's length, and a name the list does not hold changes nothing. The
// results printed are those left.
TEST(HVNWBrowser, ARemovalTakesTheFirstEntryOfItsNameOnly)
{
    HVNWBrowser browser;
    NetworkRecorder recorder(browser);
    browser.setDelegate(&recorder);
    platform::dnssd::ServiceBrowserDelegate& reports = browser;
    const auto service = [](const char* name) {
        return std::make_shared<platform::dnssd::Service>(name, "_ptp._tcp.", "local.");
    };
    for (const char* name : {"Camera A", "Camera B", "Camera A"})
        reports.didFindService(service(name), false);

    testing::internal::CaptureStdout();
    reports.didRemoveService(service("Camera A"), false);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "NW Browser: Scan results found:\nCamera B\nCamera A\nNW Browser: Removed\n");
    EXPECT_EQ(recorder.removals, 1);
    ASSERT_EQ(browser.devices().size(), 2u);
    EXPECT_EQ(browser.devices()[0].device, "Camera B");
    EXPECT_EQ(browser.devices()[0].IsIndexed, 1);
    EXPECT_EQ(browser.devices()[1].device, "Camera A");
    EXPECT_EQ(browser.devices()[1].IsIndexed, 2);

    testing::internal::CaptureStdout();
    reports.didRemoveService(service("Camera C"), false);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(recorder.removals, 2);
    EXPECT_EQ(browser.devices().size(), 2u);

    testing::internal::CaptureStdout();
    reports.didFindService(service("Camera D"), false);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(browser.devices().size(), 3u);
    EXPECT_EQ(browser.devices()[2].IsIndexed, 2);
}

// The state handler's lines; a failure names its cause and cancels the search.
TEST(HVNWBrowser, EachStateWritesItsLineAndAFailureItsCause)
{
    HVNWBrowser browser;
    CapturedLog log(solvane::applog::Level::error);
    browser.stateChanged(HVNWBrowser::State::ready);
    browser.stateChanged(HVNWBrowser::State::setup);
    browser.stateChanged(HVNWBrowser::State::other);
    static_cast<platform::dnssd::ServiceBrowserDelegate&>(browser).didFailSearch("Daemon not running");
    using solvane::applog::Level;
    EXPECT_EQ(log.lines, (CapturedLog::Lines {{Level::output, "NW Browser: new bonjour discovery - ready"},
                             {Level::output, "NW Browser: ooh, apparently in SETUP state"},
                             {Level::output, "NW Browser: now in Error state: Daemon not running"}}));
}

// The pause holds the thread the bus reports on: nothing else the main loop
// has runs between the bus's report and the delegate's, so no other report
// (another camera's, the network browser's) can come in between.
TEST(HVDeviceBrowser, ThePauseHoldsTheReportingThread)
{
    auto camera = std::make_shared<BusCamera>();
    Recorder recorder;
    HVDeviceBrowser browser;
    browser.setDelegate(&recorder);
    browser.setBrowsedDeviceTypeMask(0x500);
    browser.start();
    pump([] { return false; }, 200ms);
    recorder.reports.clear();

    // A task that runs on every turn of the main loop, noting when.
    std::vector<Clock::time_point> turns;
    bool ticking = true;
    std::function<void()> tick = [&] {
        turns.push_back(Clock::now());
        if (ticking)
            platform::RunLoop::main().post(tick);
    };
    platform::RunLoop::main().post(tick);
    platform::usbcamera::attachInProcessCamera(camera);
    pump([&] { return !recorder.reports.empty(); }, 3s);
    ticking = false;
    pump([] { return false; }, 20ms);
    platform::usbcamera::detachInProcessCamera(camera);
    pump([&] { return recorder.reports.size() >= 2; }, 3s);
    browser.stop();
    ASSERT_EQ(recorder.reports.size(), 2u);
    const auto reported = recorder.reports[0].at;
    const auto during = std::count_if(turns.begin(), turns.end(), [&](Clock::time_point t) {
        return t < reported && t > reported - HVDeviceBrowser::kReportDelay + 5ms;
    });
    EXPECT_EQ(during, 0) << "the main loop ran during the pause";
    EXPECT_GE(turns.size(), 2u); // it turned before the report and after it
}
