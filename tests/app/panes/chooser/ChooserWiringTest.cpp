// The chooser on the application's delegate (fake module, one camera
// connected at launch): the disconnection mark and the camera menu item.
#include "app/model/DeviceDetails.h"
#include "../../shared/CameraLinkDouble.h"
#include "app/panes/chooser/DeviceSelectionVC.h"
#include "app/shared/Constants.h"
#include "app/shell/ChooserLinks.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../shared/FakeAppDelegate.h"
#include "FakeCameraWorld.h"
#include "LaunchedOnFakeModule.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::chooser;
using namespace std::chrono_literals;

namespace {

class ChooserOnTheDelegate : public QtAppSuite {
protected:
    void SetUp() override
    {
        app.launch();
        delegate.appControler()->connectRetryDelay = 1ms;
        app.host.onMenuChanged = [this] { ++menuChanges; };
    }
    void TearDown() override { app.quit(); }
    // Turns the main loop until `done`, then a little more for what follows it.
    static void pump(const std::function<bool()>& done)
    {
        for (int i = 0; i < 250 && !done(); ++i)
            platform::RunLoop::main().runOnce(20ms);
        // What is left queued, bounded: a repeating timer would keep it going.
        for (int i = 0; i < 100 && platform::RunLoop::main().runOnce(50ms) == platform::RunLoop::RunResult::handledSource; ++i) {
        }
    }
    bool cameraMenuItemOn() { return delegate.mainMenu[shell::MenuOutlet::cameraMenuItem].checked; }

