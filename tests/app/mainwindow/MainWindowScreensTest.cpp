// The main window with its shutter pane drawn offscreen at 100 % and 150 %
// into build/screens/, with and without a camera.
#include "MainWindowDoubles.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/controls/NSButton_Hover.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/mainwindow/MainWindowSession.h"
#include "app/bridge/AppController.h"
#include "app/camera/CameraWriter.h"
#include "../shared/SettingsOnlyWriter.h"
#include "app/model/SettingNumbers.h"
#include "app/settings/SettingsStore.h"
#include "app/shared/Palette.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/lang/QM5String.h"

#include "../panes/shutter/IdleCamera.h"
#include "platform/defaults/Defaults.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Alert.h"
#include "platform/ui/GeometryQt.h"

#include "../../platform/ui/QtTestApp.h"
#include "../../platform/ui/Screens.h"
#include "../controls/MapRestorableStateCoder.h"
#include "../shared/CapturedLog.h"
#include "../shared/FakeAppDelegate.h"
#include "../shared/ShutterPaneSourcesDouble.h"
#include "../utilities/AppServicesDouble.h"

#include <QGuiApplication>
#include <QTest>
#include <QLabel>
#include <QScreen>
#include <QDialog>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace solvane::panes;

namespace {

std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
        + std::to_string(r.height());
}

std::shared_ptr<DeviceDetails> camera()
{
    auto d = idleCamera("Y 10");
    d->image().noOfRemainCountInMedia = 1234;
    d->release().batteryLevelValue = 75;
    d->image().saveMediaCurrentIndex = 1;
    return d;
}

// A click on the button of that name in `window`: like any toggle, the
// click switches the button's state before its action runs.
void clickNamed(QWidget& window, const char* name)
{
    auto* b = window.findChild<QWidget*>(name);
    ASSERT_NE(b, nullptr) << name;
    const QPointF at(b->width() / 2.0, b->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &release);
}

// The bottom bar's sound button.
void clickSound(QWidget& window) { clickNamed(window, "soundButton"); }

// The main window reads the application delegate from its construction on.
class MainWindowScreens : public QtAppSuite {
protected:
    FakeAppDelegate appDelegateDouble;
    // A restore record with the full-size layout and the shooting settings closed.
    void recordWithTheSettingsClosed()
    {
        using Flag = AppDelegateState::RestoreFlag;
        appDelegateDouble.hasRestore = true;
        appDelegateDouble.restore[Flag::isFullySupportedSize] = true;
        appDelegateDouble.restore[Flag::isShootingSetting] = false;
    }
    // Turns the main loop until `done`, within a generous time rather than a
    // count of turns: earlier tests' leftover events use turns of their own.
    static void pumpUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
    }
};

using MapCoder = MapRestorableStateCoder;

// A session over no camera work, with its application state and shell doubles.
struct BareSession {
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    SessionShellDouble shell {app};
    MainWindowSession session {app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane"};
    std::tuple<solvane::utilities::AppState&, SessionShellDouble&, MainWindowSession&> parts()
    {
        return {app, shell, session};
    }
};

// Calls `read` as the watched widget is hidden.
class ReadOnHide : public QObject {
public:
    ReadOnHide(QWidget& watched, std::function<void()> read) : read_(std::move(read)) { watched.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            read_();
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> read_;
};

// A lower pane's stand-in: an empty view of a fixed height.
std::function<QWidget*(QWidget*)> paneOfHeight(int height)
{
    return [height](QWidget* stack) {
        auto* pane = new QWidget(stack);
        pane->setFixedHeight(height);
        return pane;
    };
}

// An owner on a 1920-wide screen of this height, its visible frame 40
// points shorter, with stand-in lower panes of these heights.
MainWindowOwnerDouble ownerOnAScreen(double height, int connection, int grid)
{
    MainWindowOwnerDouble owner;
    owner.screen = ScreenLimits {1920, height, 0, height - 40};
    owner.connectionPane = paneOfHeight(connection);
    owner.shootingPane = paneOfHeight(grid);
    return owner;
}

// A session with a camera and its bridge, whose road keeps the camera work
// for the test to run as its turns would.
struct SessionOnARoad {
    SessionOnARoad()
    {
        app.connectedDeviceDetails = camera();
        shell.keepWork = true;
        session = std::make_unique<MainWindowSession>(
            app, shell, shell, solvane::panes::SessionCameraWork::of(&controller), false, "Solvane");
    }
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    SessionShellDouble shell {app};
    solvane::bridge::AppController controller;
    std::unique_ptr<MainWindowSession> session;
};

} // namespace

TEST_F(MainWindowScreens, ConnectedAndIdleAtBothSizes)
{
    QM5LoadStrings("EN", "SolvaneLang.nlf"); // the pictures show the buttons' texts
    for (bool big : {false, true}) {
        std::shared_ptr<DeviceDetails> current;
        ShutterPaneSourcesDouble sources;
        sources.cameraIs = [&] { return current; };
        sources.textOf = [](std::string_view key) { return std::string(QM5GetLocalizedString(std::string(key).c_str())); };
        MainWindowOwnerDouble owner;
        MainWindowController window(big, sources, {}, "Solvane", owner);
        EXPECT_EQ(window.stackedTags(), std::vector<int> {0});
        auto& pane = window.shutterPane();
        EXPECT_FALSE(pane.releaseEnabled());
        EXPECT_EQ(pane.statusPage(), StatusPage::Error);
        EXPECT_EQ(window.windowTitle().toStdString(), "Solvane");
        EXPECT_TRUE(screens::save(window, big ? "mainwindow-nocamera-150" : "mainwindow-nocamera-100"));

        current = camera();
        pane.refresh();
        EXPECT_TRUE(pane.releaseEnabled());
        EXPECT_EQ(pane.statusPage(), StatusPage::Normal);
        EXPECT_EQ(pane.batteryImage(), "icon_Battery_4");
        EXPECT_EQ(pane.remainingText(), "    \xEF\xBF\xBC [1.2k]");
        EXPECT_EQ(window.windowTitle().toStdString(), "Y 10");
        EXPECT_TRUE(screens::save(window, big ? "mainwindow-camera-150" : "mainwindow-camera-100"));

        EXPECT_FALSE(pane.movieSelected());
        current->release().isBlubShootStart = 1;
        pane.refresh();
        EXPECT_TRUE(pane.progressShown());
        EXPECT_FALSE(pane.afEnabled());
    }
}

// Folding keeps the shutter pane alone (the only pane stacked so far): with
// no shooting-settings section to close, the record's open one leaves the
// folded window 400 points high, the least of its limits, and the unfold
// gives back the stack's own height; the fold button's image, the record's
// isBottomArrow and the pop-up close follow the press.
TEST_F(MainWindowScreens, FoldingAndSound)
{
    int popUpsClosed = 0, updates = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto ids = std::vector {
        center.addObserver("ShootingPopUp", nullptr, [&](const auto&) { ++popUpsClosed; }),
        center.addObserver("UpdateUINotif", nullptr, [&](const auto&) { ++updates; })};
    appDelegateDouble.hasRestore = true;
    MainWindowOwnerDouble owner;
    ShutterPaneSourcesDouble sources;
    MainWindowController window(false, sources, {}, "Solvane", owner);
    EXPECT_EQ(updates, 1); // the shutter section opened
    updates = 0;
    EXPECT_EQ(window.foldImage(), "Disclosure_On");
    const int full = window.height();
    window.showHidePressed();
    EXPECT_TRUE(window.isFolded());
    EXPECT_TRUE(window.paneShown(0));
    EXPECT_EQ(window.height(), 400);
    EXPECT_EQ(window.foldImage(), "Disclosure_Reveal");
    EXPECT_TRUE(appDelegateDouble.restore[AppDelegateState::RestoreFlag::isBottomArrow]);
    EXPECT_TRUE(window.shootingSettingFoldStateLocal); // the record's shooting-settings section was open
    EXPECT_EQ(popUpsClosed, 1);
    EXPECT_EQ(updates, 1);
    window.showHidePressed();
    EXPECT_FALSE(window.isFolded());
    EXPECT_FALSE(appDelegateDouble.restore[AppDelegateState::RestoreFlag::isBottomArrow]);
    EXPECT_EQ(window.height(), full);
    EXPECT_EQ(popUpsClosed, 1); // only a fold closes the dialogs
    EXPECT_EQ(updates, 2);

    // A running shooting: the press folds but neither closes dialogs nor refreshes.
    appDelegateDouble.shooting = true;
    window.showHidePressed();
    EXPECT_TRUE(window.isFolded());
    EXPECT_EQ(popUpsClosed, 1);
    EXPECT_EQ(updates, 2);
    appDelegateDouble.shooting = false;
    window.showHidePressed();
    // A modal window open: the press is ignored.
    appDelegateDouble.modalOpen = true;
    appDelegateDouble.buttonsClicked = true;
    window.showHidePressed();
    EXPECT_FALSE(window.isFolded());
    EXPECT_FALSE(appDelegateDouble.buttonsClicked);
    appDelegateDouble.modalOpen = false;

    window.disclose(0);
    EXPECT_FALSE(window.paneShown(0));
    EXPECT_LT(window.height(), full);
    EXPECT_EQ(window.soundImage(), "sound_normal");
    appDelegateDouble.modalOpen = true;
    appDelegateDouble.buttonsClicked = true;
    clickSound(window); // under a modal window: nothing changes but the press mark and the button's state
    EXPECT_FALSE(window.isMute());
    EXPECT_EQ(window.soundImage(), "sound_normal");
    EXPECT_FALSE(appDelegateDouble.buttonsClicked);
    appDelegateDouble.modalOpen = false;
    // The next click switches the button back: the sound stays on.
    clickSound(window);
    EXPECT_FALSE(window.isMute());
    EXPECT_EQ(window.soundImage(), "sound_normal");
    clickSound(window);
    EXPECT_EQ(owner.mutes, (std::vector<bool> {false, true}));
    EXPECT_EQ(window.soundImage(), "mute_sound_normal");
    MainWindowController restored(false, sources, {true, true}, "Solvane", owner);
    EXPECT_TRUE(restored.isFolded());
    EXPECT_TRUE(restored.isMute());
    EXPECT_EQ(restored.foldImage(), "Disclosure_Reveal");
    for (auto id : ids)
        center.removeObserver(id);
}

// The stack: one section per existing pane, the shutter pane's header hidden
// and titled "Record", whose fold state the window restores under that title.
TEST_F(MainWindowScreens, SectionsAndTheirRestorableFoldState)
{
    for (bool big : {false, true}) {
        MainWindowOwnerDouble owner;
        ShutterPaneSourcesDouble sources;
        MainWindowController window(big, sources, {}, "Solvane", owner);
        ASSERT_EQ(window.stackArray().size(), 1u);
        const StackItemContainer& shutter = *window.stackArray()[0];
        EXPECT_EQ(shutter.stackTag, 0);
        EXPECT_EQ(shutter.state, StateValue::on);
        const auto* header = dynamic_cast<const QWidget*>(&shutter.header);
        ASSERT_NE(header, nullptr);
        EXPECT_TRUE(header->isHidden());
        const int changesBefore = owner.stateChanges;
        MapCoder coder;
        window.encodeRestorableState(coder);
        EXPECT_EQ(coder.numbers, (std::map<std::string, long long> {{"Record", 1}}));
        window.disclose(0);
        EXPECT_EQ(owner.stateChanges - changesBefore, 1);
        window.encodeRestorableState(coder);
        EXPECT_EQ(coder.numbers["Record"], 0);

        MainWindowController again(big, sources, {}, "Solvane", owner);
        again.restoreState(coder);
        EXPECT_FALSE(again.paneShown(0));
        EXPECT_EQ(again.stackArray()[0]->state, StateValue::off);
        coder.numbers["Record"] = 1;
        again.restoreState(coder);
        EXPECT_TRUE(again.paneShown(0));
        again.showHidePressed();
        EXPECT_TRUE(screens::save(again, big ? "mainwindow-folded-150" : "mainwindow-folded-100"));
    }
}

// A window closed folded folds again as it is made: it asks the start's
// splash to go as it loads, so the splash's modal mark is gone before the
// record's fold, which takes the fold button's own road. That button stays
// refused while a modal window is open.
TEST_F(MainWindowScreens, AWindowClosedFoldedFoldsAgainPastTheSplash)
{
    recordWithTheSettingsClosed();
    appDelegateDouble.restore[AppDelegateState::RestoreFlag::isBottomArrow] = true;
    appDelegateDouble.modalOpen = true;
    auto& center = platform::NotificationCenter::defaultCenter();
    int splashCloses = 0;
    const auto splash = center.addObserver(std::string(Constants::about_option_DisplayCloseNotif), nullptr,
        [&](const auto&) {
            ++splashCloses;
            appDelegateDouble.modalOpen = false;
        });
    MainWindowOwnerDouble owner;
    ShutterPaneSourcesDouble sources;
    owner.shootingPane = paneOfHeight(300);
    MainWindowController window(false, sources, {.isBottomArrow = true}, "Solvane", owner);
    center.removeObserver(splash);
    EXPECT_EQ(splashCloses, 1);
    EXPECT_TRUE(window.isFolded());
    EXPECT_EQ(window.foldImage(), "Disclosure_Reveal");
    EXPECT_FALSE(window.paneShown(2));
    appDelegateDouble.modalOpen = true;
    window.showHidePressed();
    EXPECT_TRUE(window.isFolded()) << "the fold button unfolded under the modal mark";
    appDelegateDouble.modalOpen = false;
    window.showHidePressed();
    EXPECT_FALSE(window.isFolded());
}

// The window starts with the keyboard itself, whether its pane's controls
// could take it or not: the user's first Tab goes to a control in sight.
TEST_F(MainWindowScreens, TheWindowStartsWithTheKeyboardItself)
{
    MainWindowOwnerDouble owner;
    ShutterPaneSourcesDouble sources;
    owner.shootingPane = paneOfHeight(300);
    MainWindowController window(false, sources, {}, "Solvane", owner);
    EXPECT_EQ(window.focusWidget(), &window);
}

// The session keeps the focus-shift dialog's mark for the detached windows:
// while it shows and a focus-shift series runs, a pane's detached window
// stays open on the close-dialog notification; without the mark it closes.
TEST_F(MainWindowScreens, SessionKeepsTheFocusShiftPopUpMarkForTheDetachedWindows)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    SessionShellDouble shell(app);
    app.connectedDeviceDetails = idleCamera("Cam Z");
    app.connectedDeviceDetails->specialShooting().isFocusShiftShootingStart = 1;
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    auto& pane = session.shutter();
    EXPECT_FALSE(session.focusShiftPopUpShowing());
    session.setFocusShiftPopUpShowing(true);
    pane.addPopWindow(std::make_unique<QWidget>(), DialogKind::Other, {0, 0}, pane.keepDialogPosition());
    auto& detached = pane.detachedWindowController();
    ASSERT_TRUE(detached.isVisible());
    platform::NotificationCenter::defaultCenter().post("ShootingPopUp");
    EXPECT_TRUE(detached.isVisible()) << "closed under the focus-shift dialog";
    session.setFocusShiftPopUpShowing(false);
    platform::NotificationCenter::defaultCenter().post("ShootingPopUp");
    EXPECT_FALSE(detached.isVisible());
}

