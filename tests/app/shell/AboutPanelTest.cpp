/*
 * Opens the About panel over a real main window and checks that it freezes that window and gives
 * it back however the panel is closed. The fixture supplies the windows, the application state and
 * a host that notes the panel's calls; a notification observer counts the display posts. The
 * freeze starts in the panel's constructor and not when it is shown, so the order in which panels
 * are built and closed matters. Other tests cover a start without a main window and modal runs
 * ended from outside.
 */
#include "app/shell/AboutPanel.h"
#include "app/mainwindow/MainWindowController.h"
#include "../mainwindow/MainWindowDoubles.h"
#include "../shared/FakeAppDelegate.h"
#include "../shared/ShutterPaneSourcesDouble.h"

#include "app/shared/Constants.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/lang/QM5String.h"

#include "../../platform/ui/QtTestApp.h"
#include "../../platform/ui/Screens.h"

#include "platform/ui/Alert.h"
#include "../utilities/AppServicesDouble.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <QTest>

#include <gtest/gtest.h>

using solvane::shell::AboutPanel;

namespace {

class AboutPanelTest : public QtAppSuite {
protected:
    void SetUp() override
    {
        // Loading again for each test also brings back entries that an earlier test erased from
        // the process-wide table.
        QM5LoadStrings("EN", "SolvaneLang.nlf");
        // A main window 530 by 900 whose limits are 400 by 400 to 600 by 1200.
        main.resize(530, 900);
        main.setMinimumSize(400, 400);
        main.setMaximumSize(600, 1200);
        main.show();
        app.restoreSetting.emplace();
        windows.mainWindow = &main;
        appServices.onMenuEnable = [this](bool on) { menuEnabled.push_back(on); };
        // The callback captures the fixture, while the notification center lives on after it;
        // TearDown therefore has to remove the observer.
        displayObserver = platform::NotificationCenter::defaultCenter().addObserver(
            std::string(Constants::about_option_DisplayNotif), nullptr,
            [this](const platform::Notification&) { ++displayPosts; });
    }
    void TearDown() override { platform::NotificationCenter::defaultCenter().removeObserver(displayObserver); }

    // The panel's host: it keeps the modal mark, the overlay and the log lines.
    struct Host : solvane::shell::AboutPanelHost {
        explicit Host(AboutPanelTest& t) : t(t) { }
        void setModalWindowOpen(bool open) override { t.modalOpen = open; }
        void setOverlayVisible(bool visible) override { t.overlay = visible; }
        void log(const std::string& line) override { t.logs.push_back(line); }
        AboutPanelTest& t;
    } host {*this};

    AboutPanel::Context context(bool view150 = false, std::string lang = "EN")
    {
        return {windows, host, view150, std::move(lang), ""};
    }

    // Checks the marks, the menu and the three title-bar buttons together. A panel must have been
    // built before this is called, because `back()` needs at least one recorded menu change.
    void expectFrozen(bool frozen)
    {
        EXPECT_EQ(modalOpen, frozen);
        EXPECT_EQ(overlay, frozen);
        EXPECT_EQ(menuEnabled.back(), !frozen);
        for (auto b : {platform::ui::WindowButton::Close, platform::ui::WindowButton::Miniaturize, platform::ui::WindowButton::Zoom})
            EXPECT_EQ(platform::ui::isWindowButtonEnabled(main, b), !frozen);
    }

    AppServicesDouble appServices;

