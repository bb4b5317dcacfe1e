// The live-view window used as a photographer does: what its switches leave
// behind when it closes, the power-zoom bar while a zoom button is held, and
// the microphone meter while filming.
#include "../shootingsettings/GridCells.h"
#include "UserTest.h"

#include "app/controls/LVMicLevelView.h"
#include "app/controls/NSButton_Hover.h"
#include "app/liveview/overlays/PictureOverlayView.h"
#include "app/liveview/window/LiveViewViews.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/model/liveview/frames/LiveViewImage.h"
#include "app/mainwindow/MainWindowSession.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/Program.h"
#include "app/settings/SettingsStore.h"
#include "platform/folders/Folders.h"
#include "platform/notify/NotificationCenter.h"

#include "platform/ui/Alert.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <filesystem>

using namespace usertest;
using solvane::shootingsettings::CellId;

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
    // The panes hear at once that it ended; the window goes once the session lets it go.
    EXPECT_TRUE(waitUntil([&] { return mainWindowClosable(); })) << "the main window stayed busy";
    ASSERT_TRUE(waitUntil([&] { return program().session().liveViewWindow() == nullptr; }));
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

// In movie mode the window shows the microphone meter, which follows what the
// camera's microphone hears frame by frame.
TEST_F(LiveViewUser, TheMicrophoneMeterFollowsTheCameraInMovieMode)
{
    // The switch to movie opens the live-view window on the way.
    ASSERT_NO_FATAL_FAILURE(switchToMovie());
    ASSERT_TRUE(waitUntil([&] { return liveViewWindow() != nullptr; }));
    LVMicLevelView* meter = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        meter = liveViewWindow()->findChild<LVMicLevelView*>("zQmicrophoneLevelView");
        return meter && meter->isVisible();
    })) << "no meter in movie mode";
    ASSERT_TRUE(meter);
    // The levels rise and fall: different ones lit in turn, each peak at or above its level.
    MicLevels first;
    ASSERT_TRUE(waitUntil([&] { return (first = meter->levels()).currentLeft > 0; })) << "nothing lit";
    EXPECT_TRUE(waitUntil([&] { return meter->levels() != first; })) << "the meter stands still";
    EXPECT_GE(meter->levels().peakLeft, meter->levels().currentLeft);
}

// The About panel holds the main window's title-bar buttons while it is up
// and gives them back when it closes; the live-view window keeps its own.
TEST_F(LiveViewUser, TheAboutPanelHoldsOnlyTheMainWindowsButtons)
{
    QWidget& window = openLiveView();
    const auto closable = [](QWidget& w) {
        return platform::ui::isWindowButtonEnabled(w, platform::ui::WindowButton::Close)
            && platform::ui::isWindowButtonEnabled(w, platform::ui::WindowButton::Zoom);
    };
    ASSERT_TRUE(closable(window));
    bool mainHeld = false;
    bool liveKept = false;
    withModal([&] { chooseMenu({"Solvane", "About Solvane"}); },
        [&](QWidget& about) {
            mainHeld = !closable(mainWindow());
            liveKept = closable(window);
            // Closed as the user closes it: the window manager's close (Alt+F4) on it.
            desktop().activate(about);
            ASSERT_TRUE(waitUntil([&] { return desktop().activeWindow() == about.winId(); }))
                << "the About panel did not take the focus";
            ASSERT_TRUE(desktop().pressKey("F4", Qt::AltModifier));
            EXPECT_TRUE(waitUntil([&] { return !about.isVisible(); })) << "the About panel stayed open";
        });
    EXPECT_TRUE(mainHeld) << "the main window kept its title-bar buttons under the About panel";
    EXPECT_TRUE(liveKept) << "the About panel took the live-view window's buttons";
    EXPECT_TRUE(waitUntil([&] { return closable(window) && closable(mainWindow()); }))
        << "the buttons did not come back";
}

