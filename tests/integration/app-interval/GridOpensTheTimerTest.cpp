// The grid's interval cell opens the interval timer dialog through the real
// module against the simulated camera; while the timer is on its window stays
// when another dialog asks the open ones to close, and goes when it is off.
#include "../app-shootingsettings/GridOnTheCamera.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/IntervalDetails.h"

#include "app/panes/interval/view/IntervalTimerVC.h"

#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"

using namespace solvane;
using namespace appe2e;
using shootingsettings::CellId;

namespace {

class GridOpensTheTimer : public GridOnTheCamera {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(openGrid());
        // The window's rules read the camera, as the main window's session gives it.
        detachedHost.model = [this] { return app.connectedDeviceDetails; };
        panes::DetachedWindowContext detached {.host = detachedHost};
        pane = std::make_unique<shootingsettings::ShootingSettingsPane>(app, gridHost, gridHost, false, host.get(), detached, bulb);
        pane->controller().viewDidLoad();
    }
};

} // namespace

TEST_F(GridOpensTheTimer, AnOnTimerKeepsItsWindowWhenOthersAskToClose)
{
    auto* button = cell(CellId::IntervalTimer);
    ASSERT_TRUE(button);
    pane->controller().sectionAction(button->look().section, button->look().item);
    ASSERT_TRUE(pane->controller().detachedWindowControllerLoaded());
    auto& window = pane->controller().detachedWindowController();
    auto* shown = dynamic_cast<interval::IntervalTimerVC*>(window.content());
    ASSERT_TRUE(shown);
    EXPECT_TRUE(window.isVisible());

    camera->edit().interval().intervalShootOnOffValue = 1;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::closePopUpNotify));
    EXPECT_TRUE(window.isVisible());

    camera->edit().interval().intervalShootOnOffValue = 0;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::closePopUpNotify));
    EXPECT_FALSE(window.isVisible());
}