    solvane::utilities::AppState app {appServices};
    solvane::controls::AppWindows windows {app};
    QWidget main;
    // Another name for the pointer that the panels read through `windows`, so assigning to it in a
    // test adds or removes the main window for them.
    QPointer<QWidget>& mainWindow = windows.mainWindow;
    std::vector<bool> menuEnabled;
    bool modalOpen = false;
    bool overlay = false;
    int displayPosts = 0;
    std::vector<std::string> logs;
    platform::NotificationCenter::ObserverId displayObserver {};
};

// The copyright line is the language file's; without that text, the
// application's own line, never the bare key.
TEST_F(AboutPanelTest, TheCopyrightLineHasABuiltInFallBack)
{
    const std::string fromFile = HvLocalizedString("IDS_ABOUTPANEL_COPYRIGHT");
    ASSERT_NE(fromFile, "IDS_ABOUTPANEL_COPYRIGHT") << "the language file has the text";
    EXPECT_EQ(AboutPanel(context()).copyRightText(), fromFile);
    // Erasing the entry from the loaded table leaves the lookup with nothing but the key, which
    // forces the built-in line.
    QM5String::gMapLocalizedStrings.erase("IDS_ABOUTPANEL_COPYRIGHT");
    const std::string builtIn = AboutPanel(context()).copyRightText();
    EXPECT_NE(builtIn, "IDS_ABOUTPANEL_COPYRIGHT");
    EXPECT_NE(builtIn.find("Copyright"), std::string::npos) << builtIn;
}

TEST_F(AboutPanelTest, LayoutTextsAndPictureByLanguageAndSize)
{
    EXPECT_EQ(AboutPanel::windowNibName(false), "AboutPanel");
    EXPECT_EQ(AboutPanel::windowNibName(true), "AboutPanel_150");
    EXPECT_EQ(AboutPanel::imageNameFor("CN"), "about_Ch");
    for (const char* lang : {"EN", "JP", ""})
        EXPECT_EQ(AboutPanel::imageNameFor(lang), "About");

    AboutPanel plain(context());
    EXPECT_EQ(plain.versionText(), HvLocalizedString("IDS_ABOUTPANEL_VER") + "1.0.0");
    EXPECT_NE(HvLocalizedString("IDS_ABOUTPANEL_VER"), "IDS_ABOUTPANEL_VER") << "the language file has the text";
    auto versioned = context(true, "CN");
    versioned.version = "2.4.1";
    AboutPanel big(versioned);
    EXPECT_EQ(big.versionText(), HvLocalizedString("IDS_ABOUTPANEL_VER") + "2.4.1");
    EXPECT_EQ(big.nibName(), "AboutPanel_150");
    // The large layout is half as wide again, computed in whole pixels with the multiplication
    // before the division.
    EXPECT_EQ(big.width(), plain.width() * 3 / 2);
    EXPECT_TRUE(screens::save(plain, "about_100"));
    EXPECT_TRUE(screens::save(big, "about_cn_150", 1.5));
    // Shown, each lies inside the screen, title bar and all.
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    for (AboutPanel* panel : {&plain, &big}) {
        panel->show();
        EXPECT_TRUE(visible.contains(panel->frameGeometry())) << panel->nibName();
    }
    // The plain panel was built first and froze the main window first, so the panels close in
    // reverse order and the freezes unwind like a stack.
    big.viewCLoseButtonAction();
    plain.viewCLoseButtonAction();
}

TEST_F(AboutPanelTest, FreezesTheMainWindowAndEveryRoadGivesItBack)
{
    enum class Road { Button, Notification, TitleBar };
    // Two front-screen settings times three ways of closing make six runs, each with a new panel
    // and cleared records.
    for (bool front : {false, true})
        for (Road road : {Road::Button, Road::Notification, Road::TitleBar}) {
            SCOPED_TRACE(std::to_string(front) + " " + std::to_string(int(road)));
            app.restoreSetting->isFrontScreen = front;
            logs.clear();
            displayPosts = 0;
            {
                AboutPanel panel(context());
                panel.show();
                expectFrozen(true);
                EXPECT_EQ(displayPosts, 1);
                EXPECT_EQ(platform::ui::windowLevel(panel), 101);
                // With the front setting on, the main window stays raised at 3 but below the
                // panel's 101; the reset then lifts it to 101. With it off, the level is 0
                // throughout.
                EXPECT_EQ(platform::ui::windowLevel(main), front ? 3 : 0);
                // The current size of 530 by 900 becomes the maximum. The minimum takes the
                // current width but keeps the old height of 400, so only the height can still
                // change, between 400 and 900.
                EXPECT_EQ(main.maximumSize(), QSize(530, 900));
                EXPECT_EQ(main.minimumSize(), QSize(530, 400)) << "shooting settings unfolded: height may shrink";
                EXPECT_EQ(panel.oldMinSize, (platform::ui::Size {400, 400}));

                if (road == Road::Button)
                    panel.viewCLoseButtonAction();
                else if (road == Road::Notification)
                    platform::NotificationCenter::defaultCenter().post(
                        std::string(Constants::about_option_DisplayCloseNotif));
                else
                    panel.close();
                EXPECT_FALSE(panel.isVisible());
                expectFrozen(false);
                // One post came with the opening and one with the reset; a third would mean that
                // closing had run the reset again.
                EXPECT_EQ(displayPosts, 2) << "reset runs once";
                EXPECT_EQ(main.minimumSize(), QSize(400, 400));
                EXPECT_EQ(main.maximumSize(), QSize(600, 1200));
                EXPECT_EQ(platform::ui::windowLevel(main), front ? 101 : 0);
            }
            // Checked after the panel is destroyed, so a line logged by its destructor would show
            // up here too.
            EXPECT_EQ(logs, road == Road::TitleBar ? std::vector<std::string> {"About windowShouldClose"}
                                                   : std::vector<std::string> {});
        }
    // Gone, the panel no longer listens.
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::about_option_DisplayCloseNotif));
}

