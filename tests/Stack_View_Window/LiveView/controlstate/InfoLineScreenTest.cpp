// The live-view screen's information line and remaining-capacity indicator
// at every refresh, with and without a camera, drawn at 100 % and 150 % into
// build/screens/.
#include "LiveViewScreen.h"
#include "DeviceDetails.h"
#include "../TestScreenHost.h"
#include "LiveViewWindowController.h"
#include "QM5String.h"

#include "platform/runloop/RunLoop.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::liveview;

namespace {

class InfoLineScreen : public QtAppSuite {
protected:
    // Runs before the test body, so the English texts are loaded by the time the window and screen
    // are built.
    void SetUp() override { QM5LoadStrings("EN", "SolvaneLang.nlf"); }
};

TEST_F(InfoLineScreen, RefreshShowsTheCamerasValuesAndWhatFits)
{
    // Each pass builds its own controller, camera, window and screen, so nothing set at 100 %
    // carries over to 150 %.
    for (bool big : {false, true}) {
        bridge::AppController controller;
        auto camera = std::make_shared<bridge::DeviceDetails>();
        camera->iSLiveViewStatusON = true;
        camera->userModeValue = -1;
        camera->exposureSettingsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"A"});
        // The shutter entry is found by its key, not its position: the current index 3 matches "3"
        // here, although the list holds a single entry.
        camera->shutterSettingsArray = std::make_shared<bridge::KeyedList>(
            bridge::KeyedList {{{"shutterIndexKey", "3"}, {"shuttervalueKey", "1/250"}}});
        camera->shutterSettingCurrentIndex = 3;
        camera->apertureSettingsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"8"});
        camera->isoSettingsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"400"});
        camera->selectedSlotValue = 3;
        camera->noOfRemainCountInMedia = 1234;
        // The screen's camera getter captures this pointer by reference, so resetting it later
        // takes the camera away without rebuilding the screen.
        std::shared_ptr<bridge::DeviceDetails> shown = camera;
        LiveViewWindowController window(big);
        window.resize(int(1024 * window.scale()), int(906 * window.scale()));
        TestScreenHost host;
        LiveViewScreen screen(window, host, [&] { return &controller; }, [&] { return shown; });
        window.show();
        const auto& c = window.controls();
        // A leftover text makes the empty-label check below prove that the refresh clears it.
        c.exposureModeLabel->setText("stale");
        screen.updateUI();
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
        EXPECT_EQ(c.infoLabel->text(), "A    1/250        F8       ISO 400   ");
        EXPECT_EQ(c.exposureModeLabel->text(), "");
        EXPECT_EQ(c.remaningCountinfoLabel->imageName(), "LV_Still_Info_Count_I");
        EXPECT_EQ(c.remaningCountinfoLabel->title(), " [1.2k]");
        // The title size does not follow the window's scale: 18 times 1.5 would be 27, not 21.
        EXPECT_EQ(c.remaningCountinfoLabel->titleFontSize(), big ? 21 : 18);
        EXPECT_EQ(c.remaningCountinfoLabel->titleFontWeight(), platform::ui::Button::FontWeight::semibold);
        EXPECT_TRUE(screens::save(window, std::string("liveview-infoline-") + (big ? "150" : "100")));

        // The camera goes: dashes in the same columns and an empty indicator.
        shown.reset();
        // The same window is refreshed again, so the values of the first refresh must be replaced,
        // not merely left unset.
        screen.updateUI();
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
        // Only both ends of the line are compared: nine spaces and two dashes in front, the
        // bracketed count in the last four characters.
        EXPECT_EQ(c.infoLabel->text().substr(0, 11), std::string(9, ' ') + "--");
        EXPECT_EQ(c.infoLabel->text().substr(c.infoLabel->text().size() - 4), "[--]");
        EXPECT_EQ(c.remaningCountinfoLabel->imageName(), "");
        EXPECT_EQ(c.remaningCountinfoLabel->title(), "");
        if (!big) {
            EXPECT_TRUE(screens::save(window, "liveview-infoline-nocamera-100"));
        }
    }
}

} // namespace
