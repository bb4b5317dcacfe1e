#include "app/shell/AboutPanel.h"

#include "app/shared/Constants.h"
#include "app/shared/lang/QM5String.h"

#include "../../platform/ui/QtTestApp.h"
#include "../utilities/AppServicesDouble.h"

#include "platform/ui/Alert.h"

#include <gtest/gtest.h>

using solvane::shell::AboutPanel;
using platform::ui::WindowButton;

namespace {

struct QuietHost : solvane::shell::AboutPanelHost {
    void setModalWindowOpen(bool open) override { modalOpen = open; }
    void setOverlayVisible(bool visible) override { overlay.push_back(visible); }
    void log(const std::string&) override { }
    bool modalOpen = false;
    std::vector<bool> overlay;
};

class SplashCloseTest : public QtAppSuite {
protected:
    void SetUp() override { QM5LoadStrings("EN", "SolvaneLang.nlf"); }

    AppServicesDouble services;
    solvane::utilities::AppState app {services};
    solvane::controls::AppWindows windows {app};
    QuietHost host;
    QWidget main;
};

// The splash loads before the main window exists and closes when it has
// loaded: the window the launch has set up is not touched by that close.
TEST_F(SplashCloseTest, TheMainWindowMadeMeanwhileKeepsItsLevelAndButtons)
{
    for (const bool front : {false, true}) {
        SCOPED_TRACE(front ? "front screen" : "normal");
        app.restoreSetting.emplace();
        app.restoreSetting->isFrontScreen = front;
        host = {};
        windows.mainWindow = nullptr;
        AboutPanel splash({windows, host, false, "EN", ""});
        splash.show();
        ASSERT_TRUE(host.modalOpen);

        // The launch has shown the main window with a level and a button of its own.
        main.show();
        windows.mainWindow = &main;
        platform::ui::setWindowLevel(main, platform::ui::kFloatingWindowLevel);
        platform::ui::setWindowButtonEnabled(main, WindowButton::Zoom, false);
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::about_option_DisplayCloseNotif));

        EXPECT_FALSE(host.modalOpen);
        EXPECT_TRUE(host.overlay.empty());
        EXPECT_EQ(platform::ui::windowLevel(main), platform::ui::kFloatingWindowLevel);
        EXPECT_FALSE(platform::ui::isWindowButtonEnabled(main, WindowButton::Zoom));
        platform::ui::setWindowButtonEnabled(main, WindowButton::Zoom, true);
    }
}

} // namespace