// Escape is none of the roads: the window stays up and the main window frozen.
TEST_F(AboutPanelTest, EscapeLeavesTheWindowOpen)
{
    AboutPanel panel(context());
    panel.show();
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_TRUE(panel.isVisible());
    expectFrozen(true);
    // The count still stands at the opening's post, which shows that no reset ran behind the
    // visible window.
    EXPECT_EQ(displayPosts, 1);
    panel.viewCLoseButtonAction();
    expectFrozen(false);
}

// Only the main window's title-bar buttons are switched: an open live-view
// window keeps its own as they are, through the freeze and its reset.
TEST_F(AboutPanelTest, TheLiveViewWindowsButtonsAreLeftAlone)
{
    using platform::ui::WindowButton;
    QWidget live;
    live.show();
    windows.liveViewWindow = &live;
    // One button is off beforehand, so the comparison notices both a freeze that disables the
    // buttons and a reset that enables them all.
    platform::ui::setWindowButtonEnabled(live, WindowButton::Zoom, false);
    const auto liveButtons = [&] {
        std::vector<bool> on;
        for (auto b : {WindowButton::Close, WindowButton::Miniaturize, WindowButton::Zoom})
            on.push_back(platform::ui::isWindowButtonEnabled(live, b));
        return on;
    };
    const std::vector<bool> before = liveButtons();
    {
        AboutPanel panel(context());
        panel.show();
        expectFrozen(true);
        EXPECT_EQ(liveButtons(), before);
        panel.viewCLoseButtonAction();
        expectFrozen(false);
        EXPECT_EQ(liveButtons(), before);
    }
    // The fixture outlives this local widget, so the pointer is cleared before the widget goes.
    windows.liveViewWindow = nullptr;
}

TEST_F(AboutPanelTest, FoldedSettingsFreezeTheHeightToo)
{
    app.restoreSetting->isShootingSetting = false;
    AboutPanel panel(context());
    // The panel is never shown here: the constructor alone sets the limits. With the settings
    // folded, the minimum equals the current size of 530 by 900 and leaves no room to resize.
    EXPECT_EQ(main.minimumSize(), QSize(530, 900));
    panel.viewCLoseButtonAction();
}

