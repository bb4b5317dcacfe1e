// The main window with its second pane: the connection pane stacked under the
// shutter pane, the window's title following the camera, drawn at both sizes.
#include "MainWindowSession.h"

#include "HvLocalizedString.h"
#include "QM5String.h"

#include "platform/notify/NotificationCenter.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/FakeAppDelegate.h"
#include "../chooser/FakeCameraWorld.h"

#include <gtest/gtest.h>

using namespace solvane;

namespace {

class MainWindowConnection : public QtAppSuite {
protected:
    FakeAppDelegate appDelegateDouble;
    FakeCameraWorld world;
};

TEST_F(MainWindowConnection, StacksTheConnectionPaneSecondAndItsTitleFollowsTheCamera)
{
    QM5LoadStrings("EN", "SolvaneLang.nlf");
    world.listCameras(1);
    world.app.picturesFolder = "/home/someone/Pictures";
    // The connection section opens unfolded.
    appDelegateDouble.hasRestore = true;
    appDelegateDouble.restore[AppDelegateState::RestoreFlag::isConnectionPane] = true;
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        world.app.connectedDeviceDetails.reset();
        connection::ConnectionPaneLinks links;
        links.chooser = world.links;
        links.chooser.localized = [](std::string_view key) { return HvLocalizedString(key); };
        panes::MainWindowSession session(world.app, [this] { return world.controller.get(); }, big, "Solvane", links);
        ASSERT_NE(session.connectionPane(), nullptr);
        EXPECT_EQ(session.window().stackedTags(), (std::vector<int> {0, 1, 2}));
        EXPECT_TRUE(session.window().paneShown(1));
        EXPECT_EQ(session.window().windowTitle().toStdString(), "Solvane");

        auto camera = world.controller->devices().at(0);
        camera->edit().Name = std::make_shared<std::string>("Y 20");
        camera->edit().batteryLevelValue = 75; // no low-battery alert
        camera->edit().noOfRemainCountInMedia = 1234;
        world.app.connectedDeviceDetails = camera;
        platform::NotificationCenter::defaultCenter().post("UpdateUINotif");
        EXPECT_EQ(session.window().windowTitle().toStdString(), "Y 20");
        EXPECT_EQ(session.connectionPane()->deviceText(), "Y 20");
        session.window().show();
        EXPECT_TRUE(screens::save(session.window(), big ? "mainwindow-connection-150" : "mainwindow-connection-100"));

        world.app.connectedDeviceDetails.reset();
        platform::NotificationCenter::defaultCenter().post("UpdateUINotif");
        EXPECT_EQ(session.window().windowTitle().toStdString(), "Solvane");
        session.window().hide();
    }
}

} // namespace
