// The connection settings pane in the application as it starts (delegate,
// main window, offscreen) against the real module and the simulated camera:
// connected, the camera taken away while connected (pane, title, status and
// controls follow at once), and the camera back, taken by the automatic
// connection.
#include "LaunchedSession.h"
#include "app/model/DeviceDetails.h"

using namespace solvane;
using namespace appe2e;

namespace {

class ConnectionEndToEnd : public LaunchedSession {
protected:
    std::string title() const { return session->window().windowTitle().toStdString(); }
};

} // namespace

TEST_F(ConnectionEndToEnd, ACameraLostWhileConnectedIsShownGoneAndTakenAgainWhenBack)
{
    ASSERT_NO_FATAL_FAILURE(launch(true));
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
