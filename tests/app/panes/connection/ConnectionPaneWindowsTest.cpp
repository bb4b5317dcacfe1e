// The connection pane in the main window's session: a camera the module lost
// is let go by what the new list holds, and the pane's detached window lets
// its dialog go when it closes, so the next dialog opens beside the pane.
#include "../../mainwindow/MainWindowDoubles.h"
#include "app/model/DeviceDetails.h"
#include "app/mainwindow/MainWindowSession.h"
#include "app/shared/Constants.h"
#include "app/shared/lang/QM5String.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/View.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../shared/FakeAppDelegate.h"
#include "../chooser/FakeCameraWorld.h"
#include "../../shared/ProgramRoads.h"

#include <gtest/gtest.h>

using namespace solvane;

namespace {

class ConnectionPaneWindows : public QtAppSuite {
protected:
    static bool pump(const std::function<bool()>& done, int turns = 250)
    {
        for (int i = 0; i < turns && !done(); ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
        return done();
    }

    FakeAppDelegate appDelegateDouble;
    FakeCameraWorld world;
};

// Event 3: the connected camera goes when the new list still holds it or
// holds no camera; gone from a list that holds others, it is left to the
// application's removal checks.
TEST_F(ConnectionPaneWindows, ALostCameraGoesByWhatTheNewListHolds)
{
    world.listCameras(2);
    SessionShellDouble shell(world.app);
    panes::MainWindowSession session(world.app, shell, shell, panes::SessionCameraWork::of(world.controller.get()),
        false, "Solvane", &world.host);
    auto unlisted = std::make_shared<bridge::DeviceDetails>();
    unlisted->edit().ID = 999;
    struct Case {
        const char* what;
        int listed;
        std::shared_ptr<bridge::DeviceDetails> connected;
        int disconnections;
    };
    const Case cases[] = {
        {"another camera listed, not the connected one", 2, unlisted, 0},
        {"the connected camera still listed", 2, nullptr, 1},
        {"no camera listed", 0, unlisted, 1},
    };
    auto& center = platform::NotificationCenter::defaultCenter();
    int listings = 0;
    const auto id = center.addObserver(
        std::string(Constants::updateDeviceListUINotif), nullptr, [&](const auto&) { ++listings; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.setCameras(c.listed);
        world.app.connectedDeviceDetails = c.connected ? c.connected : world.controller->devices().at(0);
        shell.disconnections = 0;
        const int before = listings;
        center.post(std::string(Constants::callBack_kHvTROVEvent_DeviceInfoChanged), nullptr, {{"data", std::uint64_t(3)}});
        ASSERT_TRUE(pump([&] { return listings > before; }));
        pump([] { return false; }, 5); // whatever the listing hands on
        EXPECT_EQ(shell.disconnections, c.disconnections);
    }
    center.removeObserver(id);
    world.app.connectedDeviceDetails.reset();
}

// A dialog the user moved, then closed: the next one opens beside the pane.
TEST_F(ConnectionPaneWindows, AClosedDialogIsLetGoAndTheNextOpensBesideThePane)
{
    QM5LoadStrings("EN", "SolvaneLang.nlf");
    world.listCameras(1);
    world.app.restoreSetting.emplace();
    SessionShellDouble shell(world.app);
    panes::MainWindowSession session(world.app, shell, shell, panes::SessionCameraWork::of(world.controller.get()),
        false, "Solvane", &world.host);
    world.app.connectedDeviceDetails = world.controller->devices().at(0);
    session.window().show();
    auto& pane = *session.connectionPane();

    pane.pcButtonAction();
    auto* window = pane.popWindow();
    ASSERT_TRUE(window && window->isVisible() && window->content());
    const QPoint beside = window->pos();
    window->move(beside + QPoint(120, 80));
    pump([] { return false; }, 5);
    window->close();
    EXPECT_FALSE(pane.button(connection::PaneButton::pc).isOn());
    EXPECT_TRUE(pump([&] { return !window->hasContent(); }));

    pane.pcButtonAction();
    ASSERT_TRUE(window->isVisible() && window->content());
    EXPECT_EQ(window->pos(), beside);
    window->close();
    world.app.connectedDeviceDetails.reset();
    session.window().hide();
}

// Each press of the disconnect button runs a disconnection of its own, a
// second one pressed before the first has ended too.
TEST_F(ConnectionPaneWindows, EveryDisconnectPressRunsItsDisconnection)
{
    world.listCameras(1);
    SessionShellDouble shell(world.app);
    ProgramRoads roads(world.controller.get(), world.app);
    shell.roads = &roads.door();
    panes::MainWindowSession session(world.app, shell, shell, panes::SessionCameraWork::of(world.controller.get()),
        false, "Solvane", &world.host);
    world.app.connectedDeviceDetails = world.controller->devices().at(0);
    auto& center = platform::NotificationCenter::defaultCenter();
    int ends = 0;
    const auto id = center.addObserver(std::string(Constants::updateMainUINotif), nullptr, [&](const auto&) { ++ends; });
    auto& pane = *session.connectionPane();
    pane.disConnectButtonAction();
    pane.disConnectButtonAction();
    EXPECT_TRUE(pump([&] { return ends == 2; }));
    center.removeObserver(id);
    EXPECT_EQ(world.app.connectedDeviceDetails, nullptr);
}

// The pane's box is drawn with 3-point corners at both display sizes.
TEST_F(ConnectionPaneWindows, TheBoxHasRoundedCornersAtBothSizes)
{
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big);
        appDelegateDouble.view150 = big;
        SessionShellDouble shell(world.app);
        panes::MainWindowSession session(world.app, shell, shell, panes::SessionCameraWork::of(world.controller.get()),
            big, "Solvane", &world.host);
        const auto* box = dynamic_cast<const platform::ui::View*>(session.connectionPane()->findChild<QWidget*>("box"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->cornerRadius(), 3);
    }
}

} // namespace