namespace {

constexpr std::uint16_t kLiveViewImageSize = 0xD1AC;

// The looks a photographer checks by eye, at both display sizes: the options
// name the size before the program starts. Each look's desktop is kept
// beside the other drawn screens.
class LiveViewUserAtSize : public LiveViewUser, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startAtDisplaySize(GetParam()));
        LiveViewUser::SetUp();
    }
    void saveDesktop(const std::string& look) const
    {
        const char* stage = std::getenv("SOLVANE_STAGE_DIR");
        const std::filesystem::path dir = stage ? std::filesystem::path(stage).parent_path() / "screens"
                                                : std::filesystem::temp_directory_path() / "solvane-screens";
        std::filesystem::create_directories(dir);
        const std::string name = "user-liveview-" + look + (GetParam() ? "-150" : "-100") + ".png";
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(QString::fromStdString((dir / name).string()), "PNG");
    }
    // The dialog's layout is named for the display size.
    QString intervalDialogName() const { return GetParam() ? "IntervalTimerVC150" : "IntervalTimerVC"; }
    // The interval timer's cell of the main window, and its dialog's start.
    void startIntervalSeries()
    {
        auto* cell = gridCell(mainWindow(), CellId::IntervalTimer);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(waitUntil([&] { return cell->isEnabled(); }));
        click(cell);
        ASSERT_TRUE(waitUntil([&] { return shown(intervalDialogName()) != nullptr; }));
        auto* start = shown<QAbstractButton>("startShootingButton");
        ASSERT_TRUE(start);
        click(start);
    }
    // What lies over the live picture: its frames, marks and levels.
    static const solvane::liveview::OverlayContent* overPicture(QWidget& window)
    {
        // The view has no meta-object of its own: a cast finds it, not a child search.
        auto& live = dynamic_cast<solvane::liveview::LiveViewWindowController&>(window);
        for (QObject* child : live.mainImageView().children())
            if (auto* view = dynamic_cast<solvane::liveview::PictureOverlayView*>(child))
                return &view->content;
        return nullptr;
    }
};

} // namespace

// Full screen as a photographer uses it: the camera sends the larger live
// image while the window fills the screen, and the smaller one again after.
TEST_P(LiveViewUserAtSize, FullScreenSwitchesTheCamerasLiveImageSize)
{
    QWidget& window = openLiveView();
    const auto before = cameraValue(kLiveViewImageSize);
    ASSERT_TRUE(before);
    ASSERT_TRUE(waitUntil([&] { return button("windowStretch") && button("windowStretch")->isEnabled(); }));
    click(button("windowStretch"));
    ASSERT_TRUE(waitUntil([&] { return window.isFullScreen(); }));
    const auto full = [&] { return cameraValue(kLiveViewImageSize); };
    ASSERT_TRUE(waitUntil([&] { return full() != before; })) << "the image size stayed " << *before;
    const auto inFullScreen = full();
    settle(1s);
    saveDesktop("fullscreen");
    ASSERT_TRUE(waitUntil([&] { return button("lVExitFullScreenButton") != nullptr; }));
    click(button("lVExitFullScreenButton"));
    ASSERT_TRUE(waitUntil([&] { return !window.isFullScreen(); }));
    EXPECT_TRUE(waitUntil([&] { return full() != inFullScreen; })) << "the image size stayed " << *inFullScreen;
}

// The highlight display on, then the live-view switch off: the window shows
// "Lv OFF" and its picture, without the highlight marks over it, and the
// display itself stays on for when live view comes back.
TEST_P(LiveViewUserAtSize, HighlightWithLiveViewSwitchedOff)
{
    QWidget& window = openLiveView();
    ASSERT_TRUE(waitUntil([&] { return button("showHighlightButton") && button("showHighlightButton")->isEnabled(); }));
    // A first run's record has the display on already: a click would turn it off.
    if (!button("showHighlightButton")->isOn())
        click(button("showHighlightButton"));
    ASSERT_TRUE(waitUntil([&] { return button("showHighlightButton")->isOn(); }));
    const auto* over = overPicture(window);
    ASSERT_TRUE(over);
    settle(1s);
    saveDesktop("highlight-on");
    click(button("lvSwitchButton"));
    EXPECT_TRUE(waitUntil([&] { return !withText("Lv OFF", &window).empty(); }));
    EXPECT_TRUE(waitUntil([&] { return !over->highlight.mask; })) << "the marks lie over the Lv OFF picture";
    EXPECT_TRUE(button("showHighlightButton")->isOn());
    settle(1s);
    saveDesktop("highlight-lv-off");
}