TEST_F(MainWindowScreens, SessionOpensAndClosesLiveView)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    session.toggleLiveView();
    EXPECT_EQ(session.liveViewWindow(), nullptr); // no camera: nothing to show
    app.connectedDeviceDetails = camera();
    session.window().shutterPane().refresh();
    EXPECT_TRUE(session.window().shutterPane().releaseEnabled());
    // The live-view button opens it, and drops the grid's press mark.
    appDelegateDouble.buttonsClicked = true;
    session.window().shutterPane().onLiveView();
    ASSERT_NE(session.liveViewWindow(), nullptr);
    EXPECT_FALSE(appDelegateDouble.buttonsClicked);
    platform::NotificationCenter::defaultCenter().post("liveViewCloseNotify");
    pumpUntil([&] { return session.liveViewWindow() == nullptr; });
    EXPECT_EQ(session.liveViewWindow(), nullptr);
}

// A refused release of the live-view screen is a warning sheet on its own
// window: the main window stays as it was, its menu and releases too.
TEST_F(MainWindowScreens, ARefusedLiveViewReleaseWarnsOnTheLiveViewWindow)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    app.connectedDeviceDetails = camera();
    app.isBulbShoot = true; // asks the camera whatever its release mode
    session.window().shutterPane().refresh();
    session.window().shutterPane().onLiveView();
    auto* window = session.liveViewWindow();
    ASSERT_NE(window, nullptr);
    clickNamed(*window, "shootButton");
    pumpUntil([&] { return window->findChild<platform::ui::Alert*>() != nullptr; });
    auto* sheet = window->findChild<platform::ui::Alert*>();
    ASSERT_NE(sheet, nullptr) << "no sheet on the live-view window; shutter-pane alerts: " << shell.alerts.size();
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(shell.alerts.empty()) << "the shutter pane's alert came up";
    EXPECT_FALSE(app.isCompProcShootingFailedAlertShowing);
    EXPECT_EQ(sheet->messageText(), "Warning");
    EXPECT_EQ(sheet->informativeText(), HvLocalizedString("IDS_ERROR_INVALID_SHOOTING"));
    sheet->done(0);
    platform::NotificationCenter::defaultCenter().post("liveViewCloseNotify");
    pumpUntil([&] { return session.liveViewWindow() == nullptr; });
}

// A press of the live-view button takes the keyboard focus from the widget
// that had it, once the press is over, even when nothing opens.
TEST_F(MainWindowScreens, TheLiveViewButtonLeavesTheFocusWithItsWindow)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    session.window().show();
    session.window().activateWindow();
    auto* had = session.window().findChild<QWidget*>("bottomButton");
    ASSERT_NE(had, nullptr);
    had->setFocus();
    ASSERT_EQ(session.window().focusWidget(), had);
    session.window().shutterPane().onLiveView();
    EXPECT_EQ(session.liveViewWindow(), nullptr);
    EXPECT_EQ(session.window().focusWidget(), had) << "not before the loop's turn";
    pumpUntil([&] { return session.window().focusWidget() != had; });
    EXPECT_FALSE(had->hasFocus());
    EXPECT_EQ(session.window().focusWidget(), nullptr);
}

// The menu's command opens the window only for a fully supported camera and
// closes a shown one by asking it to, through its notification.
TEST_F(MainWindowScreens, TheLiveViewMenuCommandFollowsItsOwnRules)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    app.connectedDeviceDetails = camera();
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    session.liveViewMenuAction();
    EXPECT_EQ(session.liveViewWindow(), nullptr) << "opened for a camera not fully supported";
    app.connectedDeviceDetails->isDeviceFullSupported = true;
    session.liveViewMenuAction();
    ASSERT_NE(session.liveViewWindow(), nullptr);
    int closeAsked = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto observer = center.addObserver("liveViewCloseNotify", nullptr, [&](const auto&) { ++closeAsked; });
    session.liveViewMenuAction();
    center.removeObserver(observer);
    EXPECT_EQ(closeAsked, 1);
    pumpUntil([&] { return session.liveViewWindow() == nullptr; });
    EXPECT_EQ(session.liveViewWindow(), nullptr);
}

// The main window going into full screen by the window system, and out
// again, is taken by the live-view screen as its own: its bars and panels go
// and its flag is set, the information bar's height is kept and comes back,
// while the live-view window itself stays as it was.
TEST_F(MainWindowScreens, TheMainWindowsFullScreenReachesTheLiveViewScreen)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    app.connectedDeviceDetails = camera();
    app.restoreSetting.emplace();
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    app.connectedDeviceDetails->liveView().iSLiveViewStatusON = true; // until the screen's start answers
    session.toggleLiveView();
    auto* live = session.liveViewWindow();
    ASSERT_NE(live, nullptr);
    const auto& c = live->controls();
    auto& main = session.window();
    main.show();
    // The start's hand-back, which takes the record's values again, has run.
    pumpUntil([&] { return !app.connectedDeviceDetails->liveView().iSLiveViewStatusON; });
    auto started = std::make_shared<bool>(false);
    platform::RunLoop::main().post([started] { *started = true; });
    pumpUntil([&] { return *started && !c.upperBar->isHidden(); });
    ASSERT_FALSE(c.upperBar->isHidden());
    const QWidget* const bars[] {c.upperBar, c.lowerBar, c.infoBar};
    const auto barsHidden = [&](bool hidden) {
        return std::all_of(std::begin(bars), std::end(bars), [hidden](const QWidget* b) { return b->isHidden() == hidden; });
    };
    ASSERT_TRUE(barsHidden(false));
    app.restoreSetting->lvinfoBarHeightConstraint = 33; // what the record held before
    const double height = live->state.infoBarHeight;

    main.setWindowState(main.windowState() | Qt::WindowFullScreen);
    ASSERT_TRUE(main.isFullScreen());
    EXPECT_TRUE(live->state.isLVFullScreen);
    EXPECT_EQ(app.restoreSetting->lvinfoBarHeightConstraint, height) << "the bar's height was not kept";
    pumpUntil([&] { return barsHidden(true); });
    EXPECT_TRUE(barsHidden(true)) << "the live-view screen kept its bars";
    EXPECT_EQ(live->state.infoBarHeight, 0);
    EXPECT_FALSE(live->isFullScreen()) << "the live-view window changed with the main window";

    main.setWindowState(main.windowState() & ~Qt::WindowFullScreen);
    ASSERT_FALSE(main.isFullScreen());
    EXPECT_FALSE(live->state.isLVFullScreen);
    EXPECT_EQ(live->state.infoBarHeight, height) << "the bar did not come back at its height";
    pumpUntil([&] { return barsHidden(false); });
    EXPECT_TRUE(barsHidden(false)) << "the live-view screen's bars stayed hidden";
    EXPECT_FALSE(live->isFullScreen());
    live->close();
    pumpUntil([&] { return session.liveViewWindow() == nullptr; });
}

TEST_F(MainWindowScreens, ClosingTheLiveViewWindowEndsTheScreen)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    app.connectedDeviceDetails = camera();
    app.connectedDeviceDetails->liveView().m_LVTimeCodeStatus = 1;
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    session.toggleLiveView();
    ASSERT_NE(session.liveViewWindow(), nullptr);
    session.liveViewWindow()->close();
    pumpUntil([&] { return session.liveViewWindow() == nullptr; });
    EXPECT_EQ(session.liveViewWindow(), nullptr);
    EXPECT_EQ(app.connectedDeviceDetails->liveView().m_LVTimeCodeStatus, 0);
}

// Closed by the program (the menu, the shutter pane's button, a
// disconnection), in full screen or not, the window takes its own close, also
// while a shooting holds its close button: its notices once each and in their
// order, full screen left by the last, the flag kept in the record and its
// file; the next window opens in full screen or not as the last one closed.
TEST_F(MainWindowScreens, TheMenusCloseTakesTheWindowsOwnClose)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    app.connectedDeviceDetails = camera();
    app.connectedDeviceDetails->isDeviceFullSupported = true;
    app.restoreSetting.emplace();
    std::filesystem::create_directories(solvane::settings::restoreStore().filePath().parent_path());
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    auto& center = platform::NotificationCenter::defaultCenter();
    enum class Road { menu, paneButton, disconnection };
    const struct {
        const char* name;
        Road road;
        bool fullScreen;
    } closes[] = {
        {"the menu in full screen", Road::menu, true},
        {"the menu", Road::menu, false},
        {"the pane's button in full screen", Road::paneButton, true},
        {"a disconnection in full screen", Road::disconnection, true},
        {"a disconnection", Road::disconnection, false},
        {"the pane's button", Road::paneButton, false},
    };
    bool lastFullScreen = false;
    for (const auto& c : closes) {
        SCOPED_TRACE(c.name);
        session.liveViewMenuAction();
        auto* window = session.liveViewWindow();
        ASSERT_NE(window, nullptr);
        pumpUntil([&] { return window->isLVFullScreen() == lastFullScreen; });
        ASSERT_EQ(window->isLVFullScreen(), lastFullScreen) << "the last close's flag did not come back";
        if (window->state.isLVFullScreen != c.fullScreen)
            window->toggleFullScreen();
        ASSERT_EQ(window->state.isLVFullScreen, c.fullScreen);
        platform::ui::setWindowButtonEnabled(*window, platform::ui::WindowButton::Close, false);
        window->close();
        ASSERT_TRUE(window->isVisible()) << "the user's close went past the shooting";
        // Each notice, and whether the window was in full screen as it came.
        std::vector<std::string> notices;
        std::vector<bool> inFullScreen;
        std::vector<platform::NotificationCenter::ObserverId> observers;
        for (const char* name : {"LiveViewStop", "liveViewWindowCloseNotify", "UpdateUINotif"})
            observers.push_back(center.addObserver(name, nullptr, [&, name](const auto&) {
                const auto* shown = session.liveViewWindow();
                notices.emplace_back(name);
                inFullScreen.push_back(shown && shown->isLVFullScreen());
            }));
        switch (c.road) {
        case Road::menu: session.liveViewMenuAction(); break;
        case Road::paneButton: session.toggleLiveView(); break;
        case Road::disconnection: center.post("DisConnectDeviceNotif"); break;
        }
        pumpUntil([&] { return session.liveViewWindow() == nullptr; });
        for (auto id : observers)
            center.removeObserver(id);
        EXPECT_EQ(session.liveViewWindow(), nullptr);
        EXPECT_EQ(std::count(notices.begin(), notices.end(), "LiveViewStop"), 1);
        EXPECT_EQ(std::count(notices.begin(), notices.end(), "liveViewWindowCloseNotify"), 1);
        const auto stop = std::find(notices.begin(), notices.end(), "LiveViewStop");
        ASSERT_GE(std::distance(stop, notices.end()), 3) << "the window's close did not run";
        EXPECT_EQ(std::vector<std::string>(stop, stop + 3),
            (std::vector<std::string> {"LiveViewStop", "liveViewWindowCloseNotify", "UpdateUINotif"}));
        const auto at = std::size_t(stop - notices.begin());
        EXPECT_EQ(inFullScreen[at], c.fullScreen) << "full screen left before live view stopped";
        EXPECT_FALSE(inFullScreen[at + 2]) << "full screen was not left";
        EXPECT_EQ(app.restoreSetting->lvFullScreen, c.fullScreen);
        const auto stored = solvane::settings::restoreStore().readJsonFile(solvane::settings::kRestoreFileName);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->lvFullScreen, c.fullScreen);
        lastFullScreen = c.fullScreen;
    }
}

// A closed window's screen lives until the camera work its close queued on
// the road (spot white balance off, ahead) has had its turn, whoever closed
// it; a window opened before that turn is not ended by it, also when it
// opens as the user's close is still being handled.
TEST_F(MainWindowScreens, AClosedWindowsScreenEndsBehindItsCameraWork)
{
    SessionOnARoad s;
    auto& shell = s.shell;
    auto& session = *s.session;
    // Until what the main loop holds now has run.
    const auto drainTheMainLoop = [] {
        bool reached = false;
        platform::RunLoop::main().post([&reached] { reached = true; });
        pumpUntil([&] { return reached; });
        return reached;
    };
    const auto roadsTurn = [&] {
        for (auto& w : std::exchange(shell.works, {}))
            w();
        return drainTheMainLoop();
    };
    for (const bool byTheUser : {true, false}) {
        SCOPED_TRACE(byTheUser ? "the user's close" : "the pane's close");
        // The pane's button asks the screen to close; the screen closes on the loop's next turn.
        const auto closeIt = [&] {
            if (byTheUser) {
                session.liveViewWindow()->close();
                return;
            }
            session.toggleLiveView();
            ASSERT_TRUE(drainTheMainLoop());
        };
        session.toggleLiveView();
        auto* window = session.liveViewWindow();
        ASSERT_NE(window, nullptr);
        window->state.isSpotWBDispalyOnLV = true;
        shell.writes.clear();
        closeIt();
        ASSERT_TRUE(drainTheMainLoop());
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(session.liveViewWindow(), window) << "the screen ended before its work's turn";
        ASSERT_FALSE(shell.works.empty()) << "nothing waits for the road";
        ASSERT_FALSE(shell.writes.empty());
        EXPECT_EQ(shell.writes.front().setting, solvane::bridge::setting::SpotWBMode);
        ASSERT_TRUE(roadsTurn());
        EXPECT_EQ(session.liveViewWindow(), nullptr);

        // Opened again before the last close's turn.
        session.toggleLiveView();
        ASSERT_NE(session.liveViewWindow(), nullptr);
        closeIt();
        session.toggleLiveView();
        auto* reopened = session.liveViewWindow();
        ASSERT_NE(reopened, nullptr);
        ASSERT_TRUE(drainTheMainLoop());
        ASSERT_FALSE(shell.works.empty());
        ASSERT_TRUE(roadsTurn());
        EXPECT_EQ(session.liveViewWindow(), reopened) << "the last close's turn ended the new window";
        EXPECT_TRUE(reopened->isVisible());
        session.toggleLiveView();
        ASSERT_TRUE(drainTheMainLoop());
        ASSERT_TRUE(roadsTurn());
        ASSERT_EQ(session.liveViewWindow(), nullptr);
    }
}

// Quitting ends the live-view screen at once, with no window's close and
// no wait for the road, and still takes the camera out of spot white balance.
TEST_F(MainWindowScreens, TheMainWindowsCloseEndsTheLiveViewAtOnce)
{
    SessionOnARoad s;
    auto& shell = s.shell;
    auto& session = *s.session;
    auto& app = s.app;
    session.toggleLiveView();
    ASSERT_NE(session.liveViewWindow(), nullptr);
    session.liveViewWindow()->state.isSpotWBDispalyOnLV = true;
    app.connectedDeviceDetails->colour().isSpotWBON = true;
    shell.writes.clear();
    int stops = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto observer = center.addObserver("LiveViewStop", nullptr, [&](const auto&) { ++stops; });
    session.window().show();
    session.window().close();
    center.removeObserver(observer);
    EXPECT_EQ(shell.terminated, 1);
    EXPECT_EQ(session.liveViewWindow(), nullptr);
    EXPECT_EQ(stops, 0);
    ASSERT_EQ(shell.writes.size(), 1u);
    EXPECT_EQ(shell.writes.front().setting, solvane::bridge::setting::SpotWBMode);
    EXPECT_FALSE(app.connectedDeviceDetails->colour().isSpotWBON);
}