    FakeAppDelegate appDelegateDouble;
    LaunchedOnFakeModule app;
    platform::DynamicLibrary& fake = app.fake;
    shell::AppDelegate& delegate = app.delegate;
    shell::DelegateChooserHost chooserHost {delegate};
    int menuChanges = 0;
};

TEST_F(ChooserOnTheDelegate, DisconnectionIsMarkedUntilTheNextConnectionWhichChecksTheCameraMenuItem)
{
    pump([] { return true; }); // what the launch left queued
    // The live-view window's closing marks the end of a refused connection.
    int liveViewCloses = 0;
    app.host.liveViewShown = [] { return true; };
    app.host.onCloseLiveView = [&] { ++liveViewCloses; };
    BridgeLinkDouble vcLink([&] { return delegate.appControler(); });
    DeviceSelectionVC vc(kDeviceSelectionLayout, chooserHost, vcLink);
    ASSERT_TRUE(vc.deviceButton(1).isOn());
    EXPECT_EQ(vc.titleLabel().text(), "IDS_DEVICESELECTION_TITLE"); // no language file loaded here

    ASSERT_FALSE(delegate.isDisconnectedCalled);
    vc.deviceButton(1).sendAction();
    EXPECT_TRUE(delegate.isDisconnectedCalled); // before the camera is let go
    pump([&] { return !delegate.state().connectedDeviceDetails; });
    ASSERT_FALSE(delegate.state().connectedDeviceDetails);
    EXPECT_TRUE(delegate.isDisconnectedCalled);

    // A refused connection checks nothing and leaves the mark.
    delegate.mainMenu[shell::MenuOutlet::cameraMenuItem].checked = false;
    menuChanges = 0;
    fake.function<void(int, int32_t)>("FakeSdk_setConnectFailures")(100, kHvTROVResult_InvalidDeviceId);
    vc.deviceButton(1).sendAction();
    pump([&] { return liveViewCloses == 1; });
    EXPECT_EQ(liveViewCloses, 1);
    EXPECT_FALSE(cameraMenuItemOn());
    EXPECT_EQ(menuChanges, 0);
    EXPECT_TRUE(delegate.isDisconnectedCalled);

    fake.function<void(int, int32_t)>("FakeSdk_setConnectFailures")(0, 0);
    delegate.state().isCompProcShootingFailedAlertShowing = true; // left by the camera before
    vc.deviceButton(1).sendAction();
    EXPECT_TRUE(delegate.isDisconnectedCalled); // a connection does not mark it
    pump([&] { return delegate.state().connectedDeviceDetails != nullptr; });
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    EXPECT_TRUE(cameraMenuItemOn());
    EXPECT_GE(menuChanges, 1);
    EXPECT_FALSE(delegate.isDisconnectedCalled); // cleared by the connection's refresh
    EXPECT_FALSE(delegate.state().isCompProcShootingFailedAlertShowing);
    app.host.liveViewShown = nullptr;
    app.host.onCloseLiveView = nullptr;
}

// A press on another camera: the connected one is let go without a
// disconnection notice, the setting lists are emptied, the chosen one connected.
TEST_F(ChooserOnTheDelegate, SwitchingToAnotherCamera)
{
    fake.function<void(int)>("FakeSdk_setCameras")(2);
    ASSERT_TRUE(delegate.appControler()->enumDevices());
    pump([] { return true; }); // what the launch left queued
    ASSERT_EQ(delegate.state().connectedDeviceDetails->ID, 7);
    delegate.state().undoRedo.registerUndoRedo(3, 1, "UpdateUINotif");
    delegate.state().undoRedo.registerRedo(3, 2, "UpdateUINotif");
    std::vector<std::string> told;
    auto& center = platform::NotificationCenter::defaultCenter();
    std::vector<platform::NotificationCenter::ObserverId> ids;
    for (std::string_view name : {Constants::disConnectDeviceNotif, Constants::iconDisconnectNotif, Constants::iconConnectionNotif})
        ids.push_back(center.addObserver(std::string(name), nullptr, [&](const platform::Notification& n) { told.push_back(n.name); }));

    BridgeLinkDouble vcLink([&] { return delegate.appControler(); });

    DeviceSelectionVC vc(kDeviceSelectionLayout, chooserHost, vcLink);
    ASSERT_TRUE(vc.deviceButton(1).isOn());
    vc.deviceButton(2).sendAction();
    EXPECT_TRUE(delegate.isDisconnectedCalled);
    pump([&] { return !told.empty(); });
    for (auto id : ids)
        center.removeObserver(id);
    // No disconnection notice; the connection's own (the refresh's pixel-shift
    // status read posts one as well).
    ASSERT_FALSE(told.empty());
    for (const auto& name : told)
        EXPECT_EQ(name, Constants::iconConnectionNotif);
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    EXPECT_EQ(delegate.state().connectedDeviceDetails->ID, 8);
    EXPECT_EQ(delegate.state().undoRedo.undoCount(), 0u);
    EXPECT_EQ(delegate.state().undoRedo.redoCount(), 0u);
    EXPECT_TRUE(cameraMenuItemOn());
    EXPECT_FALSE(delegate.isDisconnectedCalled);
}

// The live-view window closes as a connection from the chooser ends, also
// when it fails and when the chooser itself has been closed meanwhile; not
// when it is not displayed.
TEST_F(ChooserOnTheDelegate, TheConnectionsEndClosesTheLiveViewWindowWhileItIsDisplayed)
{
    fake.function<void(int)>("FakeSdk_setCameras")(2);
    ASSERT_TRUE(delegate.appControler()->enumDevices());
    pump([] { return true; }); // what the launch left queued
    const auto first = delegate.state().connectedDeviceDetails;
    ASSERT_TRUE(first);
    struct Case {
        const char* what;
        bool switching;
        bool refused;
        bool liveViewShown;
        bool chooserClosed;
        int closes;
    };
    for (const Case& c : {Case {"connect", false, false, true, false, 1}, Case {"connect, chooser closed", false, false, true, true, 1},
             Case {"refused switch, chooser closed", true, true, true, true, 1},
             Case {"connect, no live view", false, false, false, false, 0}}) {
        SCOPED_TRACE(c.what);
        delegate.state().connectedDeviceDetails = c.switching ? first : nullptr;
        fake.function<void(int, int32_t)>("FakeSdk_setConnectFailures")(c.refused ? 100 : 0, kHvTROVResult_InvalidDeviceId);
        int closes = 0;
        bool reported = false;
        app.host.liveViewShown = [&] { return c.liveViewShown; };
        app.host.onCloseLiveView = [&] { ++closes; };
        const auto id = platform::NotificationCenter::defaultCenter().addObserver(std::string(Constants::updateMainUINotif),
            nullptr, [&](const platform::Notification&) { reported = true; });
        BridgeLinkDouble vcLink([&] { return delegate.appControler(); });
        auto vc = std::make_unique<DeviceSelectionVC>(kDeviceSelectionLayout, chooserHost, vcLink);
        vc->deviceButton(2).sendAction();
        if (c.chooserClosed)
            vc.reset();
        // A refused connection reports nothing to the main window.
        pump([&] { return reported || closes > 0; });
        platform::NotificationCenter::defaultCenter().removeObserver(id);
        EXPECT_TRUE(reported || c.refused);
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(delegate.state().connectedDeviceDetails != nullptr, !c.refused);
    }
    app.host.liveViewShown = nullptr;
    app.host.onCloseLiveView = nullptr;
}

} // namespace