// An interval series started while the live-view window is open: the
// window's counter shows the shots received of those planned and the time
// still to go, on the capture's orange ground.
TEST_P(LiveViewUserAtSize, AnIntervalSeriesCountsOnTheWindow)
{
    QWidget& window = openLiveView();
    ASSERT_NO_FATAL_FAILURE(startIntervalSeries());
    const QString dialogName = intervalDialogName();
    const auto counter = [&] {
        auto* field = shown<QLabel>("videoRemainingTimer", &window);
        return field ? field->text().toStdString() : std::string();
    };
    ASSERT_TRUE(waitUntil([&] { return counter().find("/") != std::string::npos; }, 20s)) << counter();
    EXPECT_NE(counter().find(":"), std::string::npos) << counter(); // the time to go
    // The series brings no window of its own: the desktop holds the two
    // windows and the dialog that started it.
    QWidget* dialog = shown(dialogName)->window();
    std::vector<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != &window && w != &mainWindow() && w != dialog)
            windows.push_back(w);
    EXPECT_TRUE(windows.empty()) << "another window: \"" << windows.front()->windowTitle().toStdString() << "\" "
                                 << windows.front()->metaObject()->className();
    // The counter stands in the information bar, below the picture and its level.
    QWidget* field = shown("videoRemainingTimer", &window);
    QWidget* bar = shown("infoBar", &window);
    ASSERT_TRUE(field && bar);
    const QRect counterArea(field->mapTo(&window, QPoint()), field->size());
    EXPECT_TRUE(QRect(bar->mapTo(&window, QPoint()), bar->size()).contains(counterArea))
        << counterArea.x() << "," << counterArea.y() << " outside the information bar";
    // Drawn before the desktop is kept.
    settle(500ms);
    saveDesktop("interval");
    EXPECT_TRUE(waitUntil([&] { return counter().find("/") == std::string::npos; }, 90s)) << counter();
}

// Escape during an interval series: the series holds the close button, not
// the key, and the window closes with the key out of full screen.
TEST_P(LiveViewUserAtSize, EscapeClosesTheWindowDuringAnIntervalSeries)
{
    QWidget& window = openLiveView();
    ASSERT_NO_FATAL_FAILURE(startIntervalSeries());
    const auto closable = [&] { return platform::ui::isWindowButtonEnabled(window, platform::ui::WindowButton::Close); };
    ASSERT_TRUE(waitUntil([&] { return !closable(); }, 20s)) << "the series did not hold the close button";
    settle(500ms);
    saveDesktop("interval-escape-before");
    ASSERT_TRUE(bringToFront(window));
    pressGlobalKey("Escape");
    EXPECT_TRUE(waitUntil([&] { return program().session().liveViewWindow() == nullptr || !window.isVisible(); }))
        << "Escape left the window open during the series";
    settle(500ms);
    saveDesktop("interval-escape-after");
    // The series goes on to its end without the window.
    EXPECT_TRUE(waitUntil([&] { return mainWindowClosable(); }, 90s)) << "the series did not end";
}

// Spot white balance on, then the camera's live view reported off (as a
// status read-back leaves it): the window takes its off look, and spot white
// balance ends by the frame that finds its button off limits, once; the off
// look's refreshes write nothing more.
TEST_P(LiveViewUserAtSize, SpotWhiteBalanceWithTheCamerasLiveViewOff)
{
    QWidget& window = openLiveView();
    ASSERT_TRUE(waitUntil([&] { return button("spotWBButton") && button("spotWBButton")->isEnabled(); }));
    click(button("spotWBButton"));
    ASSERT_TRUE(waitUntil([&] { return !mainWindowClosable(); })) << "spot white balance did not start";
    settle(1s);
    saveDesktop("spotwb-on");
    const auto camera = program().delegate().state().connectedDeviceDetails;
    ASSERT_TRUE(camera);
    camera->edit().liveView().iSLiveViewStatusON = false;
    platform::NotificationCenter::defaultCenter().post("UpdateUINotif");
    EXPECT_TRUE(waitUntil([&] { return !withText("Lv OFF", &window).empty(); }));
    EXPECT_TRUE(waitUntil([&] { return mainWindowClosable(); })) << "spot white balance stayed on";
    for (int i = 0; i < 3; ++i) {
        platform::NotificationCenter::defaultCenter().post("UpdateUINotif");
        settle(300ms);
    }
    EXPECT_TRUE(mainWindowClosable());
    saveDesktop("spotwb-lv-off");
}

