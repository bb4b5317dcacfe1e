#include "app/panes/chooser/DeviceSelection.h"
#include "../../shared/CameraLinkDouble.h"
#include "../../shared/FakeCameraRoad.h"
#include "../../shared/SyncHostDouble.h"
#include "LaunchedOnFakeModule.h"
#include "app/model/DeviceDetails.h"
#include "app/bridge/HalvoUIManager.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/shared/Constants.h"
#include "app/utilities/SyncHooks.h"

#include "platform/bundle/DynamicLibrary.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

using namespace solvane;
using namespace solvane::chooser;
using namespace std::chrono_literals;

namespace {

std::vector<std::shared_ptr<bridge::DeviceDetails>> cameras(int n)
{
    std::vector<std::shared_ptr<bridge::DeviceDetails>> out;
    for (int i = 0; i < n; ++i) {
        auto d = std::make_shared<bridge::DeviceDetails>();
        d->ID = 100 + i;
        d->Name = std::make_shared<std::string>("Cam " + std::to_string(i));
        out.push_back(d);
    }
    return out;
}

TEST(DeviceButtons, ShowTheFirstFiveAndMarkTheConnectedOne)
{
    for (const auto& b : deviceButtonStates({}, nullptr))
        EXPECT_FALSE(b.visible);

    auto three = cameras(3);
    auto connected = std::make_shared<bridge::DeviceDetails>();
    connected->ID = 101; // another object with the second camera's identifier
    const auto buttons = deviceButtonStates(three, connected);
    EXPECT_TRUE(buttons[2].visible);
    EXPECT_FALSE(buttons[3].visible);
    EXPECT_EQ(buttons[1].title, "Cam 1");
    EXPECT_TRUE(buttons[1].on);
    EXPECT_EQ(buttons[1].image, "buttonbtn_bgsetting_btn-current");
    EXPECT_EQ(buttons[1].titleColor, "Colorsblack_19");
    EXPECT_FALSE(buttons[0].on);
    EXPECT_EQ(buttons[0].image, "buttonbtn_bgsetting_btn-normal");

    const auto seven = deviceButtonStates(cameras(7), nullptr);
    EXPECT_TRUE(seven[4].visible);
    EXPECT_EQ(seven[4].title, "Cam 4");
}

TEST(DeviceButtons, PressDecidesConnectSwitchOrDisconnect)
{
    auto list = cameras(2);
    EXPECT_EQ(selectionStep({}, nullptr, 0), SelectionStep::None);
    EXPECT_EQ(selectionStep(list, nullptr, 4), SelectionStep::None);
    EXPECT_EQ(selectionStep(list, nullptr, 1), SelectionStep::Connect);
    EXPECT_EQ(selectionStep(list, list[1], 1), SelectionStep::Disconnect);
    EXPECT_EQ(selectionStep(list, list[0], 1), SelectionStep::Switch);
}

// The chooser's host and view on the launched delegate: its camera facade
// and state, and a capability sync of the test's own. The view's reports and
// the failure calls (firmware alert, state-only disconnection) are noted in
// `calls`; the disconnection mark and the camera menu item do nothing here
// (the chooser's wiring test follows them on the delegate).
struct ChooserDouble final : DeviceSelectionHost, DeviceSelectionView {
    ChooserDouble(shell::AppDelegate& delegate, bridge::HalvoUIManager& manager, std::vector<std::string>& calls)
        : delegate(delegate), manager(manager), calls(calls)
    {
    }
    camera::ConnectionCamera* connectionCamera() override { return delegate.appControler(); }
    void updateDeviceList(std::function<void()> done) override
    {
        manager.updateDeviceListInBackground([done = std::move(done)](bool) { done(); });
    }
    utilities::AppState& app() override { return delegate.state(); }
    void readCapabilities(const std::shared_ptr<bridge::DeviceDetails>& device, std::function<void(bool filled)> done) override
    {
        manager.getEnumCapabilityForCurrentDevice(device, std::move(done));
    }
    void resetCameraImageMonitorOnDisconnect() override { manager.resetCameraImageMonitorOnDisconnect(); }
    void showFirmwareAlert() override { calls.push_back("firmware"); }
    void disconnectCurrentDevice() override { calls.push_back("disconnect"); }
    void setDisconnectedCalled() override { }
    void setCameraMenuItemOn() override { }
    std::string localized(std::string_view key) override { return std::string(key); }
    std::function<void(std::function<void()>)> applicationHandOff() override { return application.handOff(); }
    solvane::panes::PaneLife application;
    void deviceselectionUpdate() override { calls.push_back("update"); }
    void closeWindow() override { calls.push_back("close"); }
    void closeLiveViewWindow() override { calls.push_back("live"); }

