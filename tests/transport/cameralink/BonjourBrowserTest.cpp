/*
 * Runs the network camera browser against a scripted list of services and checks what it reports,
 * then checks how the store of paired devices decides which cameras are let in. A test builds
 * service entries, publishes them through environment variables, starts a browser and runs the run
 * loop for a fixed time, after which the delegate's log holds the reports in order. Removals and a
 * stopped search are played by calling the browser's own handlers. The pairing tests write store
 * files into the preferences and data folders, so they share state on disk as well as in the
 * environment.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "BGLBonjourBrowser.h"
#include "BGLDeviceBrowser.h"
#include "BGLSupportUtil.h"
#include "platform/runloop/RunLoop.h"

using namespace bellgate;
using namespace std::chrono_literals;

namespace {

// Builds one service as a JSON object. The arguments are pasted in unescaped, so they must not
// contain quotes or backslashes. The apps text decides the mode a camera is detected in, and the
// vid is "v" for every entry.
std::string entry(const std::string& name, const std::string& guid, const std::string& apps)
{
    return R"({"name": ")" + name + R"(", "host": "127.0.0.1", "port": 9, "txt": {"guid": ")" + guid +
           R"(", "vid": "v", "pid": "p", "seq": "s", "ver": "1", "apps": ")" + apps + R"("}})";
}

// Replaces the whole list for the process, so the entries of an earlier test do not linger. It is
// called before a browser starts.
void announce(const std::vector<std::string>& entries)
{
    std::string list = "[";
    for (std::size_t i = 0; i < entries.size(); ++i)
        list += (i ? "," : "") + entries[i];
    list += "]";
    ::setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
    ::setenv("SOLVANE_DNSSD_STATIC", list.c_str(), 1);
}

// Runs the loop for the full time instead of stopping at the first report, so a test can also show
// that nothing further arrives. Each pass is given only the time still left.
void pump(std::chrono::milliseconds d)
{
    const auto end = std::chrono::steady_clock::now() + d;
    while (std::chrono::steady_clock::now() < end)
        platform::RunLoop::current().runOnce(end - std::chrono::steady_clock::now());
}

// Turns each callback into a line of text, so one comparison checks the kind, the order and the
// details of all reports. Pairing cameras are logged by name, control and transfer cameras by
// guid.
struct Reports : BGLBonjourBrowserDelegate {
    void bonjourBrowserDidRemoveDevice(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>& d) override
    {
        log.push_back("remove " + d->guid());
    }
    void bonjourBrowserDidDetectCamera(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>& d) override
    {
        log.push_back("camera " + d->guid());
    }
    void bonjourBrowserDidDetectImageTransferCamera(BGLBonjourBrowser&,
                                                    const std::shared_ptr<BGLCameraDevice>& d) override
    {
        log.push_back("transfer " + d->guid() + " " + d->vid);
    }
    void bonjourBrowserDidDetectPairingCamera(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>& d) override
    {
        log.push_back("pairing " + d->name());
    }
    void bonjourBrowserDidDetectErrorMode(BGLBonjourBrowser&, std::int64_t mode,
                                          const std::shared_ptr<BGLCameraDevice>&) override
    {
        log.push_back("error " + std::to_string(mode));
    }
    void bonjourBrowserDidLosePairingCamera(BGLBonjourBrowser&, const std::shared_ptr<BGLCameraDevice>& d) override
    {
        log.push_back("lost " + d->name());
    }
    std::vector<std::string> log;
};

// A browser told of the entries, once it has detected them.
struct Browsing {
    explicit Browsing(const std::vector<std::string>& entries)
    {
        announce(entries);
        // The delegate is set before browsing starts, so the first detections are logged too.
        // ACameraNoOneIsToldOfKeepsNoIdentity shows what happens without one.
        browser.setDelegate(&reports);
        browser.startBrowsing();
        pump(200ms);
    }
    // The tests unpack this struct with a structured binding, which follows the order of the
    // members. As the reports come first, they also outlive the browser that points to them.
    Reports reports;
    BGLBonjourBrowser browser;
};

} // namespace

TEST(BGLBonjourBrowser, DetectsEachCameraByItsMode)
{
    announce({entry("a", "aa01", "$DSC"), entry("b", "bb02", "RB3T"), entry("c", "cc03", "rb3t"),
              entry("d", "dd04", "RB4S"), entry("e", "ee05", "PAIR"), entry("f", "ee05", "$DSC")});
    Reports reports;
    BGLBonjourBrowser browser;
    browser.setDelegate(&reports);
    browser.startBrowsing();
    pump(200ms);
    // Six services give four reports. Lower-case rb3t matches no mode, and f, which repeats the
    // guid of e, brings no second camera report. Device guids come out in upper case: aa01 is
    // reported as AA01.
    EXPECT_EQ(reports.log, (std::vector<std::string>{"camera AA01", "transfer BB02 v", "error 0", "pairing e"}));
    EXPECT_EQ(browser.services().size(), 6u);
    EXPECT_EQ(browser.detectedDevices().size(), 3u); // the error-mode camera is not kept
    // mVid is read without a browser, so it is state shared by the process, not by one instance.
    EXPECT_EQ(mVid.value_or(""), "v");
    // The browser's own guid keeps the case of the announcement, unlike the guid in the reports.
    EXPECT_EQ(browser.getGuid().value_or(""), "ee05");
}

TEST(BGLBonjourBrowser, OnlyTheCurrentCamerasServiceDropsIt)
{
    Browsing browsing({entry("pairing", "0001", "PAIR"), entry("control", "0002", "$DSC")});
    auto& [reports, browser] = browsing;
    ASSERT_EQ(reports.log.size(), 2u);
    std::shared_ptr<platform::dnssd::Service> pairing, control;
    for (const auto& s : browser.services())
        (s->name() == "pairing" ? pairing : control) = s;
    ASSERT_TRUE(pairing && control);

    // The handler is called directly, so the test picks which service goes and in what order.
    // Dropping the pairing service is silent here because the control camera is the current one.
    browser.didRemoveService(pairing, false); // another service: the camera stays
    EXPECT_EQ(reports.log.size(), 2u);
    EXPECT_TRUE(browser.getGuid());
    browser.didRemoveService(control, false);
    ASSERT_EQ(reports.log.size(), 3u);
    EXPECT_EQ(reports.log.back(), "remove 0002");
    // Once the current camera is dropped, the browser's guid is cleared with it.
    EXPECT_FALSE(browser.getGuid());
}

// A search that stopped forgets every service and detected device without a
// report; the current device and the identity stay.
TEST(BGLBonjourBrowser, AStoppedSearchForgetsItsServices)
{
    Browsing browsing({entry("a", "aa01", "$DSC"), entry("e", "ee05", "PAIR")});
    auto& [reports, browser] = browsing;
    ASSERT_EQ(browser.services().size(), 2u);
    ASSERT_EQ(browser.detectedDevices().size(), 2u);
    const auto device = browser.device();
    ASSERT_TRUE(device);
    // The count is taken before the stop, so any report the stop caused would show up as a longer
    // log.
    const std::size_t reported = reports.log.size();

    browser.didStopSearch();
    EXPECT_TRUE(browser.services().empty());
    EXPECT_TRUE(browser.pendingServicesToResolve().empty());
    EXPECT_TRUE(browser.detectedDevices().empty());
    EXPECT_EQ(reports.log.size(), reported);
    // Clearing the detected list does not release the current device: the browser still returns
    // the same object.
    EXPECT_EQ(browser.device(), device);
    EXPECT_EQ(browser.getGuid().value_or(""), "ee05");
    pump(100ms); // nothing more comes from the stopped search
    EXPECT_TRUE(browser.services().empty());
    EXPECT_EQ(reports.log.size(), reported);
}

// With no delegate set the camera is still detected and its mode known, but the device's guid
// stays empty. The browser itself does remember the announced guid.
TEST(BGLBonjourBrowser, ACameraNoOneIsToldOfKeepsNoIdentity)
{
    announce({entry("a", "aa01", "$DSC")});
    BGLBonjourBrowser browser;
    browser.startBrowsing();
    pump(200ms);
    const auto detected = browser.detectedDevices();
    ASSERT_EQ(detected.size(), 1u);
    EXPECT_TRUE(detected[0]->isCameraControlMode());
    EXPECT_EQ(detected[0]->guid(), "");
    EXPECT_EQ(browser.getGuid().value_or(""), "aa01");
}

TEST(BGLBonjourBrowser, ABurstOfRemovalsLosesThePairingCameraOfItsLastReport)
{
    announce({entry("p1", "0001", "PAIR"), entry("p2", "0002", "PAIR"), entry("p3", "0003", "PAIR")});
    Reports reports;
    BGLBonjourBrowser browser;
    browser.setDelegate(&reports);
    browser.startBrowsing();
    pump(200ms);
    ASSERT_EQ(reports.log.size(), 3u);
    // The services are looked up by name, so the removals below do not depend on the order in
    // which the browser lists them.
    std::map<std::string, std::shared_ptr<platform::dnssd::Service>> byName;
    for (const auto& s : browser.services())
        byName[s->name()] = s;
    ASSERT_EQ(byName.size(), 3u);

    // The flag true leaves this removal unreported; the next one, with false, reports its own
    // camera, p3. Two services are gone by then, yet only one of the three detected devices is
    // dropped.
    browser.didRemoveService(byName["p1"], true);
    browser.didRemoveService(byName["p3"], false);
    EXPECT_EQ(reports.log, (std::vector<std::string>{"pairing p1", "pairing p2", "pairing p3", "lost p3"}));
    EXPECT_EQ(browser.detectedDevices().size(), 2u);

    // A name no detected camera has reports nothing.
    browser.didRemoveService(byName["p3"], false);
    // Still the three pairing reports and the single loss.
    EXPECT_EQ(reports.log.size(), 4u);
}

// A socket address reads as its IPv4 address; anything that is no IPv4
// socket address reads as no text.
TEST(BGLBonjourBrowser, ASocketAddressReadsAsItsDottedAddress)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(15740);
    // The bytes C0, A8, 01 and 14 are 192, 168, 1 and 20; htonl puts them into the network order
    // that the structure requires.
    address.sin_addr.s_addr = htonl(0xC0A80114); // 192.168.1.20
    Bytes data(sizeof address);
    std::memcpy(data.data(), &address, sizeof address);
    EXPECT_EQ(BGLBonjourBrowser::getStringFromAddressData(data), "192.168.1.20");
    // The IPv4 address fills bytes 4 to 7 of the structure, so seven bytes cut off its last part.
    EXPECT_EQ(BGLBonjourBrowser::getStringFromAddressData(Bytes(data.begin(), data.begin() + 7)), "");
    address.sin_family = AF_INET6;
    std::memcpy(data.data(), &address, sizeof address);
    // The length is still right and only the family has changed, so the family must be checked as
    // well.
    EXPECT_EQ(BGLBonjourBrowser::getStringFromAddressData(data), "");
}

TEST(BGLDeviceBrowser, PairingStoreDecidesAdmission)
{
    // No store has been written yet, and a missing store means that the device is not paired.
    EXPECT_FALSE(BGLDeviceBrowser::isPaired("ABC"));
    const std::string prefs = BGLSupportUtil::configFolder() + "/Halvo";
    std::filesystem::create_directories(prefs);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before isPaired reads it.
    std::ofstream(prefs + "/Radiobridge.pref")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>PairedDevicesGUID</key>)"
        << R"(<array><string>ABC</string></array></dict></plist>)";
    EXPECT_TRUE(BGLDeviceBrowser::isPaired("ABC")); // found under the preferences folder
    // The guid is compared with its case: the store holds ABC, so abc is not paired.
    EXPECT_FALSE(BGLDeviceBrowser::isPaired("abc"));
    // A broken store in the data folder is passed over for the preferences one.
    const std::string support = BGLSupportUtil::dataFolder() + "/Halvo";
    std::filesystem::create_directories(support);
    // This starts like a binary property list, but what follows cannot be parsed. The escape ends
    // before the g, which is no hex digit.
    std::ofstream(support + "/Radiobridge.pref") << "bplist00\x01garbage";
    EXPECT_TRUE(BGLDeviceBrowser::isPaired("ABC"));
    std::filesystem::remove(support + "/Radiobridge.pref");

    struct Delegate : BGLDeviceBrowserDelegate {
        void deviceBrowserDidAddDevice(BGLDeviceBrowser&, const std::shared_ptr<BGLDevice>&, bool) override
        {
            ++added;
        }
        void deviceBrowserDidRemoveDevice(BGLDeviceBrowser&, const std::shared_ptr<BGLDevice>&, bool) override {}
        int added = 0;
    } delegate;
    // The stranger's guid is not in the store, which lists only ABC, so the browser must neither
    // report nor keep it.
    announce({entry("stranger", "0FF1CE", "$DSC")});
    BGLDeviceBrowser browser;
    browser.setDelegate(&delegate);
    browser.setBrowsedDeviceTypeMask(BGLDeviceBrowser::kBrowseNetwork);
    browser.start();
    // The full wait matters, since the test looks for something that must not happen.
    pump(300ms);
    EXPECT_EQ(delegate.added, 0);
    EXPECT_TRUE(browser.devices().empty());
    browser.stop();
}

// The data folder is made when missing; when it cannot be made, no store is
// consulted at all, not even the preferences one.
TEST(BGLDeviceBrowser, PairingCheckNeedsAUsableDataFolder)
{
    const std::string prefs = BGLSupportUtil::configFolder() + "/Halvo";
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs + "/Radiobridge.pref")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>PairedDevicesGUID</key>)"
        << R"(<array><string>ABC</string></array></dict></plist>)";
    // Kept so that XDG_DATA_HOME can be set back at the end; other tests in the process use the
    // same folder.
    const std::string saved = BGLSupportUtil::dataFolder();
    const std::filesystem::path root = std::filesystem::path(saved).parent_path() / "pairing-data";
    // Clears what an earlier run may have left, so that the folder "fresh" is really missing when
    // isPaired is called.
    std::filesystem::remove_all(root);

    ::setenv("XDG_DATA_HOME", (root / "fresh").c_str(), 1);
    EXPECT_TRUE(BGLDeviceBrowser::isPaired("ABC"));
    // The check itself made the folder; the test only named it in the environment.
    EXPECT_TRUE(std::filesystem::is_directory(root / "fresh"));

    std::filesystem::create_directories(root);
    // A plain file stands where a parent folder is needed, so creating "data" below it fails
    // whatever rights the user has.
    std::ofstream(root / "blocker") << "not a folder";
    ::setenv("XDG_DATA_HOME", (root / "blocker" / "data").c_str(), 1);
    // The preferences store still lists ABC, as the first check showed, so only the unusable data
    // folder can turn the answer to false.
    EXPECT_FALSE(BGLDeviceBrowser::isPaired("ABC"));

    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    std::filesystem::remove_all(root);
    // Takes the store away again, so that ABC does not stay paired for a later check that expects
    // no store.
    std::filesystem::remove(prefs + "/Radiobridge.pref");
}