// Face-tracking frames through several refreshes of the window: each refresh
// lays them again from the camera's newest record, so they stay.
TEST_P(LiveViewUserAtSize, FaceFramesStayThroughRefreshes)
{
    camera().setLiveViewScene({3, 1, -1, 0, false});
    QWidget& window = openLiveView();
    ASSERT_TRUE(waitUntil([&] { return button("showFocusAreaButton") && button("showFocusAreaButton")->isEnabled(); }));
    if (!button("showFocusAreaButton")->isOn())
        click(button("showFocusAreaButton"));
    const auto* over = overPicture(window);
    ASSERT_TRUE(over);
    const auto framed = [&] { return over->frames.size() >= 3; };
    ASSERT_TRUE(waitUntil(framed)) << over->frames.size() << " frames";
    settle(1s);
    saveDesktop("faces");
    // The grid toggled off and on again: two refreshes each way.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(waitUntil([&] { return button("GridRowButton") && button("GridRowButton")->isEnabled(); }));
        click(button("GridRowButton"));
        settle(300ms);
        EXPECT_TRUE(framed()) << "after refresh " << i << ": " << over->frames.size() << " frames";
    }
    saveDesktop("faces-after-refreshes");
}

// The virtual horizon's button, pressed with the real pointer that then
// stays over it, looks as the level now is: off, the normal look; on, the
// selected look.
TEST_F(LiveViewUser, TheLevelButtonLooksAsTheLevelIs)
{
    openLiveView();
    auto* level = button("showVirtualHorizonButton");
    ASSERT_TRUE(level && level->isEnabled());
    const QPoint centre = level->mapToGlobal(level->rect().center());
    for (int press = 0; press < 2; ++press) {
        const bool wasOn = level->isOn();
        desktop().clickAt(centre);
        ASSERT_TRUE(waitUntil([&] { return level->isOn() != wasOn; })) << "press " << press;
        settle(500ms);
        EXPECT_TRUE(level->underMouse());
        EXPECT_EQ(level->imageName(), wasOn ? "LV_ShowLevel_Normal" : "LV_ShowLevel_Selected") << "press " << press;
    }
}

// The window at its narrowest: the navigator keeps to a small corner of the
// picture, below the reach of the level's vertical scale (at most 60 % of
// the picture's height, centred on it).
TEST_P(LiveViewUserAtSize, TheNarrowestWindowLeavesThePictureClear)
{
    QWidget& window = openLiveView();
    window.resize(window.minimumSize());
    ASSERT_TRUE(waitUntil([&] { return window.size() == window.minimumSize(); }));
    settle(1s);
    saveDesktop("narrowest");
    auto& live = dynamic_cast<solvane::liveview::LiveViewWindowController&>(window);
    QWidget& picture = live.mainImageView();
    QWidget& navigator = live.navigatorImageView();
    ASSERT_TRUE(navigator.isVisible());
    const QRect p(picture.mapTo(&window, QPoint()), picture.size());
    const QRect n(navigator.mapTo(&window, QPoint()), navigator.size());
    EXPECT_LT(n.width() * 5, p.width()) << n.width() << " of " << p.width();
    EXPECT_GE(n.top(), p.top() + p.height() * 0.8) << n.top() << " in " << p.top() << "+" << p.height();
}