    shell::AppDelegate& delegate;
    bridge::HalvoUIManager& manager;
    std::vector<std::string>& calls;
};

// The application launched on the fake module with its one camera connected.
class DeviceSelectionFlow : public ::testing::Test {
protected:
    void SetUp() override { app.launch(); }
    void TearDown() override { app.quit(); }

    LaunchedOnFakeModule app;
    platform::DynamicLibrary& fake = app.fake;
    shell::AppDelegate& delegate = app.delegate;
    // The test's own capability sync's hooks and host.
    utilities::SyncHooks steps {delegate.state()};
    SyncHostDouble syncHost;

    // A chooser over the launched application, its view and host noting their calls.
    struct ChooserAtHand {
        explicit ChooserAtHand(DeviceSelectionFlow& t)
            : manager(*t.delegate.appControler(), t.delegate.state(), t.steps, t.syncHost)
            , surroundings(t.delegate, manager, calls)
            , link([&t] { return t.delegate.appControler(); })
            , chooser(std::make_unique<DeviceSelection>(*t.delegate.appControler(), link, surroundings, surroundings))
        {
        }
        bridge::HalvoUIManager manager;
        std::vector<std::string> calls;
        ChooserDouble surroundings;
        BridgeLinkDouble link;
        std::unique_ptr<DeviceSelection> chooser;
    };
};

TEST_F(DeviceSelectionFlow, DisconnectsAndConnectsTheCameraHeadless)
{
    // What the launch left queued is told first.
    for (int i = 0; i < 100 && platform::RunLoop::main().runOnce(20ms) == platform::RunLoop::RunResult::handledSource; ++i) {
    }
    std::vector<std::string> told;
    auto& center = platform::NotificationCenter::defaultCenter();
    std::vector<platform::NotificationCenter::ObserverId> ids;
    for (std::string_view name : {Constants::disConnectDeviceNotif, Constants::iconConnectionNotif, Constants::updateUINotif, Constants::updateMainUINotif})
        ids.push_back(center.addObserver(std::string(name), nullptr, [&](const platform::Notification& n) { told.push_back(n.name); }));

    bridge::HalvoUIManager manager(*delegate.appControler(), delegate.state(), steps, syncHost);
    {
        ChooserDouble surroundings(delegate, manager, told);
        BridgeLinkDouble chooserLink([&] { return delegate.appControler(); });
        DeviceSelection chooser(*delegate.appControler(), chooserLink, surroundings, surroundings);
        auto pump = [&](const std::function<bool()>& done) {
            for (int i = 0; i < 200 && !done(); ++i)
                platform::RunLoop::main().runOnce(20ms);
        };
        chooser.deviceSelectionButoon(0);
        pump([&] { return told.size() >= 5; });
        EXPECT_FALSE(delegate.state().connectedDeviceDetails);
        EXPECT_EQ(told, (std::vector<std::string>{std::string(Constants::disConnectDeviceNotif), std::string(Constants::updateMainUINotif), "update", "close",
                            std::string(Constants::updateUINotif)}));

        told.clear();
        chooser.deviceSelectionButoon(0);
        pump([&] { return told.size() >= 6; });
        ASSERT_TRUE(delegate.state().connectedDeviceDetails);
        EXPECT_EQ(delegate.state().connectedDeviceDetails->ID, 7);
        EXPECT_FALSE(chooser.isDeviceSelected());
        EXPECT_EQ(told, (std::vector<std::string>{"live", std::string(Constants::iconConnectionNotif), "update", "close", std::string(Constants::updateUINotif),
                            std::string(Constants::updateMainUINotif)}));
    }
    for (auto id : ids)
        center.removeObserver(id);
}

// Freeing the camera's controls, as it is let go and as it connects, goes
// down the camera's road behind the writes on it; its settings are read only
// once that is done.
TEST_F(DeviceSelectionFlow, ItsCameraWritesGoDownTheCamerasRoad)
{
    for (int i = 0; i < 100 && platform::RunLoop::main().runOnce(20ms) == platform::RunLoop::RunResult::handledSource; ++i) {
    }
    FakeCameraRoad road;
    delegate.appControler()->setRoad(&road);
    constexpr std::int32_t lock = bridge::setting::LockCamera;
    const auto pump = [](const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i)
            platform::RunLoop::main().runOnce(20ms);
    };
    bridge::HalvoUIManager manager(*delegate.appControler(), delegate.state(), steps, syncHost);
    {
        std::vector<std::string> calls;
        ChooserDouble surroundings(delegate, manager, calls);
        BridgeLinkDouble chooserLink([&] { return delegate.appControler(); });
        chooserLink.roads = &road;
        DeviceSelection chooser(*delegate.appControler(), chooserLink, surroundings, surroundings);
        chooser.deviceSelectionButoon(0);
        EXPECT_EQ(road.settings, std::vector<std::int32_t> {lock});
        pump([] { return false; }); // nothing happens before the road's turn
        EXPECT_TRUE(delegate.state().connectedDeviceDetails);
        road.runAll();
        pump([&] { return !delegate.state().connectedDeviceDetails; });
        EXPECT_FALSE(delegate.state().connectedDeviceDetails);

        chooser.deviceSelectionButoon(0);
        pump([&] { return road.works.size() == 1; });
        EXPECT_EQ(road.settings, (std::vector<std::int32_t> {lock, lock}));
        // Freeing the controls of the camera just connected is an unlock on its road (an unlock posts nothing).
        ASSERT_EQ(road.works.size(), 1u);
        ASSERT_EQ(road.cameras.size(), 2u);
        ASSERT_NE(road.cameras.back(), nullptr);
        EXPECT_EQ(road.cameras.back()->ID, 7);
        EXPECT_FALSE(delegate.state().connectedDeviceDetails) << "read before its controls were freed";
        pump([&] {
            road.runAll();
            return delegate.state().connectedDeviceDetails != nullptr;
        });
        ASSERT_TRUE(delegate.state().connectedDeviceDetails);
        EXPECT_EQ(delegate.state().connectedDeviceDetails->ID, 7);
    }
    road.runAll();
    delegate.appControler()->setRoad(nullptr);
}