TEST_F(MainWindowScreens, LiveViewOpeningCountsMarksAndRestores)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    app.connectedDeviceDetails = camera();
    app.restoreSetting.emplace();
    app.restoreSetting->lvGridDisplay = true;
    std::filesystem::create_directories(solvane::settings::restoreStore().filePath().parent_path()); // as at launch
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    session.toggleLiveView();
    ASSERT_NE(session.liveViewWindow(), nullptr);
    EXPECT_EQ(shell.counted, std::vector<int> {11401}); // a photo-mode opening
    EXPECT_TRUE(session.liveViewWindow()->state.isGridDisplayOnLV); // the display switches came back
    // What the opening queued has run before the switch changes.
    bool opened = false;
    platform::RunLoop::main().post([&opened] { opened = true; });
    pumpUntil([&] { return opened; });
    session.liveViewWindow()->state.isGridDisplayOnLV = false;
    session.toggleLiveView();
    pumpUntil([&] { return session.liveViewWindow() == nullptr; });
    EXPECT_EQ(session.liveViewWindow(), nullptr);
    EXPECT_EQ(shell.liveViewMarks, (std::vector<bool> {true, false}));
    // The switches went into the record, and the record to its file.
    EXPECT_FALSE(app.restoreSetting->lvGridDisplay);
    const auto stored = solvane::settings::restoreStore().readJsonFile(solvane::settings::kRestoreFileName);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->lvGridDisplay);
}

// Under a modal window the live-view button opens no window.
TEST_F(MainWindowScreens, LiveViewButtonOpensNothingUnderAModalWindow)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    app.connectedDeviceDetails = camera();
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    session.toggleLiveView();
    EXPECT_EQ(session.liveViewWindow(), nullptr);
    modal.hide();
    session.toggleLiveView();
    EXPECT_NE(session.liveViewWindow(), nullptr);
    session.toggleLiveView();
}

// The live-view window keeps its frame in the restore record when it closes
// and the next one opens there.
TEST_F(MainWindowScreens, LiveViewWindowOpensWhereTheLastOneClosed)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    app.connectedDeviceDetails = camera();
    app.restoreSetting.emplace();
    std::filesystem::create_directories(solvane::settings::restoreStore().filePath().parent_path());
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    session.toggleLiveView();
    ASSERT_NE(session.liveViewWindow(), nullptr);
    // Moved and made smaller, inside the screen.
    auto moved = platform::ui::frameOf(*session.liveViewWindow());
    moved = {moved.minX() + 7, moved.minY() + 5, moved.width() - 40, moved.height() - 30};
    platform::ui::setFrame(*session.liveViewWindow(), moved);
    const auto left = platform::ui::frameOf(*session.liveViewWindow());
    session.toggleLiveView();
    pumpUntil([&] { return session.liveViewWindow() == nullptr; });
    const auto& kept = app.restoreSetting->lVFrameKey;
    EXPECT_EQ(kept, (solvane::settings::Rect {left.minX(), left.minY(), left.width(), left.height()}));
    session.toggleLiveView();
    ASSERT_NE(session.liveViewWindow(), nullptr);
    EXPECT_EQ(platform::ui::frameOf(*session.liveViewWindow()), left);
    session.toggleLiveView();
}

TEST_F(MainWindowScreens, BottomBarAndStatusIcons)
{
    auto cam = camera();
    using W = MainWindowController;
    EXPECT_TRUE(W::bottomBarLook(nullptr, true).soundImage.empty()); // no camera: images stay
    EXPECT_EQ(W::bottomBarLook(cam.get(), false).soundImage, "sound_normal");
    EXPECT_EQ(W::bottomBarLook(cam.get(), std::nullopt).soundImage, "mute_sound_normal");
    cam->movie().isMovieRecordingVideoTransferStart = 1;
    const auto sending = W::bottomBarLook(cam.get(), false);
    EXPECT_FALSE(sending.foldEnabled);
    EXPECT_FALSE(sending.soundEnabled);
    EXPECT_EQ(sending.soundImage, "sound_disable");

    AppServicesDouble appServices;

    solvane::utilities::AppState app {appServices};
    app.connectedDeviceDetails = cam;
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    auto& center = platform::NotificationCenter::defaultCenter();
    // The shutter pane's load asks for the connection icon.
    pumpUntil([&] { return !shell.statusIcons.empty(); });
    EXPECT_EQ(shell.statusIcons, std::vector<std::string> {"menuBarIcon_1"});
    shell.statusIcons.clear();
    // The bar and the connection icon change as the loop comes to them.
    center.post("UpdateUINotif");
    EXPECT_TRUE(session.window().foldEnabled()) << "not before the loop's turn";
    pumpUntil([&] { return !session.window().foldEnabled(); });
    EXPECT_FALSE(session.window().foldEnabled());
    EXPECT_EQ(session.window().soundImage(), "mute_sound_disable"); // no restore record counts as muted here
    EXPECT_EQ(session.window().foldImage(), "Disclosure_On_disable");
    EXPECT_EQ(session.window().foldBackground(), Palette::buttondisabledBGColor());
    cam->movie().isMovieRecordingVideoTransferStart = 0;
    center.post("UpdateUINotif");
    pumpUntil([&] { return session.window().soundEnabled(); });
    EXPECT_TRUE(session.window().soundEnabled());
    EXPECT_EQ(session.window().soundImage(), "mute_sound_normal");
    EXPECT_EQ(session.window().foldImage(), "Disclosure_On");
    EXPECT_EQ(session.window().foldBackground(), Palette::buttonNormalColor());
    center.post("iconIntervalNotif");
    EXPECT_EQ(session.window().statusIcon(), "menuBarIcon_2");
    center.post("iconConnectionNotif");
    EXPECT_EQ(session.window().statusIcon(), "menuBarIcon_2") << "not before the loop's turn";
    pumpUntil([&] { return session.window().statusIcon() == "menuBarIcon_1"; });
    EXPECT_EQ(session.window().statusIcon(), "menuBarIcon_1");
    center.post("iconDisconnectNotif");
    EXPECT_EQ(session.window().statusIcon(), "menuBarIcon_3");
    // Each reaches the status item.
    EXPECT_EQ(shell.statusIcons, (std::vector<std::string> {"menuBarIcon_2", "menuBarIcon_1", "menuBarIcon_3"}));

    // The record is read when the queued work runs, not when it was posted.
    cam->movie().isMovieRecordingVideoTransferStart = 1;
    center.post("UpdateUINotif");
    cam->movie().isMovieRecordingVideoTransferStart = 0;
    center.post("iconConnectionNotif");
    app.connectedDeviceDetails.reset();
    pumpUntil([&] { return shell.statusIcons.size() == 4; });
    EXPECT_TRUE(session.window().foldEnabled());
    EXPECT_EQ(shell.statusIcons.back(), "menuBarIcon_3");
}

// The sound button's click takes the keyboard focus once its own handling is over.
TEST_F(MainWindowScreens, TheSoundButtonTakesTheFocusAfterItsClick)
{
    MainWindowOwnerDouble owner;
    ShutterPaneSourcesDouble sources;
    MainWindowController window(false, sources, {false, false}, "Solvane", owner);
    window.show();
    window.activateWindow();
    auto* sound = window.findChild<QWidget*>("soundButton");
    ASSERT_NE(sound, nullptr);
    auto* fold = window.findChild<QWidget*>("bottomButton");
    fold->setFocus();
    ASSERT_EQ(window.focusWidget(), fold);
    clickSound(window);
    EXPECT_EQ(window.focusWidget(), fold) << "not before the loop's turn";
    EXPECT_TRUE(window.isMute());
    pumpUntil([&] { return window.focusWidget() == sound; });
    EXPECT_EQ(window.focusWidget(), sound);
}

TEST_F(MainWindowScreens, ClosingSavesTheWindowAndEnds)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    app.restoreSetting.emplace();
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    session.window().show();
    session.window().showHidePressed();
    clickSound(session.window());
    // The usage log is handed on once, before the quit.
    int terminatedAtTheLogsClose = -1;
    shell.onUsageLogClose = [&] { terminatedAtTheLogsClose = shell.terminated; };
    session.window().close();
    EXPECT_EQ(shell.usageLogCloses, 1);
    EXPECT_EQ(terminatedAtTheLogsClose, 0);
    EXPECT_EQ(shell.terminated, 1);
    EXPECT_TRUE(app.restoreSetting->isBottomArrow);
    EXPECT_TRUE(app.restoreSetting->isMute);
    const auto closedAt = platform::ui::frameOf(session.window());
    EXPECT_EQ(app.restoreSetting->frameKey,
        (solvane::settings::Rect {closedAt.minX(), closedAt.minY(), closedAt.width(), closedAt.height()}));
}

// Closing hands the usage log on once: after the shooting settings folded
// away with the window are open again, before the record's flag is set back
// and the owner saves and quits.
TEST_F(MainWindowScreens, ClosingHandsTheUsageLogOnOnceWithTheFoldedSettingsOpenAgain)
{
    using Flag = AppDelegateState::RestoreFlag;
    for (const bool folded : {true, false}) {
        SCOPED_TRACE(folded ? "folded" : "unfolded");
        appDelegateDouble.hasRestore = true;
        appDelegateDouble.restore[Flag::isFullySupportedSize] = true;
        appDelegateDouble.restore[Flag::isBottomArrow] = false;
        appDelegateDouble.restore[Flag::isShootingSetting] = true;
        MainWindowOwnerDouble owner;
        ShutterPaneSourcesDouble sources;
        owner.shootingPane = paneOfHeight(300);
        owner.connectionPane = paneOfHeight(100);
        MainWindowController window(false, sources, {}, "Solvane", owner);
        window.show();
        if (folded)
            window.showHidePressed();
        const StackItemContainer& settings = *window.stackArray().back();
        ASSERT_EQ(settings.state, folded ? StateValue::off : StateValue::on);
        const bool flagBefore = appDelegateDouble.restore[Flag::isShootingSetting];
        std::optional<StateValue> settingsAtTheLogsClose;
        int savesAtTheLogsClose = -1;
        owner.onUsageLogClose = [&] {
            settingsAtTheLogsClose = settings.state;
            savesAtTheLogsClose = owner.closes;
        };
        window.close();
        EXPECT_EQ(owner.usageLogCloses, 1);
        EXPECT_EQ(settingsAtTheLogsClose, StateValue::on);
        EXPECT_EQ(savesAtTheLogsClose, 0);
        EXPECT_EQ(owner.closes, 1);
        EXPECT_EQ(appDelegateDouble.restore[Flag::isShootingSetting], flagBefore);
    }
}

// Once closed, the window hears nothing more while the quit goes on: the
// icon notifications and "UpdateUINotif" leave the window and the status
// item as the close left them. The end of a recording still reaches the
// camera record, which the quit waits on.
TEST_F(MainWindowScreens, AClosedWindowHearsNoMoreNotifications)
{
    auto cam = camera();
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    app.restoreSetting.emplace();
    app.connectedDeviceDetails = cam;
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    auto& center = platform::NotificationCenter::defaultCenter();
    session.window().show();
    // The queued work of the posts so far has run once a task posted after it has.
    const auto turnPastTheQueuedWork = [&] {
        bool reached = false;
        platform::RunLoop::main().post([&reached] { reached = true; });
        pumpUntil([&] { return reached; });
        ASSERT_TRUE(reached);
    };
    // The shutter pane's load asks for the connection icon, which is drawn a turn later.
    turnPastTheQueuedWork();
    turnPastTheQueuedWork();
    center.post("UpdateUINotif");
    center.post("iconConnectionNotif");
    turnPastTheQueuedWork();
    ASSERT_EQ(session.window().statusIcon(), "menuBarIcon_1");
    ASSERT_TRUE(session.window().foldEnabled());
    session.window().close();
    ASSERT_EQ(shell.terminated, 1);
    const auto icons = shell.statusIcons;

    // A transfer that would disable the bottom bar.
    cam->movie().isMovieRecordingStart = 1;
    cam->movie().isMovieRecordingVideoTransferStart = 1;
    for (const char* name : {"iconDisconnectNotif", "iconIntervalNotif", "UpdateUINotif", "iconConnectionNotif"})
        center.post(name);
    turnPastTheQueuedWork();
    EXPECT_EQ(session.window().statusIcon(), "menuBarIcon_1");
    EXPECT_EQ(shell.statusIcons, icons);
    EXPECT_TRUE(session.window().foldEnabled());
    center.post("kHvTROVEvent_MovieRecordComplete");
    EXPECT_EQ(cam->movie().isMovieRecordingStart, 0);
    EXPECT_EQ(cam->movie().isMovieRecordingVideoTransferStart, 0);
}

// Space and Return on the sound button switch the sound as a click does.
TEST_F(MainWindowScreens, TheSoundButtonsKeysSwitchTheSound)
{
    MainWindowOwnerDouble owner;
    ShutterPaneSourcesDouble sources;
    MainWindowController window(false, sources, {false, false}, "Solvane", owner);
    auto* b = window.findChild<QWidget*>("soundButton");
    ASSERT_NE(b, nullptr);
    for (const auto key : {Qt::Key_Space, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "\r");
        QApplication::sendEvent(b, &press);
    }
    EXPECT_EQ(owner.mutes, (std::vector<bool> {true, false}));
    EXPECT_EQ(window.soundImage(), "sound_normal");
}

// The menu's mute item keeps its choice in the restore record and posts
// "muteSoundNotif": the sound button and its icons follow, the window
// closes with that choice, and nothing is told back.
TEST_F(MainWindowScreens, TheSoundButtonFollowsTheMenusMute)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    app.restoreSetting.emplace();
    app.restoreSetting->isMute = true;
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const bool muted : {false, true}) {
        app.restoreSetting->isMute = muted;
        center.post("muteSoundNotif");
        EXPECT_EQ(session.window().isMute(), muted);
        EXPECT_EQ(session.window().soundImage(), muted ? "mute_sound_normal" : "sound_normal");
    }
    EXPECT_TRUE(shell.mutes.empty());
    app.restoreSetting->isMute = false;
    center.post("muteSoundNotif");
    session.window().close();
    EXPECT_FALSE(app.restoreSetting->isMute);
}

// Without a restore record "muteSoundNotif" shows the sound as on: the
// button, its icons and the menu's mute mark. The button's own click is not
// undone by the post that tells the panes of it.
TEST_F(MainWindowScreens, WithoutARecordTheMuteNotificationUnmutes)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    clickSound(session.window());
    ASSERT_TRUE(session.window().isMute());
    EXPECT_EQ(session.window().soundImage(), "mute_sound_normal");
    platform::NotificationCenter::defaultCenter().post("muteSoundNotif");
    EXPECT_FALSE(session.window().isMute());
    EXPECT_EQ(session.window().soundImage(), "sound_normal");
    EXPECT_EQ(shell.mutes, (std::vector<bool> {true, false}));
}