// A 1500-pixel window has room for every display toggle at either size: the
// bar keeps all seven and no overflow button. Folding the information bar
// leaves its button standing just above the lower bar, clear of the
// navigator, and that button unfolds it again.
TEST_P(LiveViewUserAtSize, AWideWindowKeepsItsTogglesAndTheFoldedBarItsButton)
{
    QWidget& window = openLiveView();
    window.resize(1500, window.height());
    ASSERT_TRUE(waitUntil([&] { return window.width() == 1500; }));
    static constexpr const char* kToggles[] = {"lvInfoButton", "showVirtualHorizonButton", "showHighlightButton",
        "GridRowButton", "showFocusAreaButton", "searchBarButton", "histogramButton"};
    const auto allInTheBar = [&] {
        for (const char* name : kToggles)
            if (!button(name) || button(name)->width() == 0)
                return false;
        return button("forwordArrowMenuButton") == nullptr;
    };
    EXPECT_TRUE(waitUntil(allInTheBar)) << "a toggle went to the overflow menu at 1500 pixels";
    settle(1s);
    saveDesktop("toolbar-1500");

    QWidget* bar = shown("infoBar", &window);
    QWidget* lower = shown("lowerBar", &window);
    ASSERT_TRUE(bar && lower);
    const int unfolded = bar->height();
    ASSERT_GT(unfolded, 0);
    ASSERT_TRUE(button("collapseButton"));
    click(button("collapseButton"));
    ASSERT_TRUE(waitUntil([&] { return bar->height() == 0; })) << "the information bar did not fold";
    NSButton_Hover* fold = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (fold = button("collapseButton")) != nullptr; }))
        << "the folded bar lost its button";
    const QRect below(lower->mapTo(&window, QPoint()), lower->size());
    const QRect at(fold->mapTo(&window, QPoint()), fold->size());
    // 2 points above the lower bar at either size (the layouts' own figure), whole within the window.
    EXPECT_EQ(below.top() - at.bottom() - 1, 2) << at.y() << "+" << at.height() << " over " << below.top();
    EXPECT_TRUE(window.rect().contains(at));
    // It stands over the picture's corner, and the navigator stays whole above it.
    QWidget& navigator = dynamic_cast<solvane::liveview::LiveViewWindowController&>(window).navigatorImageView();
    ASSERT_TRUE(navigator.isVisible());
    EXPECT_FALSE(QRect(navigator.mapTo(&window, QPoint()), navigator.size()).intersects(at));
    settle(1s);
    saveDesktop("folded-bar");
    click(fold);
    EXPECT_TRUE(waitUntil([&] { return bar->height() == unfolded; })) << "the information bar stayed folded";
}

// The histogram and the navigator over a zoomed picture, as they are looked
// at: the histogram's panel shows, and the navigator's zoom frame lies inside
// the navigator's picture.
TEST_P(LiveViewUserAtSize, TheHistogramAndTheZoomedNavigatorShow)
{
    QWidget& window = openLiveView();
    auto& live = dynamic_cast<solvane::liveview::LiveViewWindowController&>(window);
    window.resize(1500, window.height());
    // Switched on where the last run did not leave them on.
    const std::pair<const char*, const bool*> toggles[] = {{"histogramButton", &live.state.isHistogramDispalyOnLV},
        {"searchBarButton", &live.state.isZoomNavigationDisplayOnLV}};
    for (const auto& [name, on] : toggles) {
        ASSERT_TRUE(waitUntil([&] { return button(name) && button(name)->isEnabled(); })) << name;
        if (!*on)
            click(button(name));
        EXPECT_TRUE(waitUntil([on] { return *on; })) << name;
    }
    ASSERT_TRUE(waitUntil([&] { return button("zoomIn") && button("zoomIn")->isEnabled(); }));
    click(button("zoomIn"));
    QWidget& navigator = live.navigatorImageView();
    QWidget& frame = live.zoomView();
    const auto inside = [&] {
        const QRect r(frame.mapTo(&navigator, QPoint()), frame.size());
        return frame.isVisible() && navigator.rect().contains(r) && r != navigator.rect();
    };
    EXPECT_TRUE(waitUntil([&] { return live.histogramShown(); })) << "the histogram did not show";
    EXPECT_TRUE(waitUntil(inside)) << "the zoom frame is not inside the navigator";
    settle(1s);
    saveDesktop("histogram-navigator");
}

// Full screen asked of the window system directly, as its own key or menu
// does, not through the window's button: the camera sends the larger image
// all the same, and Escape takes the window out of full screen and leaves it open.
TEST_P(LiveViewUserAtSize, TheWindowSystemsFullScreenIsTheWindowsOwn)
{
    QWidget& window = openLiveView();
    const auto before = cameraValue(kLiveViewImageSize);
    ASSERT_TRUE(before);
    ASSERT_TRUE(window.windowHandle());
    window.windowHandle()->setWindowStates(Qt::WindowFullScreen);
    ASSERT_TRUE(waitUntil([&] { return window.isFullScreen(); }));
    const auto size = [&] { return cameraValue(kLiveViewImageSize); };
    ASSERT_TRUE(waitUntil([&] { return size() != before; })) << "the image size stayed " << *before;
    settle(1s);
    saveDesktop("window-system-fullscreen");
    ASSERT_TRUE(bringToFront(window));
    pressGlobalKey("Escape");
    EXPECT_TRUE(waitUntil([&] { return !window.isFullScreen(); })) << "Escape left full screen on";
    settle(500ms);
    EXPECT_TRUE(program().session().liveViewWindow() != nullptr && window.isVisible()) << "Escape closed the window";
    EXPECT_TRUE(waitUntil([&] { return size() == before; })) << "the image size stayed " << *size();
}

