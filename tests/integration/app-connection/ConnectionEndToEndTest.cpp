// The connection settings pane in the application as it starts (delegate,
// main window, offscreen) against the real module and the simulated camera:
// connected, the camera taken away while connected (pane, title, status and
// controls follow at once), and the camera back, taken by the automatic
// connection.
#include "AppDelegate.h"
#include "ChooserLinks.h"
#include "MainWindowSession.h"
#include "SharedDelegateState.h"

#include "AppEndToEndFixture.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace appe2e;

namespace {

class ConnectionEndToEnd : public AppEndToEndFixture {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        setAppDelegate(&shared);
    }
    void TearDown() override
    {
        session.reset();
        delegate.applicationWillTerminate();
        setAppDelegate(nullptr);
        AppEndToEndFixture::TearDown();
    }
    void launch()
    {
        // Arrivals checked at once and looked for again often, within the test's bound.
        delegate.recheckTries = 100;
        delegate.connectionDelay = delegate.recheckDelay = std::chrono::milliseconds(150);
        delegate.applicationWillFinishLaunching();
        ASSERT_TRUE(delegate.isSDKIntialize) << log();
        delegate.applicationDidFinishLaunching();
        ASSERT_TRUE(pumpUntil([&] { return delegate.state().connectedDeviceDetails != nullptr; }, 30s)) << log();
        connection::ConnectionPaneLinks links;
        links.chooser = shell::deviceSelectionLinks(delegate, [] { });
        links.disconnectCurrentDevice = [this] { delegate.disconnectCurrentDevice(); };
        session = std::make_unique<panes::MainWindowSession>(delegate.state(),
            [this] { return delegate.appControler(); }, false, "Solvane", links);
        session->window().show();
    }
    std::string title() const { return session->window().windowTitle().toStdString(); }

    shell::AppDelegate delegate;
    shell::SharedDelegateState shared {delegate};
    std::unique_ptr<panes::MainWindowSession> session;
};

} // namespace

TEST_F(ConnectionEndToEnd, ACameraLostWhileConnectedIsShownGoneAndTakenAgainWhenBack)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    auto& pane = *session->connectionPane();
    const auto camera = delegate.state().connectedDeviceDetails;
    const std::string name = bridge::DeviceDetails::text(camera->Name);
    ASSERT_FALSE(name.empty());
    platform::NotificationCenter::defaultCenter().post("UpdateUINotif");
    EXPECT_EQ(pane.deviceText(), name);
    EXPECT_EQ(title(), name);
    EXPECT_TRUE(pane.button(connection::PaneButton::disconnect).isEnabled());
    EXPECT_TRUE(session->window().shutterPane().releaseEnabled());

    // Taken away: the module reports it lost, and everything follows without a press.
    pullCamera();
    EXPECT_TRUE(pumpUntil([&] { return delegate.state().connectedDeviceDetails == nullptr; }, 60s)) << log();
    pumpUntil([&] { return pane.deviceText() == "--"; }, 5s);
    EXPECT_EQ(pane.deviceText(), "--");
    EXPECT_EQ(title(), "Solvane");
    EXPECT_FALSE(pane.button(connection::PaneButton::disconnect).isEnabled());
    session->window().shutterPane().refresh();
    EXPECT_FALSE(session->window().shutterPane().releaseEnabled());

    // Back on the network: the automatic connection takes it, and the pane shows it again.
    serveCamera(model("Y20"));
    // The arrival as the network browser reports it (the test's static list announces once only).
    delegate.cameraDetected();
    EXPECT_TRUE(pumpUntil([&] { return delegate.state().connectedDeviceDetails != nullptr; }, 60s)) << log();
    pumpUntil([&] { return pane.deviceText() == name; }, 5s);
    EXPECT_EQ(pane.deviceText(), name);
    EXPECT_EQ(title(), name);
    EXPECT_TRUE(pane.button(connection::PaneButton::disconnect).isEnabled());
}