// The photo/movie switch has the settings of the new side read again into
// the camera it was pressed for, through the capability sync's selector
// refresh, not the one-capability refresh of a change the camera reports
// (that one ends with the panes' refreshes of its own).
TEST_F(MainWindowScreens, TheModeSwitchRefreshesTheSelectorsSettings)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    app.connectedDeviceDetails = camera();
    const auto pressed = app.connectedDeviceDetails;
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    int told = 0;
    app.connectedDeviceDetails.reset(); // the camera went meanwhile
    session.shutter().refreshAfterModeSwitch(pressed, [&] { ++told; });
    EXPECT_EQ(shell.selectorRefreshes, (std::vector<std::shared_ptr<solvane::bridge::DeviceDetails>> {pressed}));
    EXPECT_TRUE(shell.refreshed().empty());
    EXPECT_EQ(told, 1);
}

// On a fresh home the record's frames lie off a screen (the live-view frame
// above it and wider than it, the main window's below its top on a small
// one): the main window opens wholly inside the screen; the live-view window
// is cut to the screen's size where it stands, its own x kept, with its
// title bar on the screen.
TEST_F(MainWindowScreens, EveryWindowOpensInsideTheScreen)
{
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool withScreenHeight : {false, true}) {
        SCOPED_TRACE(withScreenHeight ? "the record knew the screen" : "the record made before the screen was known");
        AppServicesDouble appServices;
        solvane::utilities::AppState app {appServices};
        solvane::settings::RestoreContext context;
        if (withScreenHeight)
            context.mainScreenVisibleHeight = visible.height();
        app.restoreSetting = solvane::settings::RestoreModal::fresh(context);
        app.connectedDeviceDetails = camera();
        SessionShellDouble shell(app);
        MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
        session.window().show();
        EXPECT_TRUE(visible.contains(session.window().frameGeometry())) << text(session.window().frameGeometry());
        session.toggleLiveView();
        ASSERT_NE(session.liveViewWindow(), nullptr);
        const QRect live = session.liveViewWindow()->frameGeometry();
        EXPECT_LE(live.width(), visible.width()) << text(live);
        EXPECT_LE(live.height(), visible.height()) << text(live);
        EXPECT_TRUE(visible.contains(live.topLeft())) << text(live);
        const auto recorded = app.restoreSetting->lVFrameKey;
        ASSERT_GT(recorded.width, visible.width()); // the width is cut
        EXPECT_EQ(platform::ui::frameOf(*session.liveViewWindow()).minX(), recorded.x);
        session.toggleLiveView();
    }
}

// The window opens where it was closed, and a session that moves nothing
// saves what it read: no drift however often the program starts.
TEST_F(MainWindowScreens, TheSavedFrameRoundTripsAcrossSessions)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    app.restoreSetting.emplace();
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    std::optional<solvane::settings::Rect> first;
    for (int start = 0; start < 3; ++start) {
        SessionShellDouble shell(app);
        MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
        session.window().show();
        if (!first)
            session.window().setGeometry(QRect(QPoint(37, 23), session.window().size()));
        session.window().close();
        if (!first)
            first = app.restoreSetting->frameKey;
        EXPECT_EQ(app.restoreSetting->frameKey, *first) << "start " << start;
        EXPECT_TRUE(visible.contains(session.window().frameGeometry())) << "start " << start;
    }
}

// The frame kept in the record comes back: its top-left corner, its width
// within the window's limits and the height the window's fold state allows.
// At 150 % a frame up to 530 wide comes back 530 wide, a wider one not at all.
TEST_F(MainWindowScreens, TheSavedFrameComesBackWithinTheLimits)
{
    QM5LoadStrings("EN", "SolvaneLang.nlf"); // the panes' least width follows their texts
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    struct Case {
        bool view150;
        double savedWidth;
        double width; // 0: the frame is not applied
    };
    // Never narrower than 400 points, the least width of these panes.
    const Case cases[] = {{false, 795, 795}, {false, 600, 600}, {false, 450, 450}, {false, 350, 400}, {true, 520, 530},
        {true, 530, 530}, {true, 531, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.view150) + " " + std::to_string(c.savedWidth));
        app.restoreSetting.emplace();
        SessionShellDouble shell(app);
        const auto loaded = [&] {
            MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, c.view150, "Solvane");
            session.window().show();
            return platform::ui::frameOf(session.window());
        }();
        app.restoreSetting.emplace();
        app.restoreSetting->frameKey = {3, 200, c.savedWidth, 300};
        MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, c.view150, "Solvane");
        session.window().show();
        const auto placed = platform::ui::frameOf(session.window());
        if (c.width == 0) {
            EXPECT_EQ((std::tuple {placed.minX(), placed.maxY(), placed.width()}),
                (std::tuple {loaded.minX(), loaded.maxY(), loaded.width()}));
            continue;
        }
        EXPECT_EQ(placed.width(), c.width);
        EXPECT_EQ(placed.minX(), 3);
        // The bottom edge is the frame's origin: the top-left corner stays.
        EXPECT_EQ(placed.maxY(), 500);
    }
}

TEST_F(MainWindowScreens, FullScreenKeepsTheWindowedFrame)
{
    FakeAppDelegate delegate;
    delegate.view150 = false;
    setAppDelegate(&delegate);
    MainWindowOwnerDouble owner;
    owner.screen = solvane::panes::ScreenLimits {1920, 1080, 0};
    ShutterPaneSourcesDouble sources;
    MainWindowController window(false, sources, {}, "Solvane", owner);
    owner.folds = solvane::panes::FoldFlags {true, true, true};
    int popUpsClosed = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto id = center.addObserver("ShootingPopUp", nullptr, [&](const auto&) { ++popUpsClosed; });
    platform::ui::setFrame(window, {120, 300, double(window.width()), double(window.height())});
    const auto before = platform::ui::frameOf(window);

    window.windowWillEnterFullScreen();
    EXPECT_EQ(popUpsClosed, 1);
    ASSERT_TRUE(window.framebeforeFullScreen());
    EXPECT_EQ(window.framebeforeFullScreen()->minX(), before.minX());
    EXPECT_EQ(platform::ui::contentMaxSize(window).height, 235); // folded: the bar's height
    platform::ui::setFrame(window, {0, 0, 1920, 1080});
    window.windowWillExitFullScreen();
    const auto after = platform::ui::frameOf(window);
    EXPECT_EQ(after.minX(), before.minX());
    EXPECT_EQ(after.minY(), before.minY());
    EXPECT_EQ(owner.fullScreens, (std::vector<bool> {true, false}));
    center.removeObserver(id);
    setAppDelegate(nullptr);
}

// A screen made smaller than the window brings it to y = 50 with its whole
// frame in the visible frame's height, whether the window can be resized (its
// grid scrolling) or its height is fixed (the connection section open alone:
// the stack scrolls); one it still fits leaves it where it is.
TEST_F(MainWindowScreens, AScreenChangeBringsATallerWindowDownToTheVisibleFrame)
{
    using Flag = AppDelegateState::RestoreFlag;
    appDelegateDouble.hasRestore = true;
    appDelegateDouble.restore[Flag::isFullySupportedSize] = true;
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed height" : "resizable");
        appDelegateDouble.restore[Flag::isShootingSetting] = !fixed;
        appDelegateDouble.restore[Flag::isConnectionPane] = fixed;
        QWidget* grid = nullptr;
        MainWindowOwnerDouble owner;
        owner.connectionPane = paneOfHeight(300);
        owner.shootingPane = [&grid](QWidget* stack) {
            grid = new QWidget(stack);
            grid->setFixedSize(300, 300);
            return grid;
        };
        ShutterPaneSourcesDouble sources;
        MainWindowController window(false, sources, {}, "Solvane", owner);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_EQ(window.resizable(), !fixed);
        platform::ui::setFrame(window, {120, 10, double(window.width()), double(window.height())});
        const auto before = platform::ui::frameOf(window);
        const double screen = window.screen()->availableGeometry().height();
        ASSERT_LE(before.height() + 40, screen);

        // The whole frame, its title bar too, is measured against the screen.
        const double whole = window.frameGeometry().height();
        ASSERT_GT(whole, before.height());
        owner.screen = ScreenLimits {1920, whole, 0, screen};
        window.ScreenParametersChange();
        EXPECT_EQ(platform::ui::frameOf(window), before) << "as tall as the screen: it fits";

        const double visible = before.height() - 100;
        owner.screen = ScreenLimits {1920, whole - 1, 0, visible};
        window.ScreenParametersChange();
        QCoreApplication::processEvents();
        EXPECT_EQ(platform::ui::frameOf(window), before) << "not at once: the frame moves there";
        EXPECT_TRUE(window.frameMoving());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.frameMoving(); }));
        const auto after = platform::ui::frameOf(window);
        EXPECT_EQ(after.minX(), before.minX());
        EXPECT_EQ(after.width(), before.width());
        EXPECT_EQ(after.minY(), 50);
        EXPECT_EQ(window.frameGeometry().height(), visible);
        if (fixed) {
            EXPECT_EQ(window.minimumHeight(), window.maximumHeight());
            auto* stack = window.findChild<QScrollArea*>("stackScroll");
            ASSERT_NE(stack, nullptr);
            QScrollBar* bar = stack->verticalScrollBar();
            ASSERT_TRUE(bar->isVisible()) << "the panes are cut";
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
            const auto* bottom = dynamic_cast<const QWidget*>(&window.stackArray()[2]->header);
            ASSERT_NE(bottom, nullptr);
            EXPECT_LE(bottom->mapTo(stack->viewport(), QPoint(0, bottom->height())).y(), stack->viewport()->height())
                << "the last header is not reached";
        } else {
            auto* scroll = qobject_cast<QScrollArea*>(grid->parentWidget()->parentWidget());
            ASSERT_NE(scroll, nullptr);
            EXPECT_LT(scroll->height(), grid->height());
        }
    }
}

// A tag of no pane prints the layout's name and stacks nothing.
TEST_F(MainWindowScreens, AnotherTagOnlyPrintsItsLayoutName)
{
    MainWindowOwnerDouble owner;
    owner.connectionPane = paneOfHeight(300);
    owner.shootingPane = paneOfHeight(300);
    ShutterPaneSourcesDouble sources;
    MainWindowController window(false, sources, {}, "Solvane", owner);
    ASSERT_EQ(window.stackedTags(), (std::vector<int> {0, 1, 2}));
    CapturedLog log(solvane::applog::Level::warning);
    window.addViewController("OtherPane", 3);
    EXPECT_EQ(log.lines, (CapturedLog::Lines {{solvane::applog::Level::output, "OtherPane"}}));
    EXPECT_EQ(window.stackedTags(), (std::vector<int> {0, 1, 2}));
    EXPECT_EQ(window.stackArray().size(), 3u);
}

// An alert still running modally as the main window loads (one raised with
// no window to carry it as a sheet) ends with the cancel answer; a sheet on a
// window is no modal run and stays open, also one shown during the alert's run.
TEST_F(MainWindowScreens, TheWindowsLoadEndsARunningModalAlertWithCancel)
{
    for (const bool sheetOnTop : {false, true}) {
        SCOPED_TRACE(sheetOnTop ? "sheet shown during the alert's run" : "sheet shown before");
        MainWindowOwnerDouble owner;
        owner.shootingPane = paneOfHeight(300);
        ShutterPaneSourcesDouble sources;
        QWidget carrier;
        carrier.show();
        std::vector<int> sheetAnswers;
        auto* sheet = new platform::ui::Alert;
        sheet->addButtonWithTitle("OK");
        QPointer<platform::ui::Alert> sheetAlive(sheet);
        const auto openSheet = [&] {
            sheet->beginSheetModalForWindow(carrier, [&](int response) { sheetAnswers.push_back(response); });
        };
        if (!sheetOnTop)
            openSheet();

        std::unique_ptr<MainWindowController> window;
        platform::ui::Alert alert;
        alert.setMessageText("Version");
        alert.addButtonWithTitle("OK");
        QTimer::singleShot(0, &alert, [&] {
            if (sheetOnTop)
                openSheet();
            window = std::make_unique<MainWindowController>(false, sources, MainWindowController::Restore {}, "Solvane", owner);
        });
        // Left running, it ends by its button in a while: the test then fails rather than waits.
        QTimer::singleShot(3000, &alert, [&] { alert.alertButtons().front()->click(); });
        EXPECT_EQ(alert.runModal(), platform::ui::kModalResponseCancel);
        EXPECT_NE(window, nullptr);
        EXPECT_FALSE(alert.isVisible());
        ASSERT_FALSE(sheetAlive.isNull());
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_TRUE(sheetAnswers.empty());
        sheet->alertButtons().front()->click();
        EXPECT_EQ(sheetAnswers, std::vector<int> {platform::ui::Alert::kFirstButtonReturn});
    }
}

// A dialog run as the options window is (execModal) with a sheet shown on
// it is ended by the window's load too: the sheet stays.
TEST_F(MainWindowScreens, TheWindowsLoadEndsADialogRunUnderASheet)
{
    MainWindowOwnerDouble owner;
    owner.shootingPane = paneOfHeight(300);
    ShutterPaneSourcesDouble sources;
    QDialog dialog;
    auto* sheet = new platform::ui::Alert;
    sheet->addButtonWithTitle("OK");
    QPointer<platform::ui::Alert> sheetAlive(sheet);
    std::unique_ptr<MainWindowController> window;
    QTimer::singleShot(0, &dialog, [&] {
        sheet->beginSheetModalForWindow(dialog, [](int) {});
        window = std::make_unique<MainWindowController>(false, sources, MainWindowController::Restore {}, "Solvane", owner);
    });
    // Left running, it ends in a while: the test then fails rather than waits.
    QTimer::singleShot(3000, &dialog, [&] { dialog.done(QDialog::Accepted); });
    EXPECT_EQ(platform::ui::execModal(dialog), platform::ui::kModalResponseCancel);
    EXPECT_NE(window, nullptr);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_FALSE(sheetAlive.isNull());
    sheet->alertButtons().front()->click();
}

// The screens' changes reach the window while it is open, and no longer
// once it has closed.
TEST_F(MainWindowScreens, AClosedWindowNoLongerFollowsTheScreens)
{
    ShutterPaneSourcesDouble sources;
    QScreen* primary = QGuiApplication::primaryScreen();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"visible frame", [&] { emit primary->availableGeometryChanged(primary->availableGeometry()); }},
        {"main screen", [&] { emit qApp->primaryScreenChanged(primary); }},
    };
    for (const bool closed : {false, true}) {
        for (const auto& [name, change] : changes) {
            SCOPED_TRACE(std::string(closed ? "closed, " : "open, ") + name);
            MainWindowOwnerDouble owner;
            owner.shootingPane = paneOfHeight(300);
            MainWindowController window(false, sources, {}, "Solvane", owner);
            window.show();
            QCoreApplication::processEvents();
            platform::ui::setFrame(window, {120, 10, double(window.width()), double(window.height())});
            const auto before = platform::ui::frameOf(window);
            if (closed)
                window.close();
            // A main screen shorter than the window.
            owner.screen = ScreenLimits {1920, before.height() - 1, 0, before.height() - 100};
            change();
            // Brought down to y = 50, with an animation, only while open.
            EXPECT_EQ(window.frameMoving(), !closed);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window.frameMoving(); }));
            EXPECT_EQ(platform::ui::frameOf(window).minY() != 50, closed);
        }
    }
}