// The upper bar's display toggles as the window opens, each 40 points wide
// (60 at the larger size), and in a window wide enough for the whole bar the
// lower bar's power-zoom group 255 points wide (382).
TEST_P(LiveViewUserAtSize, TheBarsTogglesAndPowerZoomGroupTakeTheirWidths)
{
    QWidget& window = openLiveView();
    const bool large = GetParam();
    ASSERT_TRUE(waitUntil([&] { return button("lvInfoButton") != nullptr || button("histogramButton") != nullptr; }));
    settle(1s);
    int kept = 0;
    for (const char* name : {"lvInfoButton", "showVirtualHorizonButton", "showHighlightButton", "GridRowButton",
             "showFocusAreaButton", "searchBarButton", "histogramButton"})
        if (auto* toggle = button(name)) {
            ++kept;
            EXPECT_EQ(toggle->width(), large ? 60 : 40) << name;
        }
    EXPECT_GT(kept, 0);
    auto* arrow = window.findChild<QWidget*>("forwordArrowMenuButton");
    auto* zoomGroup = window.findChild<QWidget*>("lowerBarZoomView");
    ASSERT_TRUE(arrow && zoomGroup);
    if (kept == 7 && arrow->isHidden()) {
        EXPECT_EQ(zoomGroup->width(), large ? 382 : 255);
    }
    saveDesktop("bar-widths");
}

// The histogram on, then the live-view switch off: the histogram shows the
// levels of the off picture, not those of the last live frame.
TEST_P(LiveViewUserAtSize, TheHistogramFollowsThePictureWithLiveViewOff)
{
    QWidget& window = openLiveView();
    auto& live = dynamic_cast<solvane::liveview::LiveViewWindowController&>(window);
    ASSERT_TRUE(waitUntil([&] { return button("histogramButton") && button("histogramButton")->isEnabled(); }));
    if (!button("histogramButton")->isOn())
        click(button("histogramButton"));
    ASSERT_TRUE(waitUntil([&] { return button("histogramButton")->isOn() && live.histogramView().histYData; }));
    settle(1s);
    click(button("lvSwitchButton"));
    ASSERT_TRUE(waitUntil([&] { return !withText("Lv OFF", &window).empty(); }));
    const auto offLevels = [&] {
        const auto image = live.mainImageView().image();
        return image ? std::optional(solvane::liveview::histogramYData(solvane::liveview::framePixels(*image)))
                     : std::nullopt;
    };
    EXPECT_TRUE(waitUntil([&] { return offLevels() && live.histogramView().histYData == offLevels(); }))
        << "the histogram kept the last live frame's levels";
    settle(500ms);
    saveDesktop("histogram-lv-off");
    click(button("lvSwitchButton"));
}

// The main window made full screen by the window system, with the live-view
// window open beside it: the live-view screen takes it as its own, its bars
// go and its exit button shows, the camera's image size stays, and all comes
// back as the main window leaves full screen.
TEST_P(LiveViewUserAtSize, TheMainWindowsFullScreenReachesTheLiveView)
{
    QWidget& window = openLiveView();
    auto& live = dynamic_cast<solvane::liveview::LiveViewWindowController&>(window);
    const auto& c = live.controls();
    const auto size = cameraValue(kLiveViewImageSize);
    ASSERT_TRUE(size);
    const auto barsHidden = [&](bool hidden) {
        return c.upperBar->isHidden() == hidden && c.lowerBar->isHidden() == hidden && c.infoBar->isHidden() == hidden;
    };
    ASSERT_TRUE(waitUntil([&] { return barsHidden(false); }));
    QWidget& main = mainWindow();
    ASSERT_TRUE(main.windowHandle());
    main.windowHandle()->setWindowStates(Qt::WindowFullScreen);
    ASSERT_TRUE(waitUntil([&] { return main.isFullScreen(); }));
    EXPECT_TRUE(waitUntil([&] { return live.state.isLVFullScreen && barsHidden(true); }))
        << "the live-view screen kept its bars";
    EXPECT_TRUE(waitUntil([&] { return c.lVExitFullScreenButton->isVisible(); })) << "no exit button";
    EXPECT_FALSE(window.isFullScreen());
    settle(1s);
    EXPECT_EQ(cameraValue(kLiveViewImageSize), size) << "the main window's full screen changed the image size";
    saveDesktop("main-fullscreen");
    // Brought over the full-screen main window, as a user picks it from the task bar.
    ASSERT_TRUE(bringToFront(window));
    settle(1s);
    EXPECT_TRUE(live.state.isLVFullScreen && barsHidden(true));
    saveDesktop("main-fullscreen-liveview-front");
    main.windowHandle()->setWindowStates(Qt::WindowNoState);
    ASSERT_TRUE(waitUntil([&] { return !main.isFullScreen(); }));
    EXPECT_TRUE(waitUntil([&] { return !live.state.isLVFullScreen && barsHidden(false); }))
        << "the live-view screen's bars did not come back";
    EXPECT_FALSE(c.lVExitFullScreenButton->isVisible());
    settle(1s);
    saveDesktop("main-fullscreen-left");
}

