// The live-view window used as a photographer does: what its switches leave
// behind when it closes, and the power-zoom bar while a zoom button is held.
#include "UserTest.h"

#include "LiveViewWindowController.h"
#include "NSButton_Hover.h"

#include "platform/ui/Alert.h"

#include <QTest>

using namespace usertest;

namespace {

constexpr std::uint16_t kLiveViewStatus = 0xD1A2;

class LiveViewUser : public UserTest {
protected:
    // Opens the window from the shutter pane and waits until the camera's
    // live view runs and its frames reach the window.
    QWidget& openLiveView()
    {
        click(shown("lVButton", &mainWindow()));
        EXPECT_TRUE(waitUntil([&] { return liveViewWindow() != nullptr; })) << "the live-view window did not open";
        EXPECT_TRUE(waitUntil([&] { return cameraValue(kLiveViewStatus) == 1u; }));
        // The window restarts the camera's live view as it opens; its
        // controls settle once that is done and the frames flow.
        settle(2s);
        EXPECT_TRUE(waitUntil([&] { return button("lvSwitchButton") && button("lvSwitchButton")->isOn(); }));
        return *liveViewWindow();
    }
    NSButton_Hover* button(const char* name) { return shown<NSButton_Hover>(name, liveViewWindow()); }
    bool mainWindowClosable()
    {
        return platform::ui::isWindowButtonEnabled(mainWindow(), platform::ui::WindowButton::Close);
    }
};

} // namespace

TEST_F(LiveViewUser, ClosingTheWindowEndsSpotWhiteBalance)
{
    QWidget& window = openLiveView();
    ASSERT_TRUE(waitUntil([&] { return button("spotWBButton") && button("spotWBButton")->isEnabled(); }));
    click(button("spotWBButton"));
    // While it measures, the main window waits: it cannot be closed.
    ASSERT_TRUE(waitUntil([&] { return !mainWindowClosable(); })) << "spot white balance did not start";
    EXPECT_TRUE(waitUntil([&] { return button("spotWBButton")->imageName() == "LV_SpotWB_Selected"; }))
        << button("spotWBButton")->imageName();
    window.close();
    ASSERT_TRUE(waitUntil([&] { return liveViewWindow() == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return mainWindowClosable(); })) << "the main window stayed busy";
    // The camera's live view ends with the window.
    ASSERT_TRUE(waitUntil([&] { return cameraValue(kLiveViewStatus) == 0u; }));
    // Opened again, the window starts with spot white balance off.
    openLiveView();
    ASSERT_TRUE(waitUntil([&] { return button("spotWBButton") && button("spotWBButton")->isEnabled(); }));
    EXPECT_EQ(button("spotWBButton")->imageName(), "LV_SpotWB_Normal");
}

// The lens zooms while the tele button is held: the zoom bar shows on the
// press, which the camera takes, and goes once the button is let go.
TEST_F(LiveViewUser, PowerZoomBarShowsWhileTheButtonIsHeld)
{
    QWidget& window = openLiveView();
    // Wide enough for the lower bar's power-zoom group, as a user drags the window.
    window.resize(1500, window.height());
    NSButton_Hover* tele = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        tele = button("zoomTButton");
        return tele && tele->isEnabled() && tele->width() > 0;
    })) << "the tele button is not there to press";
    QWidget* bar = window.findChild<QWidget*>("powerZoomProgressBarOuterView");
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isVisible());
    QTest::mousePress(tele, Qt::LeftButton, {}, tele->rect().center());
    EXPECT_TRUE(waitUntil([&] { return bar->isVisible(); })) << "the camera did not take the drive";
    QTest::mouseRelease(tele, Qt::LeftButton, {}, tele->rect().center());
    EXPECT_TRUE(waitUntil([&] { return !bar->isVisible(); }));
}