// A modal window blocks the release; and a modal step that only marks itself
// open and posts the notice (a camera settings file being read) still has the
// main window covered, and uncovered once it is over.
TEST_F(MainWindowScreens, ModalWindowBlocksTheShutterPane)
{
    FakeAppDelegate delegate;
    setAppDelegate(&delegate);
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    app.connectedDeviceDetails = camera();
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    auto& window = session.window();
    window.show();
    auto& center = platform::NotificationCenter::defaultCenter();
    delegate.modalOpen = true;
    EXPECT_TRUE(session.shutter().modalWindowOpen());
    EXPECT_FALSE(session.shutter().releaseTask().press()); // nothing released under the About panel
    center.post("about_option_DisplayNotif");
    pumpUntil([&] { return window.overlayShown(); });
    EXPECT_TRUE(window.overlayShown());
    ASSERT_NE(window.focusWidget(), nullptr);
    EXPECT_EQ(window.focusWidget()->objectName().toStdString(), "overlayButton");

    delegate.modalOpen = false;
    EXPECT_FALSE(session.shutter().modalWindowOpen());
    center.post("about_option_DisplayNotif");
    pumpUntil([&] { return !window.overlayShown(); });
    EXPECT_FALSE(window.overlayShown());
    setAppDelegate(nullptr);
}

// With the two lower panes made (stand-in views here), the stack holds three
// sections; a fold closes an open shooting-settings section and the unfold
// opens it again, while a closed one stays closed through both.
TEST_F(MainWindowScreens, FoldKeepsTheShootingSettingsSectionState)
{
    using Flag = AppDelegateState::RestoreFlag;
    QM5LoadStrings("EN", "SolvaneLang.nlf"); // the headers' titles
    appDelegateDouble.hasRestore = true;
    for (bool big : {false, true}) {
        appDelegateDouble.restore[Flag::isShootingSetting] = true;
        appDelegateDouble.view150 = big;
        const auto standIn = [](const char* text) {
            return [text](QWidget* stack) {
                auto* pane = new QLabel(text, stack);
                pane->setFixedHeight(120);
                return static_cast<QWidget*>(pane);
            };
        };
        MainWindowOwnerDouble owner;
        owner.connectionPane = standIn("connection settings");
        owner.shootingPane = standIn("shooting settings");
        ShutterPaneSourcesDouble sources;
        MainWindowController window(big, sources, {}, "Solvane", owner);
        EXPECT_EQ(window.stackedTags(), (std::vector<int> {0, 1, 2}));
        ASSERT_EQ(window.stackArray().size(), 3u);
        const StackItemContainer& settings = *window.stackArray()[2];
        EXPECT_EQ(settings.stackTag, 2);
        EXPECT_EQ(settings.state, StateValue::on);
        EXPECT_TRUE(window.paneShown(1) && window.paneShown(2));
        EXPECT_TRUE(screens::save(window, big ? "mainwindow-sections-150" : "mainwindow-sections-100"));
        const int open = window.height();

        window.showHidePressed();
        EXPECT_TRUE(window.shootingSettingFoldStateLocal);
        EXPECT_EQ(settings.state, StateValue::off);
        EXPECT_FALSE(appDelegateDouble.restore[Flag::isShootingSetting]);
        EXPECT_FALSE(window.paneShown(1) || window.paneShown(2));
        EXPECT_LT(window.height(), open);
        window.showHidePressed();
        EXPECT_EQ(settings.state, StateValue::on);
        EXPECT_TRUE(appDelegateDouble.restore[Flag::isShootingSetting]);
        EXPECT_TRUE(window.paneShown(2));
        EXPECT_EQ(window.height(), open);

        window.disclose(2);
        EXPECT_EQ(settings.state, StateValue::off);
        window.showHidePressed();
        EXPECT_FALSE(window.shootingSettingFoldStateLocal);
        window.showHidePressed();
        EXPECT_EQ(settings.state, StateValue::off);
        EXPECT_FALSE(window.paneShown(2));
        EXPECT_TRUE(window.paneShown(1));
    }
}

// While the shooting-settings section is open the user sizes the window:
// from 400 points wide to the screen's width, and from 400 points to the
// screen's height less the title bar, the grid taking what the window leaves
// it and scrolling. Folded, or with the section closed, the height is the
// fold state's and only the width is free.
TEST_F(MainWindowScreens, TheWindowIsResizableWithinTheContentLimits)
{
    using Flag = AppDelegateState::RestoreFlag;
    appDelegateDouble.hasRestore = true;
    appDelegateDouble.restore[Flag::isShootingSetting] = true;
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        appDelegateDouble.view150 = big;
        appDelegateDouble.restore[Flag::isShootingSetting] = true;
        QWidget* grid = nullptr;
        MainWindowOwnerDouble owner;
        owner.screen = ScreenLimits {1920, 1080, 0, 1040};
        owner.shootingPane = [&grid](QWidget* stack) {
            grid = new QWidget(stack);
            grid->setFixedSize(300, 900);
            return grid;
        };
        ShutterPaneSourcesDouble sources;
        MainWindowController window(big, sources, {}, "Solvane", owner);
        ASSERT_NE(grid, nullptr);
        window.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.resizable());
        const int least = 400;
        EXPECT_EQ(window.minimumWidth(), least);
        EXPECT_EQ(window.maximumWidth(), 1920);
        EXPECT_GE(window.minimumHeight(), 400);
        // The screen's height less the title bar.
        EXPECT_LT(window.maximumHeight(), 1080);
        EXPECT_GE(window.maximumHeight(), 1080 - 40);
        window.resize(900, 500);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.size(), QSize(900, std::max(500, window.minimumHeight())));
        auto* scroll = qobject_cast<QScrollArea*>(grid->parentWidget()->parentWidget());
        ASSERT_NE(scroll, nullptr);
        EXPECT_LT(scroll->height(), grid->height()); // the grid scrolls
        const int shortGrid = scroll->height();
        window.resize(900, 900);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.height(), 900);
        EXPECT_EQ(scroll->height(), shortGrid + 900 - std::max(500, window.minimumHeight()));

        // Folded: a fixed height, the width still free; unfolded: the height before the fold.
        window.showHidePressed();
        EXPECT_FALSE(window.resizable());
        EXPECT_EQ(window.minimumHeight(), window.maximumHeight());
        EXPECT_EQ(window.minimumWidth(), least);
        EXPECT_EQ(window.width(), 900);
        window.showHidePressed();
        EXPECT_TRUE(window.resizable());
        EXPECT_EQ(window.height(), 900);
        window.disclose(2);
        EXPECT_FALSE(window.resizable());
        EXPECT_EQ(window.minimumHeight(), window.maximumHeight());
    }
}

// The menu bar is the window's own top row: with it, the resizable window's
// whole frame goes no taller than the screen when the user drags it, and a
// section the program opens grows it no further than the screen's visible
// frame, at both sizes.
TEST_F(MainWindowScreens, AGrowingWindowKeepsItsMenuBarWithinTheScreen)
{
    using Flag = AppDelegateState::RestoreFlag;
    appDelegateDouble.hasRestore = true;
    appDelegateDouble.restore[Flag::isFullySupportedSize] = true;
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        appDelegateDouble.view150 = big;
        appDelegateDouble.restore[Flag::isShootingSetting] = true;
        appDelegateDouble.restore[Flag::isConnectionPane] = false;
        // The delegate's largest size is the screen's.
        appDelegateDouble.maxWidth = 1920;
        appDelegateDouble.maxHeight = 1080;
        MainWindowOwnerDouble owner = ownerOnAScreen(1080, 300, 600);
        ShutterPaneSourcesDouble sources;
        MainWindowController window(big, sources, {}, "Solvane", owner);
        auto* menu = new QMenuBar;
        menu->addMenu("File");
        window.setMenuBar(menu);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_GT(menu->height(), 0);
        ASSERT_TRUE(window.resizable());
        const int titlebar = window.frameGeometry().height() - window.height();
        EXPECT_EQ(window.maximumHeight() + titlebar, 1080) << "the user's limit";
        window.resize(window.width(), 2000);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.frameGeometry().height(), 1080);
        // From the visible frame's height down, the connection section opens.
        platform::ui::setFrame(window, {40, 0, double(window.width()), double(1040 - titlebar - 100)});
        QCoreApplication::processEvents();
        window.disclose(1);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window.paneShown(1));
        EXPECT_GT(window.frameGeometry().height(), 1040 - 100) << "the section grew the window";
        EXPECT_LE(window.frameGeometry().height(), 1040) << "past the visible frame";
    }
}

// A fold keeps the frame before it in the restore record; an unfold leaves it.
TEST_F(MainWindowScreens, TheFoldKeepsTheFrameBeforeItInTheRecord)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    app.restoreSetting.emplace();
    app.restoreSetting->frameKey = {3, 200, 600, 300};
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    session.window().show();
    const auto before = platform::ui::frameOf(session.window());
    session.window().showHidePressed();
    ASSERT_TRUE(session.window().isFolded());
    const auto& kept = app.restoreSetting->oldFrmae;
    EXPECT_EQ((std::tuple {kept.x, kept.y, kept.width, kept.height}),
        (std::tuple {before.minX(), before.minY(), before.width(), before.height()}));
    session.window().showHidePressed();
    EXPECT_EQ(app.restoreSetting->oldFrmae.height, before.height());
}

// A window that cannot be resized takes the height of its fold state, less
// the title bar (22 points before the window is framed): folded, with both
// lower sections closed, or with the connection section alone open (its
// extra height by the full-size layout). Here the panes are shorter than
// those heights; the shutter pane takes the room the folded height gives it,
// and unfolded it keeps its own height (the room lies below the sections).
TEST_F(MainWindowScreens, TheFixedHeightsAreThoseOfTheFoldState)
{
    using Flag = AppDelegateState::RestoreFlag;
    appDelegateDouble.hasRestore = true;
    enum class State { folded, bothClosed, connectionOpen };
    struct Case {
        bool big;
        State state;
        bool fullLayout;
        int height;
        int shutterSection; // 0: the shutter pane's own height
    };
    const Case cases[] = {
        {false, State::folded, true, 266 - 22, 214},
        {false, State::bothClosed, true, 328 - 22, 0},
        {false, State::connectionOpen, true, 465 + 195 - 22, 0},
        {false, State::connectionOpen, false, 465 + 75 - 22, 0},
        {true, State::folded, true, 340 - 22, 273},
        {true, State::bothClosed, true, 438 - 22, 0},
        {true, State::connectionOpen, true, 640 + 195 - 22, 0},
        {true, State::connectionOpen, false, 640 + 75 - 22, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.big ? "150 % " : "100 % ") + std::to_string(int(c.state)) + (c.fullLayout ? " full" : ""));
        appDelegateDouble.view150 = c.big;
        appDelegateDouble.restore[Flag::isFullySupportedSize] = c.fullLayout;
        appDelegateDouble.restore[Flag::isConnectionPane] = c.state == State::connectionOpen;
        appDelegateDouble.restore[Flag::isShootingSetting] = false;
        MainWindowOwnerDouble owner;
        owner.screen = ScreenLimits {1920, 1080, 0, 1040};
        owner.connectionPane = paneOfHeight(120);
        owner.shootingPane = paneOfHeight(120);
        ShutterPaneSourcesDouble sources;
        MainWindowController window(c.big, sources, {c.state == State::folded, false}, "Solvane", owner);
        EXPECT_FALSE(window.resizable());
        EXPECT_EQ(window.minimumHeight(), c.height);
        EXPECT_EQ(window.maximumHeight(), c.height);
        window.resize(window.width(), c.height);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.shutterPane().parentWidget()->height(),
            c.shutterSection ? c.shutterSection : window.shutterPane().height());
        EXPECT_EQ(window.shutterPane().y(), 0) << "the pane keeps the top of its section";
    }
    // A stack taller than its fold state's height leaves the window that
    // height: the stack scrolls, down to the foot of its last pane.
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "taller stack, 150 %" : "taller stack, 100 %");
        appDelegateDouble.view150 = big;
        appDelegateDouble.restore[Flag::isFullySupportedSize] = true;
        appDelegateDouble.restore[Flag::isConnectionPane] = true;
        MainWindowOwnerDouble owner;
        owner.screen = ScreenLimits {1920, 1080, 0, 1040};
        QWidget* connection = nullptr;
        owner.connectionPane = [&connection](QWidget* stack) { return connection = paneOfHeight(900)(stack); };
        owner.shootingPane = paneOfHeight(120);
        ShutterPaneSourcesDouble sources;
        MainWindowController window(big, sources, {}, "Solvane", owner);
        const int foldState = (big ? 640 : 465) + 195 - 22;
        EXPECT_EQ(window.minimumHeight(), foldState);
        EXPECT_EQ(window.maximumHeight(), foldState);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Framed, the title bar is the window manager's.
        EXPECT_EQ(window.frameGeometry().height(), foldState + 22);
        EXPECT_EQ(window.minimumHeight(), window.maximumHeight());
        auto* scroll = window.findChild<QScrollArea*>("stackScroll");
        ASSERT_NE(scroll, nullptr);
        QScrollBar* bar = scroll->verticalScrollBar();
        ASSERT_TRUE(bar->isVisible());
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        const QPoint foot = connection->mapTo(scroll->viewport(), QPoint(0, connection->height()));
        EXPECT_LE(foot.y(), scroll->viewport()->height()) << "the pane's foot is not reached";
        EXPECT_GT(foot.y(), 0);
    }
    // On a screen shorter than the fold state's height the whole frame takes
    // the screen's visible height, and no more.
    appDelegateDouble.view150 = true;
    MainWindowOwnerDouble owner;
    owner.screen = ScreenLimits {1366, 768, 0, 728};
    owner.connectionPane = owner.shootingPane = paneOfHeight(120);
    ShutterPaneSourcesDouble sources;
    MainWindowController window(true, sources, {}, "Solvane", owner);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.minimumHeight(), window.maximumHeight());
    EXPECT_EQ(window.frameGeometry().height(), 728);
}