// The highlight display and the histogram on over the camera's live picture:
// the marks lie over the whole frame shown, and the curve is the count of
// every one of its pixels.
TEST_P(LiveViewUserAtSize, HighlightAndHistogramOverTheLivePicture)
{
    QWidget& window = openLiveView();
    auto& live = dynamic_cast<solvane::liveview::LiveViewWindowController&>(window);
    // From the bar, or from its overflow list where the bar has no room for the toggle.
    const std::pair<const char*, const bool*> toggles[] = {
        {"showHighlightButton", &live.state.isHighLightDispalyOnLV}, {"histogramButton", &live.state.isHistogramDispalyOnLV}};
    const std::pair<const char*, const char*> listed[] = {
        {"showHighlightButton", "menuHighLightButton"}, {"histogramButton", "menuHistogramButton"}};
    ASSERT_TRUE(waitUntil([&] { return button("histogramButton") || button("forwordArrowMenuButton"); }));
    settle(1s);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto [name, on] = toggles[i];
        if (*on)
            continue;
        if (button(name)) {
            ASSERT_TRUE(waitUntil([&] { return button(name)->isEnabled(); })) << name;
            click(button(name));
        } else {
            ASSERT_TRUE(button("forwordArrowMenuButton")) << name;
            click(button("forwordArrowMenuButton"));
            ASSERT_TRUE(waitUntil([&] { return button(listed[i].second) && button(listed[i].second)->isEnabled(); }))
                << listed[i].second;
            click(button(listed[i].second));
        }
        ASSERT_TRUE(waitUntil([&] { return *on; })) << name;
    }
    const auto* over = overPicture(window);
    ASSERT_TRUE(over);
    // Read together on the main thread: the frame on screen, its marks and its curve.
    const auto whole = [&] {
        const auto image = live.mainImageView().image();
        return image && over->highlight.frameWidth == image->width() && over->highlight.frameHeight == image->height()
            && live.histogramView().histYData
            && *live.histogramView().histYData
            == solvane::liveview::histogramYData(solvane::liveview::framePixels(*image));
    };
    EXPECT_TRUE(waitUntil(whole)) << "the marks or the curve are not the whole frame's";
    EXPECT_TRUE(waitUntil([&] { return live.histogramShown(); })) << "the histogram did not show";
    settle(1s);
    saveDesktop("highlight-histogram");
}

INSTANTIATE_TEST_SUITE_P(DisplaySizes, LiveViewUserAtSize, ::testing::Values(false, true),
    [](const auto& size) { return size.param ? std::string("At150") : std::string("At100"); });

// The full-screen button's tip names Ctrl+F: the key does what the button does.
TEST_F(LiveViewUser, CtrlFTakesTheLiveViewFullScreenAndBack)
{
    QWidget& window = openLiveView();
    ASSERT_TRUE(waitUntil([&] { return button("windowStretch") && button("windowStretch")->isEnabled(); }));
    EXPECT_TRUE(button("windowStretch")->toolTip().endsWith(" + F")) << button("windowStretch")->toolTip().toStdString();
    ASSERT_TRUE(bringToFront(window));
    typeKey(Qt::Key_F, Qt::ControlModifier, &window);
    ASSERT_TRUE(waitUntil([&] { return window.isFullScreen(); }, 5s)) << "Ctrl+F left the window as it was";
    settle(1s);
    typeKey(Qt::Key_F, Qt::ControlModifier, &window);
    EXPECT_TRUE(waitUntil([&] { return !window.isFullScreen(); }, 5s)) << "a second Ctrl+F kept full screen";
}