// A refused connection: the live-view window closed, the firmware alert only
// for the firmware refusal, the state-only disconnection only after a switch,
// and the chooser left open.
TEST_F(DeviceSelectionFlow, FailedConnectionShowsTheFirmwareAlertOnlyForAFirmwareRefusal)
{
    delegate.appControler()->connectRetryDelay = 1ms;
    fake.function<void(int)>("FakeSdk_setCameras")(2);
    delegate.appControler()->enumDevices();
    const auto first = delegate.state().connectedDeviceDetails;
    bridge::HalvoUIManager manager(*delegate.appControler(), delegate.state(), steps, syncHost);
    struct Case {
        bool switching;
        std::int32_t result;
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{false, 179, {"live", "firmware"}}, Case{false, kHvTROVResult_InvalidDeviceId, {"live"}},
             Case{true, 179, {"live", "firmware", "disconnect"}}}) {
        delegate.state().connectedDeviceDetails = c.switching ? first : nullptr;
        fake.function<void(int, int32_t)>("FakeSdk_setConnectFailures")(100, c.result);
        std::vector<std::string> calls;
        ChooserDouble surroundings(delegate, manager, calls);
        BridgeLinkDouble chooserLink([&] { return delegate.appControler(); });
        DeviceSelection chooser(*delegate.appControler(), chooserLink, surroundings, surroundings);
        chooser.deviceSelectionButoon(1);
        for (int i = 0; i < 200 && calls.empty(); ++i)
            platform::RunLoop::main().runOnce(20ms);
        EXPECT_EQ(calls, c.calls) << c.switching << " " << c.result;
        EXPECT_FALSE(delegate.state().connectedDeviceDetails);
    }
}