// Unfolded, the sections follow one another from the window's top as a start
// lays them, whether the window was folded by its button or started folded
// from the record: the room the fold state's height leaves beyond these short
// panes lies below the last section, and no band opens under the shutter
// pane. The start's record frame is shorter than the panes: it takes their
// own height.
TEST_F(MainWindowScreens, AnUnfoldedWindowLaysItsSectionsAsAStartDoes)
{
    using Flag = AppDelegateState::RestoreFlag;
    recordWithTheSettingsClosed();
    struct Case {
        bool big;
        bool connection;
        bool startsFolded;
        int frameHeight; // unfolded, the title bar included
    };
    const Case cases[] = {
        {false, true, false, 465 + 195},
        {false, true, true, 465 + 195},
        {false, false, false, 328},
        {true, true, false, 640 + 195},
        {true, true, true, 640 + 195},
        {true, false, true, 438},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.big ? "150 %" : "100 %") + (c.connection ? " connection" : "")
            + (c.startsFolded ? " started folded" : ""));
        appDelegateDouble.view150 = c.big;
        appDelegateDouble.restore[Flag::isConnectionPane] = c.connection;
        MainWindowOwnerDouble owner;
        owner.screen = ScreenLimits {1920, 1080, 0, 1040};
        owner.connectionPane = owner.shootingPane = paneOfHeight(120);
        ShutterPaneSourcesDouble sources;
        MainWindowController window(
            c.big, sources, {c.startsFolded, false, platform::ui::Rect {10, 20, 530, 200}}, "Solvane", owner);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_EQ(window.stackArray().size(), 3u);
        auto* header = dynamic_cast<QWidget*>(&window.stackArray()[1]->header);
        ASSERT_NE(header, nullptr);
        QWidget& shutter = window.shutterPane();
        // From the shutter pane's bottom edge down to the connection header's top.
        const auto gap = [&] {
            window.layout()->activate();
            return header->mapTo(&window, QPoint()).y() - shutter.mapTo(&window, QPoint(0, shutter.height())).y();
        };
        if (!c.startsFolded) {
            EXPECT_EQ(gap(), 0) << "at the start";
            window.showHidePressed();
        }
        ASSERT_TRUE(window.isFolded());
        window.showHidePressed();
        ASSERT_FALSE(window.isFolded());
        EXPECT_EQ(window.frameGeometry().height(), c.frameHeight) << "the fold state's own height";
        EXPECT_GT(window.height(), window.layout()->minimumSize().height()) << "room beyond the panes";
        EXPECT_EQ(gap(), 0) << "unfolded";
        EXPECT_EQ(shutter.parentWidget()->height(), shutter.height());
    }
}

// Leaving full screen, the window comes back at its fold state's height, at
// 150 % with the few points more the way out adds (less the 22-point title
// bar of a window not yet framed), whether it can be resized (the shooting
// settings open) or not; the next fold change takes the fold state's own
// height again, or the height before the fold while the window can be resized.
TEST_F(MainWindowScreens, LeavingFullScreenTakesTheFoldStateHeight)
{
    using Flag = AppDelegateState::RestoreFlag;
    recordWithTheSettingsClosed();
    struct Case {
        bool big;
        bool folded;
        bool connection;
        bool settings;
        int height;
    };
    const Case cases[] = {
        {false, false, true, false, 465 + 195 - 22},
        {false, true, false, false, 266 - 22},
        {true, true, false, false, 340 + 15 - 22},
        {true, false, false, false, 438 + 25 - 22},
        {true, false, true, false, 640 + 25 + 195 - 22},
        {false, false, true, true, 700 - 22},
        {true, false, true, true, 700 + 25 - 22},
        {false, false, false, true, 478 - 22},
        {true, false, false, true, 630 + 25 - 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.big ? "150 %" : "100 %") + (c.folded ? " folded" : "") + (c.connection ? " connection" : "")
            + (c.settings ? " settings" : ""));
        appDelegateDouble.view150 = c.big;
        appDelegateDouble.restore[Flag::isConnectionPane] = c.connection;
        appDelegateDouble.restore[Flag::isShootingSetting] = c.settings;
        MainWindowOwnerDouble owner;
        owner.screen = ScreenLimits {1920, 1080, 0, 1040};
        owner.folds = FoldFlags {c.folded, c.connection, c.settings};
        owner.connectionPane = paneOfHeight(120);
        owner.shootingPane = [](QWidget* stack) { return new QWidget(stack); };
        ShutterPaneSourcesDouble sources;
        MainWindowController window(c.big, sources, {c.folded, false}, "Solvane", owner);
        window.windowWillEnterFullScreen();
        platform::ui::setFrame(window, {0, 0, 1920, 1080});
        window.windowWillExitFullScreen();
        EXPECT_EQ(window.height(), c.height);
        EXPECT_EQ(window.resizable(), c.settings);
        EXPECT_EQ(window.minimumHeight(), c.settings ? 400 : c.height);
        EXPECT_EQ(window.maximumHeight(), c.settings ? 1080 - 22 : c.height);
        window.showHidePressed();
        window.showHidePressed();
        const FoldHeights own = FoldHeights::at(c.big, 11);
        const int again = c.settings ? c.height
                                     : int(c.folded ? own.fold : c.connection ? own.connectionFolded + 195 : own.bothFolded) - 22;
        EXPECT_EQ(window.height(), again);
    }
}

// The window goes down to 400 points wide with a camera connected, at both
// sizes. At 150 % the information line's larger face needs more: the pane
// keeps its own least width and the stack scrolls sideways to its right edge.
// Every control of the shutter pane is whole and apart from the others.
TEST_F(MainWindowScreens, TheLeastWidthLeavesTheShutterPaneWhole)
{
    QM5LoadStrings("EN", "SolvaneLang.nlf");
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        std::shared_ptr<DeviceDetails> current = camera();
        ShutterPaneSourcesDouble sources;
        sources.cameraIs = [&] { return current; };
        sources.textOf = [](std::string_view key) { return std::string(QM5GetLocalizedString(std::string(key).c_str())); };
        MainWindowOwnerDouble owner;
        MainWindowController window(big, sources, {}, "Solvane", owner);
        window.shutterPane().refresh();
        window.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents(); // the pane lays out its rows, then the window takes their width
        EXPECT_EQ(window.minimumWidth(), 400);
        window.resize(200, window.height());
        QCoreApplication::processEvents();
        EXPECT_EQ(window.width(), 400);
        auto& pane = window.shutterPane();
        EXPECT_GE(pane.width(), pane.minimumSizeHint().width());
        auto* scroll = window.findChild<QScrollArea*>("stackScroll");
        ASSERT_NE(scroll, nullptr);
        QScrollBar* across = scroll->horizontalScrollBar();
        EXPECT_EQ(across->isVisible(), pane.width() > scroll->viewport()->width());
        across->setValue(across->maximum());
        QCoreApplication::processEvents();
        EXPECT_LE(pane.mapTo(scroll->viewport(), QPoint(pane.width(), 0)).x(), scroll->viewport()->width())
            << "the pane's right edge is not reached";
        if (big) {
            EXPECT_TRUE(across->isVisible()) << pane.minimumSizeHint().width();
        }
        std::vector<QRect> shown;
        for (QWidget* child : pane.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isHidden() || child->size().isEmpty())
                continue;
            const QRect r = child->geometry();
            EXPECT_TRUE(pane.rect().contains(r)) << child->objectName().toStdString() << " " << text(r);
            EXPECT_GE(r.width(), child->minimumSizeHint().width()) << child->objectName().toStdString();
            for (const QRect& other : shown)
                EXPECT_FALSE(r.intersects(other)) << child->objectName().toStdString() << " " << text(r);
            shown.push_back(r);
        }
        EXPECT_TRUE(screens::save(window, big ? "mainwindow-least-150" : "mainwindow-least-100"));
    }
}

// A grid whose cells want more height than one row of them.
struct TallGrid : QWidget {
    explicit TallGrid(QWidget* parent) : QWidget(parent) { }
    QSize sizeHint() const override { return {300, 900}; }
    QSize minimumSizeHint() const override { return {300, 100}; }
};

// A pane whose rows flow to its width, as the connection pane's do.
struct FlowingPane : QWidget {
    explicit FlowingPane(QWidget* parent) : QWidget(parent) { }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override { return 300; }
    QSize sizeHint() const override { return {300, 300}; }
    QSize minimumSizeHint() const override { return {300, 300}; }
};

// While the window can be resized, one bar scrolls its panes downwards: the
// stack's, with the grid whole in it, while the window is shorter than the
// other panes and a row of cells; else the grid's own, beside the cells the
// window leaves room for. With a pane that flows to its width the stack is
// as tall as its panes' wanted heights, so a grid that scrolls wants no more
// than its room.
TEST_F(MainWindowScreens, OneBarScrollsThePanesDownwards)
{
    using Flag = AppDelegateState::RestoreFlag;
    appDelegateDouble.hasRestore = true;
    appDelegateDouble.restore[Flag::isShootingSetting] = true;
    appDelegateDouble.restore[Flag::isConnectionPane] = true;
    for (const auto& [big, flowing] : {std::pair {false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        SCOPED_TRACE(flowing ? "a flowing pane" : "fixed panes");
        appDelegateDouble.view150 = big;
        MainWindowOwnerDouble owner = ownerOnAScreen(1080, 300, 0);
        if (flowing)
            owner.connectionPane = [](QWidget* stack) { return new FlowingPane(stack); };
        QWidget* grid = nullptr;
        owner.shootingPane = [&grid](QWidget* stack) { return grid = new TallGrid(stack); };
        ShutterPaneSourcesDouble sources;
        MainWindowController window(big, sources, {}, "Solvane", owner);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.resizable());
        auto* stack = window.findChild<QScrollArea*>("stackScroll");
        ASSERT_NE(stack, nullptr);
        ASSERT_NE(grid, nullptr);
        auto* gridScroll = qobject_cast<QScrollArea*>(grid->parentWidget()->parentWidget());
        ASSERT_NE(gridScroll, nullptr);
        struct Height {
            int height;
            bool stackScrolls;
        };
        for (const Height h : {Height {400, true}, Height {900, false}, Height {400, true}}) {
            SCOPED_TRACE(h.height);
            window.resize(window.width(), h.height);
            QCoreApplication::processEvents();
            ASSERT_EQ(window.height(), h.height);
            EXPECT_EQ(stack->verticalScrollBar()->isVisible(), h.stackScrolls);
            EXPECT_EQ(gridScroll->verticalScrollBar()->isVisible(), !h.stackScrolls);
            if (h.stackScrolls) {
                EXPECT_GE(gridScroll->height(), 900) << "the grid is not whole in the stack";
            } else {
                EXPECT_LT(gridScroll->height(), 900);
                EXPECT_EQ(stack->widget()->height(), stack->viewport()->height()) << "room left below the grid";
                EXPECT_EQ(stack->verticalScrollBar()->value(), 0);
            }
        }
    }
}

// The shutter-speed dialog's bulb choice and typed duration reach the shutter
// pane's bulb release, the restore record and the undo lists of the session.
TEST_F(MainWindowScreens, TheBulbHandOverReachesTheShutterPaneTheRecordAndTheUndoLists)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    app.restoreSetting = solvane::settings::RestoreModal {};
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    auto& bulb = session.bulbHandOver();
    bulb.setBulbShoot(true);
    bulb.setBulbDuration(125);
    bulb.storeRestore(2, 5);
    app.undoRedo.registerRedo(1, 7, "earlier"); // a redo entry the bulb's undo entry clears
    ASSERT_EQ(app.undoRedo.redoCount(), 1u);
    bulb.registerUndo(35, 60, "undoShutterNotif");
    EXPECT_TRUE(session.shutter().session().isBulbShoot);
    EXPECT_EQ(session.shutter().session().bulbShootDuration, 125u);
    EXPECT_EQ(app.restoreSetting->bulbMinute, 2);
    EXPECT_EQ(app.restoreSetting->bulbSecond, 5);
    EXPECT_EQ(app.undoRedo.undoCount(), 1u);
    EXPECT_EQ(app.undoRedo.redoCount(), 0u);
    // The shutter dialog's count goes to the usage log.
    bulb.countUsage(11505);
    EXPECT_EQ(shell.counted, std::vector<int> {11505});
}

// The flicker-reduction speed's move is a setting write on the road: the
// camera's step call in the write's turn, read back there, no undo entry of
// the road's, "UpdateUINotif" after it; without a camera nothing is read back.
// Without the bridge only the step call is left out.
TEST_F(MainWindowScreens, TheFlickerMoveIsASettingWriteOnTheRoad)
{
    for (const bool bridge : {true, false}) {
        SCOPED_TRACE(bridge ? "with the bridge" : "without the bridge");
        using solvane::bridge::HvTROVRange;
        using solvane::bridge::HvTROVStringStep;
        struct StepCamera final : SettingsOnlyWriter {
            bool setBoolCapability(std::int32_t, bool) override { return false; }
            bool setUnsignedIntCapability(std::int32_t, std::uint32_t) override { return false; }
            bool setEnumCapability(std::int32_t, std::int32_t) override { return false; }
            std::int32_t getBoolCapability(std::int32_t) override { return -1; }
            std::int32_t getUnsignedIntCapability(std::int32_t) override { return 0; }
            std::int32_t getEnumCapability(std::int32_t, std::vector<std::string>*) override { return -1; }
            bool setRangeCapability(std::int32_t, double) override { return false; }
            HvTROVRange getRangeCapability(std::int32_t) override { return {}; }
            bool setSkinToneBalanceDataSet(const solvane::bridge::HVSkinToneBalanceDataSet&) override { return false; }
            solvane::bridge::HVSkinToneBalanceDataSet getSkinToneBalanceDataSet(std::uint32_t) override { return {}; }
            bool setStringStepCapability(std::int32_t number, double steps, std::uint32_t direction) override
            {
                moves.push_back({number, steps, direction});
                return true;
            }
            HvTROVStringStep getStringStepCapability(std::int32_t number) override
            {
                reads.push_back(number);
                HvTROVStringStep s;
                s.ulChangedSteps = 4;
                return s;
            }
            bool SetSavePath(const std::string&, const std::string&, bool) override { return false; }
            std::vector<std::tuple<std::int32_t, double, std::uint32_t>> moves;
            std::vector<std::int32_t> reads;
        };
        constexpr std::int32_t kFlicker = solvane::bridge::setting::FlickerReductionShutterSpeed;
        AppServicesDouble appServices;
        solvane::utilities::AppState app {appServices};
        SessionShellDouble shell(app);
        solvane::bridge::AppController controller;
        MainWindowSession session(app, shell, shell,
            bridge ? solvane::panes::SessionCameraWork::of(&controller) : solvane::panes::SessionCameraWork {}, false,
            "Solvane");
        shell.road = true;
        std::vector<std::uint32_t> readBack;
        session.bulbHandOver().moveFlicker(
            {2, 1}, [&](const HvTROVStringStep& s) { readBack.push_back(s.ulChangedSteps); });
        EXPECT_EQ(shell.steps, 0);
        ASSERT_EQ(shell.writes.size(), 1u);
        const solvane::camera::SettingWrite& w = shell.writes.front();
        EXPECT_EQ(w.setting, kFlicker);
        EXPECT_EQ(w.mode, solvane::camera::WriteMode::apply);
        EXPECT_TRUE(w.postUpdate);
        EXPECT_TRUE(w.reads.empty());
        ASSERT_TRUE(w.write && w.refresh);
        // A road without a camera runs no write: the refresh reads nothing back.
        w.refresh();
        EXPECT_TRUE(readBack.empty());
        StepCamera camera;
        EXPECT_EQ(w.write(camera), bridge);
        ASSERT_TRUE(w.readAfter);
        w.readAfter(camera, {}); // the read back in the write's turn
        ASSERT_EQ(camera.moves.size(), bridge ? 1u : 0u);
        if (bridge) {
            EXPECT_EQ(camera.moves.front(), std::make_tuple(kFlicker, 2.0, 1u));
        }
        EXPECT_EQ(camera.reads, std::vector<std::int32_t> {kFlicker});
        w.refresh();
        EXPECT_EQ(readBack, std::vector<std::uint32_t> {4u});
    }
}

