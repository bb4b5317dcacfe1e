// The camera chooser drawn offscreen at 100 % and 150 % into build/screens/,
// with two cameras listed and the second one connected.
#include "app/panes/chooser/DeviceSelectionVC.h"
#include "../../shared/CameraLinkDouble.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/FakeAppDelegate.h"
#include "FakeCameraWorld.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::chooser;

namespace {

// Each pass builds a new chooser from the layout for its size, shows it, checks that the visible
// buttons match the listed cameras, and saves the picture before hiding it.
class ChooserScreens : public QtAppSuite {
protected:
    FakeAppDelegate appDelegateDouble;
};

TEST_F(ChooserScreens, TwoCamerasOneConnectedAtBothSizes)
{
    FakeCameraWorld world;
    world.listCameras(2);
    // The list counts from 0 and the chooser's buttons from 1, so at(1) is the camera behind
    // deviceButton(2).
    world.app.connectedDeviceDetails = world.controller->devices().at(1);
    world.host.texts = [](std::string_view) { return std::string("Select a camera"); };
    for (bool big : {false, true}) {
        // The size goes in twice, through the delegate here and through the layout name below;
        // both follow big, so they agree in each pass.
        appDelegateDouble.view150 = big;
        BridgeLinkDouble vcLink([&] { return world.host.appControler(); });
        DeviceSelectionVC vc(deviceSelectionLayout(big), world.host, vcLink);
        vc.show();
        // Two listed cameras fill buttons 1 and 2, so button 3 is the first that must stay hidden.
        ASSERT_FALSE(vc.deviceButton(2).isHidden());
        EXPECT_TRUE(vc.deviceButton(3).isHidden());
        EXPECT_TRUE(screens::save(vc, big ? "chooser-150" : "chooser-100"));
        vc.hide();
    }
}

} // namespace