// The chooser closed while its camera connects: it does not wait for the
// camera, the connection goes on to its end, and of its report only the
// application's part runs (the live-view window closes; the view is not told).
TEST_F(DeviceSelectionFlow, ClosingDuringAConnectionDoesNotWaitForTheCamera)
{
    delegate.appControler()->connectRetryDelay = 2s;
    fake.function<void(int)>("FakeSdk_setCameras")(2);
    delegate.appControler()->enumDevices();
    delegate.state().connectedDeviceDetails = nullptr;
    fake.function<void(int, int32_t)>("FakeSdk_setConnectFailures")(1, kHvTROVResult_InvalidDeviceId);
    auto attempts = fake.function<int()>("FakeSdk_connectAttempts");
    const int before = attempts();
    ChooserAtHand hand(*this);
    std::vector<std::string>& calls = hand.calls;
    auto& chooser = hand.chooser;
    chooser->deviceSelectionButoon(1);
    for (int i = 0; i < 500 && attempts() == before; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(attempts(), before + 1); // refused once: the connection waits to try again

    const auto start = std::chrono::steady_clock::now();
    chooser.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);

    for (int i = 0; i < 300 && attempts() < before + 2; ++i)
        platform::RunLoop::main().runOnce(20ms);
    EXPECT_EQ(attempts(), before + 2);
    for (int i = 0; i < 50 && platform::RunLoop::main().runOnce(20ms) == platform::RunLoop::RunResult::handledSource; ++i) {
    }
    EXPECT_EQ(calls, std::vector<std::string> {"live"});
}

// The chooser closed while its camera is let go: the application no longer
// holds it either, and the chooser's view is not told.
TEST_F(DeviceSelectionFlow, ClosingDuringADisconnectionLetsTheCameraGo)
{
    for (int i = 0; i < 100 && platform::RunLoop::main().runOnce(20ms) == platform::RunLoop::RunResult::handledSource; ++i) {
    }
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    ChooserAtHand hand(*this);
    std::vector<std::string>& calls = hand.calls;
    auto& chooser = hand.chooser;
    chooser->deviceSelectionButoon(0);
    chooser.reset();
    for (int i = 0; i < 200 && delegate.state().connectedDeviceDetails; ++i)
        platform::RunLoop::main().runOnce(20ms);
    EXPECT_FALSE(delegate.state().connectedDeviceDetails) << "the module let the camera go, the application holds it";
    EXPECT_TRUE(calls.empty());
}

// A camera locked to the computer whose unlock fails stays connected in the
// module; the chooser reports it disconnected, and the application then
// holds no camera and no undo, as it reports.
TEST_F(DeviceSelectionFlow, ADisconnectionWhoseUnlockFailsLetsTheCameraGoAsItReports)
{
    for (int i = 0; i < 100 && platform::RunLoop::main().runOnce(20ms) == platform::RunLoop::RunResult::handledSource; ++i) {
    }
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    delegate.state().connectedDeviceDetails->edit().release().isPCModeLockCamera = 1;
    delegate.state().undoRedo.registerUndoRedo(3, 1, "UpdateUINotif");
    fake.function<void(uint32_t)>("FakeSdk_setRefusedSet")(kHvTROVCapability_LockCamera);
    std::vector<std::string> told;
    bridge::HalvoUIManager manager(*delegate.appControler(), delegate.state(), steps, syncHost);
    {
        ChooserDouble surroundings(delegate, manager, told);
        BridgeLinkDouble chooserLink([&] { return delegate.appControler(); });
        DeviceSelection chooser(*delegate.appControler(), chooserLink, surroundings, surroundings);
        chooser.deviceSelectionButoon(0);
        for (int i = 0; i < 200 && told.size() < 2; ++i)
            platform::RunLoop::main().runOnce(20ms);
    }
    fake.function<void(uint32_t)>("FakeSdk_setRefusedSet")(0);
    EXPECT_EQ(told, (std::vector<std::string> {"update", "close"}));
    EXPECT_FALSE(delegate.state().connectedDeviceDetails);
    EXPECT_EQ(delegate.state().undoRedo.undoCount(), 0u);
}

} // namespace