// While the About or the options window is open, the invisible cover takes
// the clicks and the keyboard focus meant for the panes; hidden, it lets
// them through again.
TEST_F(MainWindowScreens, TheOverlayTakesClicksAndFocusWhileShown)
{
    appDelegateDouble.hasRestore = true;
    MainWindowOwnerDouble owner;
    ShutterPaneSourcesDouble sources;
    MainWindowController window(false, sources, {}, "Solvane", owner);
    window.show();
    // The fold button, left in the bottom bar.
    const QPoint onFold(19, window.height() - 16);
    auto* fold = dynamic_cast<NSButton_Hover*>(window.childAt(onFold));
    ASSERT_TRUE(fold);
    EXPECT_FALSE(window.overlayShown());
    EXPECT_EQ(window.childAt(onFold), fold);

    window.setOverlayVisible(true);
    EXPECT_TRUE(window.overlayShown());
    QWidget* cover = window.childAt(onFold);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->objectName(), "overlayButton");
    QTest::mouseClick(cover, Qt::LeftButton, {}, cover->mapFrom(&window, onFold));
    EXPECT_FALSE(window.isFolded());
    window.resize(window.width(), window.height() + 40);
    EXPECT_EQ(cover->geometry(), window.rect()); // it follows the window's size
    window.setBottomBarFocus(true);
    EXPECT_EQ(window.focusWidget(), cover);

    window.setOverlayVisible(false);
    window.setBottomBarFocus(false);
    EXPECT_NE(window.focusWidget(), cover);
    EXPECT_EQ(window.childAt(onFold), fold);
    QTest::mouseClick(fold, Qt::LeftButton);
    EXPECT_TRUE(window.isFolded());
}

// The sound button shows its hover drawing under the pointer, muted or not,
// and its pressed drawing while held; the release switches the sound.
TEST_F(MainWindowScreens, SoundButtonShowsItsHoverAndPressedDrawings)
{
    MainWindowOwnerDouble owner;
    ShutterPaneSourcesDouble sources;
    for (bool muted : {true, false}) {
        SCOPED_TRACE(muted ? "muted" : "sounding");
        MainWindowController window(false, sources, {false, muted}, "Solvane", owner);
        auto* b = dynamic_cast<NSButton_Hover*>(window.findChild<QWidget*>("soundButton"));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled());
        const std::string state = muted ? "mute_sound" : "sound";
        EXPECT_EQ(window.soundImage(), state + "_normal");
        const QPointF at(b->width() / 2.0, b->height() / 2.0);
        QEnterEvent enter(at, at, at);
        QApplication::sendEvent(b, &enter);
        EXPECT_EQ(window.soundImage(), state + "_hover");
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(b, &press);
        EXPECT_EQ(window.soundImage(), muted ? "mute_sound_pressed" : "sound_normal_pressed");
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(b, &release);
        EXPECT_EQ(window.isMute(), !muted);
        EXPECT_EQ(window.soundImage(), muted ? "sound_normal" : "mute_sound_normal");
    }
}

// A window of stand-in panes, unfolded and sounding, and its fold button.
struct FoldButtonOnAWindow {
    MainWindowOwnerDouble owner;
    ShutterPaneSourcesDouble sources;
    MainWindowController window {false, sources, {false, false}, "Solvane", owner};
    NSButton_Hover* button = dynamic_cast<NSButton_Hover*>(window.findChild<QWidget*>("bottomButton"));
};

// The fold button's own looks from the start: rounded by 3, a clear
// 1-point border, the normal background that the pointer lightens, its
// image scaled down to fit; a click drops the hover look.
TEST_F(MainWindowScreens, FoldButtonShowsItsHoverColour)
{
    FoldButtonOnAWindow on;
    MainWindowController& window = on.window;
    NSButton_Hover* b = on.button;
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled());
    EXPECT_DOUBLE_EQ(b->cornerRadius(), 3);
    EXPECT_DOUBLE_EQ(b->borderWidth(), 1);
    EXPECT_EQ(b->borderColor(), platform::ui::Color::components(0, 0, 0, 0));
    EXPECT_EQ(b->imageScaling(), platform::ui::Button::ImageScaling::proportionallyDown);
    EXPECT_EQ(window.foldBackground(), Palette::buttonNormalColor());
    const QPointF at(b->width() / 2.0, b->height() / 2.0);
    QEnterEvent enter(at, at, at);
    QApplication::sendEvent(b, &enter);
    EXPECT_EQ(window.foldBackground(), Palette::buttonhoverColor());
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    EXPECT_TRUE(window.isFolded());
    // The fold drops the hover look, and the image's, at once.
    EXPECT_EQ(window.foldBackground(), Palette::Colorsgrey_56());
    EXPECT_EQ(b->imageName(), "Disclosure_Reveal");
}

// Held down, the fold button shows the pressed colour; the release folds
// the window once, and a second click under the still pointer unfolds it.
TEST_F(MainWindowScreens, FoldButtonShowsItsPressedColourAndActsOncePerClick)
{
    FoldButtonOnAWindow on;
    MainWindowController& window = on.window;
    NSButton_Hover* b = on.button;
    ASSERT_NE(b, nullptr);
    const QPointF at(b->width() / 2.0, b->height() / 2.0);
    QEnterEvent enter(at, at, at);
    QApplication::sendEvent(b, &enter);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &press);
    EXPECT_EQ(window.foldBackground(), b->behaviour().buttonPressedColor);
    EXPECT_FALSE(window.isFolded()) << "the press alone does not fold";
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &release);
    EXPECT_TRUE(window.isFolded());
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    EXPECT_FALSE(window.isFolded());
}

// A window with no shooting-settings section folds to the folded height,
// less the 22-point title bar of a window not yet framed, whatever its panes
// need; while the record has that section open the fold cannot close it, and
// the folded window keeps an open section's limits: 400 points up to the
// screen's height less the title bar, the folded height coming up to the 400.
TEST_F(MainWindowScreens, AFoldWithoutTheShootingSettingsSection)
{
    using Flag = AppDelegateState::RestoreFlag;
    struct Case {
        bool big;
        std::optional<bool> settingsOpen; // none: no record
        int least;
        int most;
    };
    const Case cases[] = {
        {false, false, 266 - 22, 266 - 22},
        {true, false, 340 - 22, 340 - 22},
        {false, std::nullopt, 266 - 22, 266 - 22},
        {false, true, 400, 1080 - 22},
        {true, true, 400, 1080 - 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.big ? "150 % " : "100 % ")
            + (c.settingsOpen ? (*c.settingsOpen ? "open" : "closed") : "no record"));
        appDelegateDouble.view150 = c.big;
        appDelegateDouble.hasRestore = c.settingsOpen.has_value();
        appDelegateDouble.restore[Flag::isShootingSetting] = c.settingsOpen.value_or(false);
        appDelegateDouble.restore[Flag::isConnectionPane] = true;
        MainWindowOwnerDouble owner;
        owner.screen = ScreenLimits {1920, 1080, 0, 1040};
        owner.connectionPane = paneOfHeight(500);
        ShutterPaneSourcesDouble sources;
        MainWindowController window(c.big, sources, {}, "Solvane", owner);
        ASSERT_EQ(window.stackedTags(), (std::vector<int> {0, 1}));
        window.showHidePressed();
        ASSERT_TRUE(window.isFolded());
        EXPECT_EQ(window.minimumHeight(), c.least);
        EXPECT_EQ(window.maximumHeight(), c.most);
        EXPECT_EQ(window.height(), c.least);
        EXPECT_EQ(appDelegateDouble.restore[Flag::isShootingSetting], c.settingsOpen.value_or(false));
    }
    appDelegateDouble.hasRestore = true;
}

// An unfold returns to the height before the fold; without a restore record
// one below 270 gives the default height instead (the record keeps its own).
TEST_F(MainWindowScreens, AnUnfoldFromAVeryShortWindowTakesTheDefaultHeight)
{
    using Flag = AppDelegateState::RestoreFlag;
    for (bool record : {false, true}) {
        SCOPED_TRACE(record ? "record" : "no record");
        appDelegateDouble.hasRestore = record;
        appDelegateDouble.restore[Flag::isShootingSetting] = true;
        MainWindowOwnerDouble owner;
        owner.screen = ScreenLimits {1920, 1400, 0, 1360};
        owner.shootingPane = paneOfHeight(300);
        ShutterPaneSourcesDouble sources;
        MainWindowController window(false, sources, {}, "Solvane", owner);
        if (!record)
            window.disclose(2); // open the shooting settings, as the record has them
        ASSERT_TRUE(window.resizable());
        // Shorter than the window's limits allow: only a program can make it so.
        window.setMinimumHeight(0);
        window.resize(500, 200);
        ASSERT_LT(platform::ui::frameOf(window).height(), 270);
        window.showHidePressed();
        window.showHidePressed();
        ASSERT_TRUE(window.resizable());
        EXPECT_EQ(window.height(), record ? window.minimumHeight() : 1084);
    }
}

// Without a restore record an unfold takes the height before the fold, or
// the default height for one below 270, whichever sections are open, and
// that height is the window's most; its least is 400 points, or that height
// when it is less.
TEST_F(MainWindowScreens, AnUnfoldWithoutARecordTakesTheHeightBeforeTheFold)
{
    struct Case {
        bool gridOpen;
        int before;
        int height;
    };
    const Case cases[] = {{false, 600, 600}, {false, 200, 1084}, {false, 300, 300}, {true, 600, 600}, {true, 200, 1084}};
    appDelegateDouble.hasRestore = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gridOpen ? "grid open " : "both closed ") + std::to_string(c.before));
        MainWindowOwnerDouble owner = ownerOnAScreen(1400, 120, 300);
        ShutterPaneSourcesDouble sources;
        MainWindowController window(false, sources, {}, "Solvane", owner);
        if (c.gridOpen)
            window.disclose(2);
        ASSERT_EQ(window.resizable(), c.gridOpen);
        // Any height: only a program can make it so.
        window.setMinimumHeight(0);
        window.setMaximumHeight(QWIDGETSIZE_MAX);
        window.resize(500, c.before);
        window.showHidePressed();
        window.showHidePressed();
        ASSERT_FALSE(window.isFolded());
        EXPECT_EQ(window.height(), c.height);
        EXPECT_EQ(window.maximumHeight(), c.height);
        EXPECT_EQ(window.minimumHeight(), std::min(400, c.height));
        // The next section change takes the fold state's limits again.
        window.disclose(1);
        EXPECT_NE(window.maximumHeight(), c.height);
    }
    // On a screen shorter than the default height the whole frame takes the
    // visible one, and the user goes no further than the screen's height.
    MainWindowOwnerDouble owner = ownerOnAScreen(900, 120, 300);
    ShutterPaneSourcesDouble sources;
    MainWindowController window(false, sources, {}, "Solvane", owner);
    window.setMinimumHeight(0);
    window.resize(500, 200);
    window.showHidePressed();
    window.showHidePressed();
    // Not yet framed: a 22-point title bar, and up to 30 points of frame in all.
    EXPECT_LE(window.height() + 22, 860);
    EXPECT_GE(window.height() + 30, 860);
    EXPECT_EQ(window.maximumHeight() + 22, 900);
    appDelegateDouble.hasRestore = true;
}

// A close the program asks for (the Quit item), not the user at the window's
// frame, says so in the log before the settings are saved.
TEST_F(MainWindowScreens, AClosingWithoutTheUsersQuestionIsLoggedFirst)
{
    ShutterPaneSourcesDouble sources;
    MainWindowOwnerDouble owner;
    MainWindowController window(false, sources, {}, "Solvane", owner);
    window.show();
    // The system log's line reaches a reader by default.
    CapturedLog log(solvane::applog::Level::warning);
    std::size_t linesBeforeSaving = 0;
    owner.onClosed = [&] { linesBeforeSaving = log.lines.size(); };
    window.close();
    EXPECT_EQ(owner.closes, 1);
    ASSERT_EQ(linesBeforeSaving, 1u);
    EXPECT_EQ(log.lines.front(), (CapturedLog::Lines::value_type {solvane::applog::Level::info, "Main window will close"}));
}

// With the shooting settings closed, the record's frame (cut to 700 points
// with its title bar) sets the window's height at load, not the fold state's
// table; the next section change takes the pane's height off or adds its own,
// the window then fixed at that height. The frame
// before the last fold is the record's until a fold takes a new one.
TEST_F(MainWindowScreens, TheRecordsFrameSetsTheHeightAtLoad)
{
    using Flag = AppDelegateState::RestoreFlag;
    recordWithTheSettingsClosed();
    appDelegateDouble.view150 = false;
    struct Case {
        bool connection;
        double savedHeight;
        int height;      // at load, less the 22-point title bar of a window not yet framed
        int afterToggle; // once the connection section (120 points) has folded or unfolded
    };
    const Case cases[] = {
        {true, 1000, 700 - 22, 700 - 22 - 120},
        {false, 400, 400, 400 + 120},
        {true, 638, 638, 638 - 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.connection) + " " + std::to_string(c.savedHeight));
        appDelegateDouble.restore[Flag::isConnectionPane] = c.connection;
        MainWindowOwnerDouble owner;
        owner.connectionPane = paneOfHeight(120);
        owner.shootingPane = paneOfHeight(120);
        ShutterPaneSourcesDouble sources;
        MainWindowController::Restore restore;
        restore.frameKey = platform::ui::Rect {10, 20, 600, c.savedHeight};
        restore.oldFrmae = platform::ui::Rect {30, 40, 650, 900};
        MainWindowController window(false, sources, restore, "Solvane", owner);
        EXPECT_FALSE(window.resizable());
        EXPECT_EQ((std::pair {window.minimumHeight(), window.maximumHeight()}), (std::pair {c.height, c.height}));
        ASSERT_TRUE(window.oldFrame());
        EXPECT_EQ(window.oldFrame()->height(), 900);
        window.disclose(1);
        EXPECT_EQ((std::pair {window.minimumHeight(), window.maximumHeight()}), (std::pair {c.afterToggle, c.afterToggle}));
    }
    // A window closed folded folds again at load: its frame then is the one before the fold.
    MainWindowOwnerDouble owner;
    owner.connectionPane = paneOfHeight(120);
    owner.shootingPane = paneOfHeight(120);
    ShutterPaneSourcesDouble sources;
    MainWindowController::Restore restore;
    restore.isBottomArrow = true;
    restore.oldFrmae = platform::ui::Rect {30, 40, 650, 900};
    MainWindowController window(false, sources, restore, "Solvane", owner);
    ASSERT_TRUE(window.oldFrame());
    EXPECT_NE(window.oldFrame()->height(), 900);
}