TEST_F(AboutPanelTest, SplashWithoutMainWindowLeavesWindowsAloneAndModalRunEndsOnClose)
{
    // With neither a main window nor stored settings, the panel cannot read limits from a window
    // and holds the default ones checked below, 400 by 400 and 400 by 1084.
    mainWindow = nullptr;
    app.restoreSetting.reset();
    {
        AboutPanel splash(context());
        splash.show();
        EXPECT_TRUE(modalOpen);
        EXPECT_FALSE(overlay);
        EXPECT_EQ(splash.oldMinSize, (platform::ui::Size {400, 400}));
        EXPECT_EQ(splash.oldMaxSize, (platform::ui::Size {400, 1084}));
        EXPECT_EQ(platform::ui::windowLevel(main), 0);
        // The main window comes up while the splash is shown; the splash's
        // close leaves its size and limits as they are.
        mainWindow = &main;
        // Taken before the close, these values show whether the splash puts its default limits on
        // a window it never froze.
        const QSize size = main.size(), minimum = main.minimumSize(), maximum = main.maximumSize();
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::about_option_DisplayCloseNotif));
        EXPECT_EQ(main.size(), size);
        EXPECT_EQ(main.minimumSize(), minimum);
        EXPECT_EQ(main.maximumSize(), maximum);
        // Cleared again so that the modal run further down starts without a main window as well.
        mainWindow = nullptr;
        EXPECT_FALSE(modalOpen);
        EXPECT_EQ(menuEnabled.back(), true);
        EXPECT_EQ(displayPosts, 2);
    }
    AboutPanel about(context());
    // A zero timer fires only once an event loop runs, and `runModal` supplies that loop. The
    // close must be queued first because the call does not return until the run ends.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(about.isVisible());
        about.viewCLoseButtonAction();
    });
    about.runModal();
    EXPECT_FALSE(about.isVisible());
    EXPECT_FALSE(modalOpen);
}

// The main window's load inside the About command's modal run closes the
// window and ends that run with the cancel answer. Ended from elsewhere, the
// run answers likewise and leaves the window open, holding the others no longer.
TEST_F(AboutPanelTest, StopModalEndsItsModalRunWithCancel)
{
    FakeAppDelegate appDelegateDouble;
    MainWindowOwnerDouble owner;
    ShutterPaneSourcesDouble sources;
    // Declared after the doubles it refers to, so the controller is destroyed before them.
    std::unique_ptr<solvane::panes::MainWindowController> window;
    const std::function<void()> byLoad = [&] {
        window = std::make_unique<solvane::panes::MainWindowController>(false, sources,
            solvane::panes::MainWindowController::Restore {}, "Solvane", owner);
    };
    const std::function<void()> byCall = [] { platform::ui::stopModal(platform::ui::kModalResponseCancel); };
    const struct {
        const char* name;
        const std::function<void()>& stop;
        bool leftOpen;
    } cases[] = {{"the main window's load", byLoad, false}, {"stopModal", byCall, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AboutPanel about(context());
        // The panel is the timers' context object, so destroying it cancels them; the three-second
        // guard of the first case cannot fire during the second.
        QTimer::singleShot(0, &about, c.stop);
        // Left running, it ends by its close in a while: the test then fails rather than waits.
        QTimer::singleShot(3000, &about, [&about] { about.viewCLoseButtonAction(); });
        EXPECT_EQ(about.runModal(), platform::ui::kModalResponseCancel);
        EXPECT_EQ(about.isVisible(), c.leftOpen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The two ends differ here: the load closes the panel and clears the mark, while a bare
        // `stopModal` ends only the run and leaves the mark set until the panel closes.
        EXPECT_EQ(modalOpen, c.leftOpen);
        // In the first case the panel is closed already, so this also checks that a further close
        // changes nothing.
        about.viewCLoseButtonAction();
        EXPECT_FALSE(about.isVisible());
        EXPECT_FALSE(modalOpen);
    }
    // Proves that the first case really built the controller and did not end by the guard timer.
    EXPECT_NE(window, nullptr);
}

} // namespace
