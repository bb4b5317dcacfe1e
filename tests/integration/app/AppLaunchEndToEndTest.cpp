// The application as Solvane starts it (delegate, main window with its shutter
// pane, offscreen) against the real module and the camera simulator over
// PTP-IP (static DNS-SD list), in network and IPC namespaces of its own.
#include "../../app/mainwindow/MainWindowDoubles.h"
#include "../../app/shell/DelegateHostDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/AllDetails.h"
#include "app/mainwindow/MainWindowSession.h"
#include "app/shared/ValueLabels.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SharedDelegateState.h"
#include "app/utilities/StateChecks.h"
#include "app/utilities/Utilities.h"

#include "AppEndToEndFixture.h"
#include "../../app/shared/CapturedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <type_traits>

using namespace solvane;
using namespace appe2e;
namespace fs = std::filesystem;

namespace {

constexpr std::uint16_t kGetDevicePropValue = 0x1015;
constexpr std::uint16_t kSessionNotOpen = 0x2003;
constexpr std::uint32_t kWhiteBalance = 0x5005;
constexpr std::int32_t kWhiteBalanceNumber = 8;

class AppLaunchEndToEnd : public AppEndToEndFixture {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        setAppDelegate(&shared);
    }
    void TearDown() override
    {
        setAppDelegate(nullptr);
        AppEndToEndFixture::TearDown();
    }
    // What the camera itself holds for a property, past every layer of ours.
    std::vector<std::uint8_t> onCamera(std::uint32_t property)
    {
        return core.handle({kGetDevicePropValue, 0, {property}}, nullptr).data;
    }

    DelegateHostDouble host;

    shell::AppDelegate delegate {host};
    shell::SharedDelegateState shared {delegate};
};

} // namespace

TEST_F(AppLaunchEndToEnd, StartsConnectsReadsChangesCapturesAndReleasesTheCamera)
{
    delegate.connectionDelay = std::chrono::milliseconds(100);
    delegate.recheckDelay = std::chrono::milliseconds(200);
    delegate.recheckTries = 50;
    // Every line of the session is caught at its level, debug included.
    CapturedLog diagnostics(applog::Level::debug);
    const auto start = std::chrono::steady_clock::now();
    delegate.applicationWillFinishLaunching();
    ASSERT_TRUE(delegate.isSDKIntialize) << log();
    delegate.applicationDidFinishLaunching();
    auto& app = delegate.state();
    ASSERT_TRUE(pumpUntil([&] { return app.connectedDeviceDetails != nullptr; }, 30s)) << log();
    const auto connectedAfter = std::chrono::steady_clock::now() - start;
    std::printf("launch to a connected camera with its settings read: %lld ms\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(connectedAfter).count()));

    // The camera's model is filled from its capabilities.
    const auto camera = app.connectedDeviceDetails;
    EXPECT_FALSE(bridge::DeviceDetails::text(camera->Name).empty());
    std::vector<std::pair<const char*, const std::shared_ptr<bridge::TitleList>*>> lists;
    bridge::forEachField(*camera, [&](const char* name, const auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, bridge::OwnedField<std::shared_ptr<bridge::TitleList>>>)
            lists.emplace_back(name, &field.value());
    });
    std::string empty;
    for (const auto& [name, list] : lists)
        if (!*list || (*list)->empty())
            empty += std::string(" ") + name + " ";
    std::printf("setting lists filled: %zu of %zu; empty:%s\n",
        lists.size() - std::size_t(std::count(empty.begin(), empty.end(), ' ')) / 2, lists.size(), empty.c_str());
    // The lists of the settings the simulated camera offers.
    for (const char* name : {"exposureSettingsArray", "apertureSettingsArray", "isoSettingsArray", "wBSettingsArray"})
        EXPECT_EQ(empty.find(std::string(" ") + name + " "), std::string::npos) << name;
    EXPECT_TRUE(camera->exposure().shutterSettingsArray && !camera->exposure().shutterSettingsArray->empty());
    EXPECT_GE(camera->exposure().exposureSettingCurrentIndex, 0);
    // The simulated card is found: the camera records to its first slot, and
    // the main window shows no card error.
    EXPECT_EQ(camera->image().selectedSlotValue, static_cast<std::int32_t>(HvTROVSelectedSlot::kHVTROVSelectedSlot_Slot1)) << log();
    EXPECT_FALSE(utilities::checkisCardSlotEmpty(app));
    EXPECT_TRUE(delegate.mainMenu[shell::MenuOutlet::fileOpenMenuItem].enabled);
    EXPECT_TRUE(delegate.mainMenu[shell::MenuOutlet::cameraMenuItem].checked);

    // A setting changed through the facade is what the camera then holds.
    bridge::AppController& controller = *delegate.appControler();
    const auto before = onCamera(kWhiteBalance);
    const std::int32_t other = camera->colour().wBSettingCurrentIndex == 0 ? 1 : 0;
    // Camera writes run on a background queue while the main loop turns, as the panes do it.
    auto written = std::async(std::launch::async, [&] { return controller.setEnumCapability(kWhiteBalanceNumber, other); });
    ASSERT_TRUE(pumpUntil([&] { return written.wait_for(0s) == std::future_status::ready; }, 20s));
    ASSERT_TRUE(written.get()) << log();
    EXPECT_NE(onCamera(kWhiteBalance), before);

    // A still release from the main window's shutter pane, saved under the serial rule.
    auto& transfer = app.OptionObj->Transfer;
    transfer.prefix = "E2E";
    settings::NameConventionModal rule;
    rule.type = 0;
    rule.Serial = settings::SerialModal {1, 7, 7, 4};
    transfer.name_convention = rule;
    SessionShellDouble sessionShell(app);
    sessionShell.space = std::uint64_t(1) << 40;
    panes::MainWindowSession session(app, sessionShell, sessionShell, solvane::panes::SessionCameraWork::of(delegate.appControler()), false, "Solvane");
    camera->image().saveMediaCurrentIndex = 1; // to the computer
    const fs::path folder = utilities::Utilities::transferFolder(app);
    ASSERT_FALSE(folder.empty());
    fs::create_directories(folder); // a fresh home has no pictures folder yet
    ASSERT_TRUE(session.shutter().releaseTask().press()) << log();
    const auto named = [&](const char* stem) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.path().stem() == stem)
                return true;
        return false;
    };
    EXPECT_TRUE(pumpUntil([&] { return named("E2E-0007"); }, 60s)) << folder << "\n" << log();

    // Quitting hands the camera back: its session is closed.
    EXPECT_TRUE(delegate.applicationWillTerminate());
    EXPECT_TRUE(pumpUntil([&] {
        return core.handle({kGetDevicePropValue, 0, {kWhiteBalance}}, nullptr).code == kSessionNotOpen;
    }, 10s)) << log();

    // The session's diagnostics are kept at their levels; what the default
    // level writes (warnings and errors) is a few lines, not the session.
    const auto failures = std::count_if(diagnostics.lines.begin(), diagnostics.lines.end(),
        [](const auto& entry) { return entry.first <= applog::Level::warning; });
    std::printf("application log of the session: %zu lines, %zu of them warnings or errors\n", diagnostics.lines.size(),
        static_cast<std::size_t>(failures));
    EXPECT_LE(failures, 3) << diagnostics.text();
}