// The reload makes the shooting-settings pane anew on the main loop: the
// section holds the new pane, the connection section ends as the record has
// it (folded here, though it was open), a folded window is folded again, and
// the panes are told to refresh.
TEST_F(MainWindowScreens, TheReloadMakesTheShootingSettingsPaneAnew)
{
    using Flag = AppDelegateState::RestoreFlag;
    appDelegateDouble.hasRestore = true;
    appDelegateDouble.view150 = false;
    appDelegateDouble.restore[Flag::isFullySupportedSize] = true;
    for (const bool folded : {false, true}) {
        SCOPED_TRACE(folded ? "folded" : "unfolded");
        appDelegateDouble.restore[Flag::isConnectionPane] = true;
        appDelegateDouble.restore[Flag::isShootingSetting] = true;
        MainWindowOwnerDouble owner;
        owner.connectionPane = paneOfHeight(120);
        std::vector<QPointer<QWidget>> grids;
        owner.shootingPane = [&](QWidget* stack) {
            grids.emplace_back(paneOfHeight(150)(stack));
            return grids.back().data();
        };
        ShutterPaneSourcesDouble sources;
        MainWindowController window(false, sources, {folded, false}, "Solvane", owner);
        ASSERT_EQ(grids.size(), 1u);
        appDelegateDouble.restore[Flag::isConnectionPane] = false;
        int updates = 0;
        auto& center = platform::NotificationCenter::defaultCenter();
        const auto id = center.addObserver("UpdateUINotif", nullptr, [&](const auto&) { ++updates; });
        // The owner hears of the reload once, while the old pane is still there.
        std::vector<bool> oldPaneAtStart;
        owner.onReloadStarted = [&] { oldPaneAtStart.push_back(grids.size() == 1 && grids.front()); };
        CapturedLog log(solvane::applog::Level::info);
        window.reloadMainWindow();
        EXPECT_EQ(grids.size(), 1u) << "made at once";
        pumpUntil([&] { return grids.size() == 2 && !grids.front(); });
        center.removeObserver(id);
        ASSERT_EQ(grids.size(), 2u);
        EXPECT_FALSE(grids.front()) << "the old pane stays";
        EXPECT_EQ(window.stackedTags(), (std::vector<int> {0, 1, 2}));
        EXPECT_EQ(window.stackArray()[1]->state, StateValue::off);
        EXPECT_EQ(window.stackArray()[2]->state, folded ? StateValue::off : StateValue::on);
        EXPECT_EQ(window.isFolded(), folded);
        EXPECT_EQ(window.paneShown(2), !folded);
        EXPECT_GE(updates, 1);
        EXPECT_EQ(oldPaneAtStart, std::vector<bool> {true});
        EXPECT_TRUE(log.text().find("reloadMainWindow called--------->\n") != std::string::npos);
    }
}

// The session's own grid is made anew too, and the old one let go of.
TEST_F(MainWindowScreens, TheReloadGivesTheSessionANewGrid)
{
    using Flag = AppDelegateState::RestoreFlag;
    appDelegateDouble.hasRestore = true;
    appDelegateDouble.restore[Flag::isShootingSetting] = true;
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    app.restoreSetting.emplace();
    app.connectedDeviceDetails = camera();
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    session.window().show();
    QPointer<QWidget> first = &session.shootingSettings()->view();
    // The reload's mark as the old pane leaves the screen.
    std::optional<bool> markAsItHides;
    ReadOnHide readOnHide(*first, [&] { markAsItHides = app.reloadMainWindowcalled; });
    CapturedLog log(solvane::applog::Level::info);
    session.window().reloadMainWindow();
    pumpUntil([&] { return !first; });
    EXPECT_FALSE(first);
    ASSERT_NE(session.shootingSettings(), nullptr);
    EXPECT_TRUE(session.shootingSettings()->view().isVisibleTo(&session.window()));
    EXPECT_EQ(markAsItHides, true);
    // The old pane lowered it as it went, and said so after its hiding line.
    EXPECT_FALSE(app.reloadMainWindowcalled);
    const std::string lines = log.text();
    const auto hidden = lines.find("reloadMainWindowcalled false -------1\n");
    const auto lowered = lines.find("reloadMainWindowcalled false -------\n");
    ASSERT_NE(lowered, std::string::npos);
    EXPECT_LT(hidden, lowered);
    EXPECT_EQ(lines.find("reloadMainWindowcalled false -------\n", lowered + 1), std::string::npos);
}

// Closing the window: a shooting-settings section that was open when the
// window folded opens again before the settings are saved, after the owner
// has kept the frame; the record's flag ends as closing found it, and the
// window's restorable state keeps the section as the user left it.
// Otherwise, or with fewer than three sections, the section stays as it is.
TEST_F(MainWindowScreens, ClosingReopensTheFoldedShootingSettingsButKeepsWhatTheUserLeft)
{
    using Flag = AppDelegateState::RestoreFlag;
    const struct {
        const char* name;
        bool folded;
        bool settingsOpen; // the record's flag when the window opens
        bool connectionPane;
        bool reopened;
    } cases[] = {
        {"folded with the settings open", true, true, true, true},
        {"folded with the settings closed", true, false, true, false},
        {"folded, two sections", true, true, false, false},
        {"unfolded with the settings open", false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        appDelegateDouble.hasRestore = true;
        appDelegateDouble.restore[Flag::isFullySupportedSize] = true;
        appDelegateDouble.restore[Flag::isBottomArrow] = false;
        appDelegateDouble.restore[Flag::isShootingSetting] = c.settingsOpen;
        MainWindowOwnerDouble owner;
        ShutterPaneSourcesDouble sources;
        owner.shootingPane = paneOfHeight(300);
        if (c.connectionPane)
            owner.connectionPane = paneOfHeight(100);
        MainWindowController window(false, sources, {}, "Solvane", owner);
        window.show();
        if (c.folded)
            window.showHidePressed();
        ASSERT_EQ(window.isFolded(), c.folded);
        StackItemContainer& settings = *window.stackArray().back();
        ASSERT_EQ(settings.stackTag, 2);
        auto* header = dynamic_cast<HeaderViewController*>(&settings.header);
        ASSERT_NE(header, nullptr);
        const StateValue before = settings.state;
        const bool flagBefore = appDelegateDouble.restore[Flag::isShootingSetting];
        const auto frame = platform::ui::frameOf(window);
        std::optional<platform::ui::Rect> kept;
        std::optional<StateValue> stateWhenKept;
        std::optional<StateValue> stateWhenSaved;
        std::optional<bool> headerOpenWhenSaved;
        std::optional<bool> flagWhenSaved;
        owner.onClosing = [&] {
            kept = platform::ui::frameOf(window);
            stateWhenKept = settings.state;
        };
        owner.onClosed = [&] {
            stateWhenSaved = settings.state;
            headerOpenWhenSaved = header->showHideButton->isOn();
            flagWhenSaved = appDelegateDouble.restore[Flag::isShootingSetting];
        };
        const int changes = owner.stateChanges;
        window.close();
        ASSERT_EQ(owner.closes, 1);
        EXPECT_EQ(kept, frame);
        EXPECT_EQ(stateWhenKept, before);
        EXPECT_EQ(stateWhenSaved, c.reopened ? StateValue::on : before);
        EXPECT_EQ(headerOpenWhenSaved, c.reopened ? true : before == StateValue::on);
        EXPECT_EQ(flagWhenSaved, flagBefore);
        EXPECT_EQ(appDelegateDouble.restore[Flag::isShootingSetting], flagBefore);
        EXPECT_EQ(owner.stateChanges, changes) << "the close's opening was kept for the next start";
    }
}

// A section's fold and unfold from its header move the window's frame with
// the top edge in place and give it the content limits of its new height; in
// full screen a fold leaves the frame and an unfold takes the largest size.
TEST_F(MainWindowScreens, SectionFoldsSetTheFrameAndTheContentLimits)
{
    using Flag = AppDelegateState::RestoreFlag;
    appDelegateDouble.hasRestore = true;
    appDelegateDouble.titlebar = 22;
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        appDelegateDouble.view150 = big;
        appDelegateDouble.fullScreen = false;
        appDelegateDouble.maxWidth = 1920;
        appDelegateDouble.maxHeight = 1080;
        appDelegateDouble.restore[Flag::isShootingSetting] = true;
        appDelegateDouble.restore[Flag::isConnectionPane] = true;
        MainWindowOwnerDouble owner = ownerOnAScreen(1080, 60, 150);
        ShutterPaneSourcesDouble sources;
        MainWindowController window(big, sources, {}, "Solvane", owner);
        window.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window.resizable());
        // Within the test screen's 600 points, the grid whole.
        platform::ui::setFrame(window, {40, 20, double(window.width()), double(window.height())});
        QCoreApplication::processEvents();
        const int open = window.height();
        const auto top = platform::ui::frameOf(window).maxY();
        const int grid = window.stackArray()[2]->body.pane()->currentHeight();
        ASSERT_GT(grid, 0);

        window.disclose(2);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.height(), open - grid);
        EXPECT_EQ(platform::ui::frameOf(window).maxY(), top);
        EXPECT_EQ(window.minimumHeight(), open - grid);
        EXPECT_EQ(window.maximumHeight(), open - grid);

        window.disclose(2);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.height(), open);
        EXPECT_EQ(platform::ui::frameOf(window).maxY(), top);
        EXPECT_EQ(window.minimumHeight(), 400);
        EXPECT_EQ(window.maximumHeight(), 1080 - 22);

        // With the shooting settings closed the connection section's fold
        // takes the window's height down by its pane, between fixed limits.
        window.disclose(2);
        const int closed = window.height();
        const int connection = window.stackArray()[1]->body.pane()->currentHeight();
        window.disclose(1);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.height(), closed - connection);
        EXPECT_EQ(window.minimumHeight(), closed - connection);
        EXPECT_EQ(window.maximumHeight(), closed - connection);
        EXPECT_FALSE(window.findChild<QScrollArea*>("stackScroll")->verticalScrollBar()->isVisible()) << "the panes are cut";
        window.disclose(1);
        window.disclose(2);
        QCoreApplication::processEvents();

        // Full screen: the largest size is the delegate's.
        appDelegateDouble.maxWidth = 700;
        appDelegateDouble.maxHeight = 500;
        window.windowWillEnterFullScreen();
        appDelegateDouble.fullScreen = true;
        const auto before = platform::ui::frameOf(window);
        window.disclose(1);
        QCoreApplication::processEvents();
        EXPECT_EQ(platform::ui::frameOf(window).height(), before.height());
        window.disclose(1);
        QCoreApplication::processEvents();
        const auto unfolded = platform::ui::frameOf(window);
        EXPECT_EQ(unfolded.width(), 700);
        EXPECT_EQ(unfolded.height(), 500);
        EXPECT_EQ(unfolded.minX(), before.minX());
        EXPECT_EQ(unfolded.minY(), before.minY());
        EXPECT_EQ(platform::ui::contentMaxSize(window).width, 700);
        EXPECT_EQ(platform::ui::contentMaxSize(window).height, 500);
    }
}

// The live-view button opens or closes by the screen's shown mark, and ends
// every press with the pane's full refresh: in the focus-shift mode it asks
// for the interval icons, and without a camera nothing is modal any more.
TEST_F(MainWindowScreens, TheLiveViewButtonFollowsTheShownMarkAndRefreshesThePane)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    SessionShellDouble shell(app);
    MainWindowSession session(app, shell, shell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    auto& center = platform::NotificationCenter::defaultCenter();
    int icons = 0;
    const auto interval = center.addObserver("iconIntervalNotif", nullptr, [&](const auto&) { ++icons; });
    const auto connection = center.addObserver("iconConnectionNotif", nullptr, [&](const auto&) { ++icons; });

    // No camera: the modal mark is cleared.
    shell.modalMarks.clear();
    session.window().shutterPane().onLiveView();
    EXPECT_EQ(session.liveViewWindow(), nullptr);
    ASSERT_FALSE(shell.modalMarks.empty());
    EXPECT_FALSE(shell.modalMarks.back());

    // The focus-shift mode under a modal window: nothing opens, the icons are asked for.
    app.connectedDeviceDetails = camera();
    app.connectedDeviceDetails->specialShooting().specialShootingModeCurrentIndex = 2;
    {
        QDialog modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &modal);
        icons = 0;
        session.window().shutterPane().onLiveView();
        pumpUntil([&] { return icons > 0; });
        EXPECT_EQ(session.liveViewWindow(), nullptr);
        EXPECT_GT(icons, 0);
    }

    // A shown window the screen has not marked shown is neither closed nor opened again.
    app.connectedDeviceDetails->specialShooting().specialShootingModeCurrentIndex = 0;
    session.window().shutterPane().onLiveView();
    ASSERT_NE(session.liveViewWindow(), nullptr);
    ASSERT_TRUE(shell.liveViewDisplayed());
    const auto* opened = session.liveViewWindow();
    shell.liveViewMarks.push_back(false);
    session.window().shutterPane().onLiveView();
    EXPECT_EQ(session.liveViewWindow(), opened);
    shell.liveViewMarks.push_back(true);
    session.window().shutterPane().onLiveView();
    pumpUntil([&] { return session.liveViewWindow() == nullptr; });
    EXPECT_EQ(session.liveViewWindow(), nullptr);
    center.removeObserver(interval);
    center.removeObserver(connection);
}

// A section's fold reaches the window's restorable state with the section's
// new state, which the fold sets once it is done: the save comes after.
TEST_F(MainWindowScreens, AFoldIsSavedWithTheSectionsNewState)
{
    BareSession bare;
    auto [app, shell, session] = bare.parts();
    const auto saved = [] { return platform::Defaults::standard().intValue("Record", -1); };
    for (const long long expected : {0, 1}) {
        SCOPED_TRACE(expected);
        session.window().disclose(0);
        pumpUntil([&] { return saved() == static_cast<std::int64_t>(expected); });
        EXPECT_EQ(saved(), expected);
        EXPECT_EQ(session.window().stackArray()[0]->state, expected ? StateValue::on : StateValue::off);
    }
}

// The live-view button's refresh of the pane has the menu's state rule run.
TEST_F(MainWindowScreens, TheLiveViewButtonRunsTheMenusStateRule)
{
    BareSession bare;
    auto [app, shell, session] = bare.parts();
    app.connectedDeviceDetails = camera();
    for (const char* press : {"open", "close"}) {
        SCOPED_TRACE(press);
        shell.menuRuleRuns = 0;
        session.window().shutterPane().onLiveView();
        EXPECT_EQ(shell.menuRuleRuns, 1);
        pumpUntil([&] { return (session.liveViewWindow() != nullptr) == (std::string(press) == "open"); });
    }
}

TEST_F(MainWindowScreens, TheLiveViewButtonAsksTheShownScreenToCloseByItsNotification)
{
    BareSession bare;
    auto [app, shell, session] = bare.parts();
    auto& center = platform::NotificationCenter::defaultCenter();
    int closeAsks = 0;
    bool windowStillThere = false;
    const auto asks = center.addObserver("liveViewCloseNotify", nullptr, [&](const auto& n) {
        ++closeAsks;
        EXPECT_EQ(n.object, nullptr);
        // The screen answers the notice; the button does not close the window itself.
        windowStillThere = session.liveViewWindow() && session.liveViewWindow()->isVisible();
    });
    app.connectedDeviceDetails = camera();
    session.window().shutterPane().onLiveView();
    ASSERT_NE(session.liveViewWindow(), nullptr);
    ASSERT_TRUE(shell.liveViewDisplayed());
    EXPECT_EQ(closeAsks, 0);
    session.window().shutterPane().onLiveView();
    EXPECT_EQ(closeAsks, 1);
    EXPECT_TRUE(windowStillThere);
    pumpUntil([&] { return session.liveViewWindow() == nullptr; });
    EXPECT_EQ(session.liveViewWindow(), nullptr);
    EXPECT_EQ(closeAsks, 1);
    center.removeObserver(asks);
}
