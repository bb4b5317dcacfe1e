// The shutter pane's controller over its real view, driven by the
// notifications the menu, the bridge and the battery refresh post.
#include "app/panes/shutter/ShutterPaneController.h"
#include "../../shared/CameraLinkDouble.h"
#include "../../shared/ProgramRoads.h"
#include "../common/DetachedWindowHostDouble.h"
#include "IdleCamera.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/controls/AppWindows.h"
#include "app/controls/NSButton_Hover.h"
#include "app/camera/work/ShutterCamera.h"

#include "../../../platform/ui/QtTestApp.h"

#include "app/bridge/TrovNotifications.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Alert.h"

#include "../../shared/CapturedLog.h"
#include "../../shared/FakeCameraRoad.h"
#include "../settingpane/FakeSettingCamera.h"
#include "../../shared/ShutterPaneHostDouble.h"
#include "../../utilities/AppServicesDouble.h"
#include "../../shared/ShutterPaneSourcesDouble.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>
#include <utility>

using namespace solvane;
using namespace solvane::panes;

namespace {

class ShutterPaneControllerTest : public QtAppSuite {
protected:
    ShutterPaneControllerTest()
    {
        app.connectedDeviceDetails = idleCamera("Cam Z");
        app.connectedDeviceDetails->image().saveMediaCurrentIndex = 1;
        app.connectedDeviceDetails->release().batteryLevelValue = 80;
        appServices.onWarning = [this](const std::string& key) { warnings.push_back(key); };
        sources.cameraIs = [this] { return app.connectedDeviceDetails; };
        sources.autofocusIs = [this] { return getAutofocus(app.connectedDeviceDetails.get()); };
        view = std::make_unique<ShutterPaneView>(false, sources);
        host.space = 0; // a press ends at the space check
        paneLink.bridge = [] { return nullptr; };
        pane = std::make_unique<ShutterPaneController>(app, paneLink, nullptr, *view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
        popUps = center().addObserver("ShootingPopUp", nullptr, [this](const auto&) { ++popUpsClosed; });
        view->show();
        view->refresh();
        settle(); // what the load queued (its timed-shooting display) has run
    }
    ~ShutterPaneControllerTest() override
    {
        center().removeObserver(popUps);
        pane.reset();
        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle(); // what the pane queued does not reach the next test's loop
    }
    static platform::NotificationCenter& center() { return platform::NotificationCenter::defaultCenter(); }
    // The icon notifications posted while it lives, by name, in order.
    struct IconsPosted {
        std::vector<std::string> names;
        std::vector<platform::NotificationCenter::ObserverId> ids;
        IconsPosted()
        {
            for (const char* name : {"iconIntervalNotif", "iconConnectionNotif"})
                ids.push_back(center().addObserver(name, nullptr, [this, name](const auto&) { names.push_back(name); }));
        }
        ~IconsPosted()
        {
            for (auto id : ids)
                center().removeObserver(id);
        }
        IconsPosted(const IconsPosted&) = delete;
        IconsPosted& operator=(const IconsPosted&) = delete;
    };
    // Until the main loop has nothing left to run: the refreshes queue tasks
    // that queue their own.
    static void settle()
    {
        for (int i = 0; i < 200; ++i)
            if (platform::RunLoop::main().runOnce(std::chrono::milliseconds(5))
                != platform::RunLoop::RunResult::handledSource)
                return;
    }
    bool warned(const std::string& key) const
    {
        return std::find(warnings.begin(), warnings.end(), key) != warnings.end();
    }
    static platform::ui::Alert* visibleAlert()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* alert = dynamic_cast<platform::ui::Alert*>(w); alert && alert->isVisible())
                return alert;
        return nullptr;
    }

    AppServicesDouble appServices;

    utilities::AppState app {appServices};
    ShutterPaneHostDouble host;
    ShutterPaneSourcesDouble sources;
    std::unique_ptr<ShutterPaneView> view;
    DetachedWindowHostDouble detachedHost;

    BridgeLinkDouble paneLink {nullptr};
    std::unique_ptr<ShutterPaneController> pane;
    std::vector<std::string> warnings;
    int popUpsClosed = 0;
    platform::NotificationCenter::ObserverId popUps {};
};

} // namespace

// The menu's shortcut notifications reach the entries: each release entry
// leaves its AF choice and presses the release; a modal window beeps instead.
TEST_F(ShutterPaneControllerTest, ShortcutNotificationsReleaseWithTheirAFChoice)
{
    auto& d = *app.connectedDeviceDetails;
    ASSERT_TRUE(view->afEnabled());
    center().post("AFShortcutKeyActionNotif");
    EXPECT_EQ(d.focus().iSAutoFoucsEnabled, 1);
    EXPECT_EQ(popUpsClosed, 1);
    EXPECT_TRUE(warned("IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_PC"));
    center().post("photoShortcutKeyActionNotif");
    EXPECT_EQ(d.focus().iSAutoFoucsEnabled, 0);
    EXPECT_EQ(popUpsClosed, 2);
    EXPECT_EQ(host.beeps, 0);

    host.modal = true;
    for (const char* name : {"photoShortcutKeyActionNotif", "AFShortcutKeyActionNotif", "MoviewshortcutKeyActionNotif"})
        center().post(name);
    EXPECT_EQ(host.beeps, 3);
    EXPECT_EQ(popUpsClosed, 2);

    // A self-timer left running with the interval switch off is stopped, not released again.
    host.modal = false;
    d.release().isSelfTimeShootStart = 1;
    center().post("photoShortcutKeyActionNotif");
    EXPECT_EQ(popUpsClosed, 2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (d.release().isSelfTimeShootStart != 0 && std::chrono::steady_clock::now() < deadline)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
    EXPECT_EQ(d.release().isSelfTimeShootStart, 0);
}

// The AF request by notification flips the choice through the AF button,
// which comes back on or off with its picture and the menu's mark, and does
// nothing while the button is disabled, the setting dialogs included.
TEST_F(ShutterPaneControllerTest, AFButtonRequestFollowsTheButton)
{
    auto* af = dynamic_cast<NSButton_Hover*>(view->findChild<QWidget*>("aFShootButton"));
    ASSERT_NE(af, nullptr);
    auto& d = *app.connectedDeviceDetails;
    const auto expectButton = [&](bool on, const char* image) {
        EXPECT_EQ(view->afOn(), on);
        EXPECT_EQ(af->imageName(), image);
        EXPECT_EQ(host.afMenuChecked, on);
    };
    center().post("mainAFButtonActionNotif");
    settle();
    EXPECT_EQ(d.focus().iSAutoFoucsEnabled, 1);
    expectButton(true, "AF-ON_Normal");
    EXPECT_EQ(popUpsClosed, 1);
    center().post("mainAFButtonActionNotif");
    settle();
    EXPECT_EQ(d.focus().iSAutoFoucsEnabled, 0);
    expectButton(false, "icon-shoot_area-AF-ON_normal");
    EXPECT_EQ(popUpsClosed, 2);
    // The focus-shift mode disables the button with a lens on, where only the
    // button's state keeps the choice from changing.
    const std::pair<const char*, std::function<void(bool)>> disabling[] = {
        {"no lens", [&](bool on) { d.focus().lensType = on ? 0 : 1; }},
        {"focus-shift mode", [&](bool on) { d.specialShooting().specialShootingModeCurrentIndex = on ? 2 : -1; }}};
    for (const auto& [state, set] : disabling) {
        SCOPED_TRACE(state);
        set(true);
        view->refresh();
        ASSERT_FALSE(view->afEnabled());
        center().post("mainAFButtonActionNotif");
        settle();
        EXPECT_EQ(d.focus().iSAutoFoucsEnabled, 0);
        expectButton(false, "icon-shoot_area-AF-ON_Disable");
        EXPECT_EQ(popUpsClosed, 2);
        set(false);
    }
}

// The module's save failures reach the user.
TEST_F(ShutterPaneControllerTest, ImageNotSavedAndUnusableSaveFolderWarn)
{
    center().post("kHvTROVEvent_AcquireFailed_ImageNotSaved", nullptr, {{bridge::kDataKey, std::uint64_t(5)}});
    settle();
    EXPECT_EQ(warnings, std::vector<std::string> {"IDS_WARNING_TRANSFER_FILE_FAILED"});
    warnings.clear();
    center().post("kHvTROVEvent_ChangeSaveDestination", nullptr, {{bridge::kDataKey, std::uint64_t(1)}});
    center().post("kHvTROVEvent_ChangeSaveDestination", nullptr, {{bridge::kDataKey, std::uint64_t(2)}});
    center().post("kHvTROVEvent_ChangeSaveDestination");
    settle();
    EXPECT_EQ(warnings,
        (std::vector<std::string> {"IDS_WARNING_FILE_TRANSFER_PATH_TOO_LONG_MAC",
            "IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC", "IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC"}));
}

// A save folder the module gave up falls back to Pictures: the transfer
// folder at once, the module's save folder on the camera's road, behind the
// writes already on it.
TEST_F(ShutterPaneControllerTest, SaveFolderFallbackTellsTheModuleOnTheCamerasRoad)
{
    bridge::AppController controller;
    FakeCameraRoad road;
    controller.setRoad(&road);
    controller.setTransferLocation("/srv/gone");
    app.picturesFolder = "/home/u/Pictures";
    paneLink.bridge = [&] { return &controller; };
    paneLink.roads = &road;
    pane = std::make_unique<ShutterPaneController>(app, paneLink, &controller, *view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
    center().post("kHvTROVEvent_ChangeSaveDestination", nullptr, {{bridge::kDataKey, std::uint64_t(2)}});
    settle();
    EXPECT_EQ(controller.transferLocation(), "/home/u/Pictures");
    EXPECT_EQ(road.settings, std::vector<std::int32_t> {solvane::camera::kNoSetting});
    EXPECT_EQ(warnings, std::vector<std::string> {"IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC"});
    road.runAll();
    pane.reset();
    controller.setRoad(nullptr);
}

// The pane's camera writes, the mode switch and the fallback save folder,
// are setting writes on the road, made with the writer the road hands them.
TEST_F(ShutterPaneControllerTest, ModeSwitchAndFallbackFolderAreSettingWritesOnTheRoad)
{
    bridge::AppController controller;
    FakeCameraRoad road;
    controller.setRoad(&road);
    controller.setTransferLocation("/srv/gone");
    paneLink.bridge = [&] { return &controller; };
    paneLink.roads = &road;
    pane = std::make_unique<ShutterPaneController>(app, paneLink, &controller, *view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
    view->onSelectMode(1);
    center().post("kHvTROVEvent_ChangeSaveDestination", nullptr, {{bridge::kDataKey, std::uint64_t(2)}});
    settle();
    EXPECT_TRUE(road.works.empty());
    ASSERT_EQ(road.writes.size(), 2u);
    EXPECT_EQ(road.settings, (std::vector<std::int32_t> {bridge::setting::LiveViewSelector, solvane::camera::kNoSetting}));
    settingpanetest::FakeCamera camera;
    EXPECT_TRUE(road.writes[0].write(camera));
    EXPECT_FALSE(road.writes[1].write(camera)); // the fake refuses a folder
    EXPECT_EQ(camera.log(),
        (std::vector<std::string> {"enum " + std::to_string(bridge::setting::LiveViewSelector) + "=1", "path"}));
    for (const auto& w : road.writes)
        EXPECT_FALSE(w.postUpdate);
    settle();
    pane.reset();
    controller.setRoad(nullptr);
}

// The module's own report of an unusable save folder only moves the folder
// and warns; the check before a release also tells the panes to refresh.
TEST_F(ShutterPaneControllerTest, OnlyTheReleaseCheckRefreshesThePanesAfterAFolderFallback)
{
    bridge::AppController controller;
    controller.setTransferLocation("/srv/gone");
    app.picturesFolder = "/nonexistent/Pictures";
    pane = std::make_unique<ShutterPaneController>(app, paneLink, &controller, *view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
    int refreshes = 0;
    const auto timer = center().addObserver("timerShootingNotif", nullptr, [&](const auto&) { ++refreshes; });
    center().post("kHvTROVEvent_ChangeSaveDestination", nullptr, {{bridge::kDataKey, std::uint64_t(0)}});
    settle();
    EXPECT_EQ(controller.transferLocation(), "/nonexistent/Pictures");
    EXPECT_EQ(refreshes, 0);

    // The Pictures folder is missing too: the release's check falls back again.
    view->onRelease();
    settle();
    center().removeObserver(timer);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(warnings,
        (std::vector<std::string> {"IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC",
            "IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC", "IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_PC"}));
    pane.reset();
}

// Every battery report at a level from 0 to 10 warns through the alert path,
// and only a battery report does: the pane's other refreshes do not.
TEST_F(ShutterPaneControllerTest, LowBatteryWarnsAtEveryReportInTheBand)
{
    const auto warnings = [&] { return std::count(this->warnings.begin(), this->warnings.end(), "IDS_WARNING_Camera_BATTERY_LEVEL"); };
    const struct {
        std::int32_t level;
        const char* report;
        long shown;
        bool setsIcon; // the pane's full refresh leaves the battery to its own report
    } steps[] = {{11, "batteryStatusNotif", 0, true}, {10, "batteryStatusNotif", 1, true},
        {10, "batteryStatusNotif", 2, true}, {0, "deviceConnectionNotif", 3, true}, {8, "UpdateUINotif", 3, false},
        {8, "timerShootingNotif", 3, true}, {-1, "batteryStatusNotif", 3, true}};
    for (const auto& step : steps) {
        const std::string icon = view->batteryImage();
        app.connectedDeviceDetails->release().batteryLevelValue = step.level;
        center().post(step.report);
        settle();
        EXPECT_EQ(warnings(), step.shown) << step.level << " " << step.report;
        EXPECT_EQ(view->batteryImage(), step.setsIcon ? batteryLook(app.connectedDeviceDetails.get()).image : icon)
            << step.report;
    }
}

// The camera gone: the report ends what ran for it: the recording timer, the
// failed-shooting mark and the auto-closing alert, and tells the live view.
// With an idle camera still there a report sets the battery icon alone.
TEST_F(ShutterPaneControllerTest, NoCameraLeftEndsWhatRanForIt)
{
    int recInfo = 0;
    const auto id = center().addObserver("LiveViewRecInfoUINotif", nullptr, [&](const auto&) { ++recInfo; });
    // The camera records nothing, so an information pass would stop this
    // timer, tell the live view and put up the normal page.
    pane->movieTimer().start();
    ASSERT_TRUE(pane->movieTimer().running());
    app.isCompProcShootingFailedAlertShowing = true;
    const struct {
        const char* report;
        std::int32_t level;
        const char* icon;
    } reports[] = {{"batteryStatusNotif", 50, "icon_Battery_3"}, {"deviceConnectionNotif", 30, "icon_Battery_2"}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.report);
        view->loadStatusPage(StatusPage::Transfer);
        app.connectedDeviceDetails->release().batteryLevelValue = r.level;
        center().post(r.report);
        settle();
        EXPECT_EQ(view->batteryImage(), r.icon);
        EXPECT_EQ(view->statusPage(), StatusPage::Transfer);
        // Only the timer's own ticks (one a second) tell the live view.
        EXPECT_EQ(recInfo, int(pane->movieTimer().seconds()));
        EXPECT_TRUE(pane->movieTimer().running());
        EXPECT_TRUE(app.isCompProcShootingFailedAlertShowing);
        EXPECT_EQ(host.autoAlertsClosed, 0);
    }

    app.connectedDeviceDetails.reset();
    center().post("DisConnectDeviceNotif");
    settle();
    center().removeObserver(id);
    EXPECT_FALSE(pane->movieTimer().running());
    EXPECT_FALSE(app.isCompProcShootingFailedAlertShowing);
    EXPECT_EQ(host.autoAlertsClosed, 1);
    EXPECT_GE(recInfo, 1);
    EXPECT_EQ(view->batteryImage(), "icon_Battery_0");
}

// Each entry redraws only what its change concerns: a battery report the
// icon, the timed-shooting check its own display, the information pass its
// lines with the page they choose, and a spot white-balance change, a
// recording change or the detached window closing the controls with the lines.
TEST_F(ShutterPaneControllerTest, EachEntryRedrawsOnlyItsOwnPiece)
{
    int recInfo = 0;
    const auto id = center().addObserver("LiveViewRecInfoUINotif", nullptr, [&](const auto&) { ++recInfo; });
    auto& d = *app.connectedDeviceDetails;
    const struct {
        const char* entry;
        std::function<void()> run;
        bool battery, lines, controls;
    } entries[] = {
        {"battery report", [] { center().post("batteryStatusNotif"); }, true, false, false},
        {"timed-shooting check", [this] { pane->checkIntervalTimeShooting(); }, false, false, false},
        {"information pass", [this] { pane->updateInfoLabel(); }, false, true, false},
        {"spot white balance", [] { center().post("Live_View_SpotWBONNotif"); }, false, true, true},
        {"recording change", [] { center().post("update_ShutterPaneUIMovieRecordingNotif"); }, false, true, true},
        {"detached window closing",
            [this] {
                pane->addPopWindow(std::make_unique<QWidget>(), DialogKind::Other, {0, 600}, false);
                pane->popWindow()->close();
            },
            false, true, true},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.entry);
        d.release().batteryLevelValue = 80;
        d.focus().lensType = 1;
        view->refresh();
        view->loadStatusPage(StatusPage::Transfer);
        recInfo = 0;
        // Changes that none of the entries is told of.
        d.release().batteryLevelValue = 50;
        d.focus().lensType = 0;
        e.run();
        settle();
        EXPECT_EQ(view->batteryImage(), e.battery ? "icon_Battery_3" : "icon_Battery_4");
        EXPECT_EQ(view->statusPage(), e.lines ? StatusPage::Normal : StatusPage::Transfer);
        EXPECT_EQ(recInfo, e.lines ? 1 : 0);
        EXPECT_EQ(view->afEnabled(), !e.controls);
    }
    center().removeObserver(id);
}

// The AF button sets the AF choice from the state its click gave it and
// closes the setting dialogs; while a shooting runs (or under a modal window)
// a click leaves both, and the button keeps its state until the next click.
TEST_F(ShutterPaneControllerTest, AFClickDuringAShootingLeavesEverything)
{
    auto* af = view->findChild<QWidget*>("aFShootButton");
    ASSERT_NE(af, nullptr);
    const auto click = [af] {
        const QPointF at(af->width() / 2.0, af->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(af, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(af, &release);
    };
    auto& d = *app.connectedDeviceDetails;
    d.release().isSingleShootStart = 1;
    click(); // the button goes on, nothing else
    EXPECT_EQ(popUpsClosed, 0);
    EXPECT_EQ(d.focus().iSAutoFoucsEnabled, 0);
    d.release().isSingleShootStart = 0;
    click(); // back off: the choice stays off
    EXPECT_EQ(popUpsClosed, 1);
    EXPECT_EQ(d.focus().iSAutoFoucsEnabled, 0);
    click();
    EXPECT_EQ(d.focus().iSAutoFoucsEnabled, 1);
    host.modal = true;
    click(); // off, under the modal window: the choice stays on
    EXPECT_EQ(popUpsClosed, 2);
    EXPECT_EQ(d.focus().iSAutoFoucsEnabled, 1);
    host.modal = false;
    click(); // on again: the choice with it
    EXPECT_EQ(popUpsClosed, 3);
    EXPECT_EQ(d.focus().iSAutoFoucsEnabled, 1);
    // Space presses the button as a click does.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(af, &space);
    EXPECT_EQ(d.focus().iSAutoFoucsEnabled, 0);
}

// The full refresh without a camera takes the modal mark down; with one it is left.
TEST_F(ShutterPaneControllerTest, RefreshWithoutACameraClearsTheModalMark)
{
    host.modal = true;
    center().post("UpdateUINotif");
    EXPECT_TRUE(host.modal);
    app.connectedDeviceDetails.reset();
    center().post("UpdateUINotif");
    EXPECT_FALSE(host.modal);
}

// In the focus-shift mode the full refresh asks again for the timed-shooting
// display, so the main window is asked for the interval icons; in other
// modes, or without a camera, it asks for no icons.
TEST_F(ShutterPaneControllerTest, TheFullRefreshInTheFocusShiftModeAsksForTheIntervalIcons)
{
    std::vector<std::string> icons;
    std::vector<platform::NotificationCenter::ObserverId> ids;
    for (const char* name : {"iconIntervalNotif", "iconConnectionNotif"})
        ids.push_back(center().addObserver(name, nullptr, [&icons, name](const auto&) { icons.push_back(name); }));
    const struct {
        std::int32_t mode; // -2: no camera
        std::vector<std::string> icons;
    } cases[] = {{2, {"iconIntervalNotif"}}, {1, {}}, {-1, {}}, {-2, {}}};
    const auto camera = app.connectedDeviceDetails;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        app.connectedDeviceDetails = c.mode == -2 ? nullptr : camera;
        camera->specialShooting().specialShootingModeCurrentIndex = c.mode;
        icons.clear();
        center().post("UpdateUINotif");
        settle();
        EXPECT_EQ(icons, c.icons);
    }
    for (auto id : ids)
        center().removeObserver(id);
}

// The full refresh leaves the special-shooting line to the timed-shooting
// display while the pane counts a shooting as running, and clears it
// otherwise (a held mirror does not count); it never writes a title itself.
TEST_F(ShutterPaneControllerTest, TheFullRefreshClearsTheSpecialLineOnlyOutsideAShooting)
{
    auto& d = *app.connectedDeviceDetails;
    const std::string interval = "IDS_INTERVAL_TIMER_SHOOTING_TITLE";
    const struct {
        const char* state;
        bool checked; // the timed-shooting display was asked before the refresh
        std::int32_t mirrorUp;
        std::string before, after;
    } cases[] = {
        {"interval series", true, 0, interval, interval},
        {"interval series, mirror held up", true, 1, interval, ""},
        {"interval flag the display was not asked for", false, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        d.interval().isIntervalShootingStart = 0;
        d.release().mirrorUpStatus = 0;
        pane->checkIntervalTimeShooting();
        settle();
        d.interval().isIntervalShootingStart = 1;
        d.release().mirrorUpStatus = c.mirrorUp;
        if (c.checked)
            pane->checkIntervalTimeShooting();
        settle();
        ASSERT_EQ(view->specialTitle(), c.before);
        center().post("UpdateUINotif");
        settle();
        EXPECT_EQ(view->specialTitle(), c.after);
    }
    d.interval().isIntervalShootingStart = 0;
    d.release().mirrorUpStatus = 0;
}

// The timer-shooting refresh chooses the status page: a movie whose file the
// computer receives shows the transfer page, unless the card slot is empty.
TEST_F(ShutterPaneControllerTest, TimerShootingRefreshShowsTheMovieTransferPage)
{
    auto& d = *app.connectedDeviceDetails;
    app.restoreSetting.emplace();
    app.restoreSetting->isVideoSettingVideoDataPCtransfer = true;
    d.isDeviceFullSupported = true;
    d.movie().isMovieRecordingStart = 1;
    d.movie().isMovieRecordingVideoTransferStart = 1;
    const struct {
        std::int32_t slot;
        StatusPage page;
    } cases[] = {{3, StatusPage::Transfer}, {0, StatusPage::Normal}, {3, StatusPage::Transfer}};
    for (const auto& c : cases) {
        d.image().selectedSlotValue = c.slot;
        center().post("timerShootingNotif");
        settle();
        EXPECT_EQ(view->statusPage(), c.page) << c.slot;
    }
    // An "UpdateUINotif" refresh leaves the page.
    d.movie().isMovieRecordingVideoTransferStart = 0;
    center().post("UpdateUINotif");
    settle();
    EXPECT_EQ(view->statusPage(), StatusPage::Transfer);
    d.movie().isMovieRecordingStart = 0;
    d.movie().isMovieRecordingVideoTransferStart = 0;
}

// The timer-shooting refresh runs on the main loop: the notification itself
// changes nothing. Its information pass decides last, so an idle camera whose
// shooting check holds for a special mode or a held mirror ends on the normal
// page, while a burst that sends its pictures to the computer keeps the transfer page.
TEST_F(ShutterPaneControllerTest, TheTimerShootingRefreshLetsItsInformationPassDecideThePage)
{
    auto& d = *app.connectedDeviceDetails;
    const struct {
        const char* state;
        std::function<void(bool on)> set;
        StatusPage page;
    } cases[] = {
        {"special shooting mode", [&](bool on) { d.specialShooting().specialShootingModeCurrentIndex = on ? 2 : -1; },
            StatusPage::Normal},
        {"mirror held up", [&](bool on) { d.release().mirrorUpStatus = on ? 1 : 0; }, StatusPage::Normal},
        {"burst", [&](bool on) { d.release().isContinousShootingStart = on ? 1 : 0; }, StatusPage::Transfer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        view->loadStatusPage(StatusPage::Error);
        c.set(true);
        center().post("timerShootingNotif");
        EXPECT_EQ(view->statusPage(), StatusPage::Error);
        settle();
        EXPECT_EQ(view->statusPage(), c.page);
        c.set(false);
    }
}

// Without a camera the timer-shooting refresh redraws the top strip alone:
// the page and the shooting controls stay as they were.
TEST_F(ShutterPaneControllerTest, TheTimerShootingRefreshWithoutACameraOnlyRedrawsTheTopStrip)
{
    ASSERT_EQ(view->topLook().photo.image, "photoSelection_Selcted_Disable");
    ASSERT_TRUE(view->releaseEnabled());
    app.connectedDeviceDetails.reset();
    view->loadStatusPage(StatusPage::Normal);
    center().post("timerShootingNotif");
    settle();
    EXPECT_EQ(view->topLook().photo.image, "photoSelection_Normal");
    EXPECT_EQ(view->topLook().photo.alpha, 0.4);
    EXPECT_EQ(view->statusPage(), StatusPage::Normal);
    EXPECT_TRUE(view->releaseEnabled());
}

// Without a camera the pane shows the error page: the camera going puts it
// up, and neither a timer-shooting refresh, which then chooses no page, nor
// an information pass takes it down. Without the camera module the pane
// keeps the page it had.
TEST_F(ShutterPaneControllerTest, WithoutACameraThePaneShowsTheErrorPage)
{
    const auto module = std::make_shared<bool>(true);
    sources.infoIs = [module] {
        InfoContext ctx;
        ctx.hasController = *module;
        return ctx;
    };
    const struct {
        bool module;
        StatusPage page;
    } cases[] = {{true, StatusPage::Error}, {false, StatusPage::Transfer}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module ? "camera module" : "no camera module");
        *module = c.module;
        app.connectedDeviceDetails = idleCamera("Cam Z");
        view->loadStatusPage(StatusPage::Transfer);
        app.connectedDeviceDetails.reset();
        center().post("DisConnectDeviceNotif");
        settle();
        EXPECT_EQ(view->statusPage(), c.page);
        center().post("timerShootingNotif");
        settle();
        EXPECT_EQ(view->statusPage(), c.page);
        pane->updateInfoLabel();
        settle();
        EXPECT_EQ(view->statusPage(), c.page);
    }
}

// The too-short-interval warning is a sheet with the warning sound; closing
// it (the camera has gone) answers OK, then closes the setting windows.
TEST_F(ShutterPaneControllerTest, IntervalWarningShownAndClosedWhenTheCameraGoes)
{
    int confirmed = 0;
    pane->showIntervalWarning(true, [&] { ++confirmed; });
    settle();
    auto* alert = visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->messageText(), "Warning");
    EXPECT_EQ(host.sounds, std::vector<std::string> {"1_warning.mp3"});
    EXPECT_EQ(confirmed, 0);

    app.connectedDeviceDetails.reset();
    center().post("DisConnectDeviceNotif");
    settle();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(popUpsClosed, 1);
    EXPECT_EQ(visibleAlert(), nullptr);
}

// The camera turning live view on opens the window once, for a fully
// supported camera; other states and an open window leave it.
TEST_F(ShutterPaneControllerTest, CameraLiveViewOnOpensTheWindow)
{
    int opened = 0;
    view->onLiveView = [&] {
        ++opened;
        host.context.liveViewDisplayed = true;
    };
    const auto state = [](std::uint64_t v) {
        center().post("kHvTROVEvent_LiveViewStateChanged", nullptr, {{bridge::kDataKey, v}});
        settle();
    };
    state(1);
    EXPECT_EQ(opened, 0); // not fully supported
    app.connectedDeviceDetails->isDeviceFullSupported = true;
    state(0);
    state(2);
    EXPECT_EQ(opened, 0);
    state(1);
    state(1);
    EXPECT_EQ(opened, 1);
}

// The release and movie buttons carry the drawings the enable rules name.
TEST_F(ShutterPaneControllerTest, ButtonsShowTheirDrawings)
{
    const auto controls = decideControls(app.connectedDeviceDetails.get(), {}, 0, true);
    ASSERT_FALSE(controls.release.image.empty());
    EXPECT_EQ(view->releaseImage(), controls.release.image);
    pane->setMovieButton(true, "movieshutter");
    EXPECT_EQ(view->movieImage(), "movieshutter");
    pane->setMovieButton(true, "Icon_Video_Rec_Shoot");
    EXPECT_EQ(view->movieImage(), "Icon_Video_Rec_Shoot");
}

TEST_F(ShutterPaneControllerTest, SelectionButtonsOnlyWhenTheCameraTakesTheSelector)
{
    // The fixture's camera has its own controls free: a press could not switch it.
    EXPECT_FALSE(view->selectionEnabled());
    bool settable = true;
    ShutterPaneSourcesDouble lockedSources;
    lockedSources.cameraIs = [this] { return app.connectedDeviceDetails; };
    lockedSources.infoIs = [&settable] {
        InfoContext ctx;
        ctx.pane.liveViewSelectorAvailable = settable;
        return ctx;
    };
    ShutterPaneView locked(false, lockedSources);
    // Locked or free, the tabs carry no tool tip.
    const auto movieTip = [&locked] {
        auto* tab = locked.findChild<QWidget*>("movieSelectionButton");
        return tab ? tab->toolTip().toStdString() : std::string("(no tab)");
    };
    locked.refresh();
    EXPECT_FALSE(locked.selectionEnabled());
    EXPECT_EQ(movieTip(), "");
    app.connectedDeviceDetails->release().isPCModeLockCamera = 1;
    locked.refresh();
    EXPECT_TRUE(locked.selectionEnabled());
    EXPECT_EQ(movieTip(), "");
    settable = false; // live view went off: the module refuses the selector again
    locked.refresh();
    EXPECT_FALSE(locked.selectionEnabled());
    EXPECT_EQ(movieTip(), "");
}

// A refused movie start or failed shooting goes to the host with the pane's
// window; the utilities' failure alert there is the modal "Warning" over it.
TEST_F(ShutterPaneControllerTest, RefusedStartShowsTheFailureAlert)
{
    struct AlertingHost : ShutterPaneHostDouble {
        explicit AlertingHost(utilities::AppState& app) : app(app) { }
        void alert(const std::string& messageKey, QWidget* window) override
        {
            ShutterPaneHostDouble::alert(messageKey, window);
            over = window;
            controls::AppWindows windows {app};
            windows.mainWindow = window;
            controls::showShootingFailedOver(windows, window, messageKey);
        }
        utilities::AppState& app;
        QWidget* over = nullptr;
    } alerting(app);
    paneLink.bridge = [] { return nullptr; };
    pane = std::make_unique<ShutterPaneController>(app, paneLink, nullptr, *view, alerting, solvane::panes::DetachedWindowContext {.host = detachedHost});
    std::string shownTitle, shownText;
    QTimer::singleShot(50, [&] {
        if (auto* alert = visibleAlert()) {
            shownTitle = alert->messageText();
            shownText = alert->informativeText();
            alert->alertButtons().front()->click();
        }
    });
    pane->showShootingFailedAlert("IDS_ERROR_INVALID_SHOOTING");
    EXPECT_EQ(alerting.alerts, std::vector<std::string> {"IDS_ERROR_INVALID_SHOOTING"});
    EXPECT_EQ(alerting.over, view->window());
    EXPECT_EQ(shownTitle, "Warning");
    EXPECT_EQ(shownText, "IDS_ERROR_INVALID_SHOOTING");
    EXPECT_FALSE(app.isCompProcShootingFailedAlertShowing);
    EXPECT_EQ(visibleAlert(), nullptr);
    pane.reset(); // before its host goes
}

// A movie-recording change sets the movie button's images for the state that
// holds, also over a drawing the refresh alone would keep.
TEST_F(ShutterPaneControllerTest, MovieRecordingChangeSetsTheMovieImages)
{
    pane->setMovieButton(true, "movieshutter");
    app.connectedDeviceDetails->movie().isMovieRecordingStart = 0;
    center().post("update_ShutterPaneUIMovieRecordingNotif");
    settle();
    EXPECT_EQ(view->movieImage(), "Icon_Video_Rec_Shoot");
}

// The end of a recording is the main window's to answer: the pane observes
// neither event, so it posts no timer-shooting refresh of its own.
TEST_F(ShutterPaneControllerTest, RecordingEndsAreLeftToTheMainWindow)
{
    int refreshes = 0;
    const auto timer = center().addObserver("timerShootingNotif", nullptr, [&](const auto&) { ++refreshes; });
    app.connectedDeviceDetails->movie().isMovieRecordingStart = 1;
    center().post("kHvTROVEvent_MovieRecordComplete", nullptr, {{"data", std::uint64_t(0)}});
    center().post("kHvTROVEvent_RecordingInterrupted", nullptr, {{"data", std::uint64_t(0)}});
    settle();
    center().removeObserver(timer);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(app.connectedDeviceDetails->movie().isMovieRecordingStart, 1);
}

// The menu's AF item is ticked exactly while the pane shows autofocus chosen,
// and unticked once no camera is left.
TEST_F(ShutterPaneControllerTest, AFMenuItemFollowsTheAFChoice)
{
    auto& d = *app.connectedDeviceDetails;
    d.focus().iSAutoFoucsEnabled = 1;
    view->refresh();
    EXPECT_EQ(host.afMenuChecked, true);
    center().post("photoShortcutKeyActionNotif");
    settle();
    EXPECT_EQ(host.afMenuChecked, false);
    center().post("AFShortcutKeyActionNotif");
    settle();
    EXPECT_EQ(host.afMenuChecked, true);
    app.connectedDeviceDetails.reset();
    view->refresh();
    EXPECT_EQ(host.afMenuChecked, false);
}

// After a shortcut release only the AF look and the menu's mark follow the
// choice: the status page the release put up stays until its flags arrive.
TEST_F(ShutterPaneControllerTest, TheAFSyncAfterAShortcutLeavesTheStatusPage)
{
    bridge::AppController controller;
    controller.setTransferLocation(std::filesystem::temp_directory_path().string());
    pane = std::make_unique<ShutterPaneController>(app, paneLink, &controller, *view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
    app.connectedDeviceDetails->focus().iSAutoFoucsEnabled = 1;
    view->refresh();
    view->loadStatusPage(StatusPage::Transfer);
    center().post("photoShortcutKeyActionNotif");
    settle();
    EXPECT_EQ(host.afMenuChecked, false);
    EXPECT_EQ(view->statusPage(), StatusPage::Transfer);
    EXPECT_EQ(warnings, std::vector<std::string> {"IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_PC"});
    pane.reset();
}

// While a series runs the information line shows the image counter over the
// application's one copy of the counters: the ones the capability sync
// writes for a pixel-shift series begun on the camera, and the interval the
// timer dialog or a Redo leaves, with the time the rest of the series takes.
TEST_F(ShutterPaneControllerTest, InformationLineShowsTheImageCounterOfTheRunningSeries)
{
    auto& d = *app.connectedDeviceDetails;
    d.interval().isIntervalShootingStart = 1;
    app.intervalShootDuration = 3;
    app.totalImageShouldTransfer = 4;
    app.numberofImagesTransfered = 1;
    pane->updateInfoLabel();
    settle();
    EXPECT_EQ(view->infoText(), "    1/4    00:00:09");
    EXPECT_EQ(view->remainingText(), "");

    d.interval().isIntervalShootingStart = 0;
    d.pixelShift().isPixelShiftShootingStart = 1;
    d.pixelShift().numberOfPixelShiftShoots = 16;
    app.totalImageShouldTransfer = 16;
    app.numberofImagesTransfered = 4;
    pane->updateInfoLabel();
    settle();
    EXPECT_EQ(view->infoText(), "    12/16");
}

// The information pass is a building task that posts the status task and
// the label task: work the main queue holds between them runs in between,
// and the label task reads the camera again. The values line is the one
// built, with the gap after it only when the label task finds a camera; the
// count, the label's showing and the status page follow what the camera is
// when their task runs.
TEST_F(ShutterPaneControllerTest, TheInformationPassWritesTheLabelsFromTheCameraAsItIsThen)
{
    settle();
    const std::string built = "M    1/250        F5.6     ISO 100   ";
    const std::string values = built + "    ";
    const std::string placeholders = std::string(9, ' ') + "--           F --     ISO: --       ";
    const auto cam = [](std::int64_t remaining) {
        auto d = idleCamera("Cam Z");
        d->image().noOfRemainCountInMedia = remaining;
        return d;
    };
    const std::string slot = "\xEF\xBF\xBC";
    const struct {
        const char* name;
        bool cameraAtBuild;
        std::function<void(utilities::AppState&)> between;
        std::string info;      // the information line
        bool remainingShown;
        std::string remaining; // the count label's text
        StatusPage page;
        std::string icon;
    } cases[] = {
        {"the count changes", true, [](auto& a) {
             a.connectedDeviceDetails->image().noOfRemainCountInMedia = 1999;
             a.connectedDeviceDetails->exposure().exposureSettingsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"A"});
         }, values, true, "    " + slot + " [1.9k]", StatusPage::Transfer, "LV_Still_Info_Count_I"},
        {"the camera goes", true, [](auto& a) { a.connectedDeviceDetails.reset(); }, built, false, "", StatusPage::Transfer, ""},
        {"a single shot ends", true, [](auto& a) { a.connectedDeviceDetails->release().isSingleShootStart = 0; }, values,
            true, "    " + slot + " [12]", StatusPage::Normal, "LV_Still_Info_Count_I"},
        // The icon is the one the building task chose.
        {"a camera comes", false, [&cam](auto& a) { a.connectedDeviceDetails = cam(7); },
            placeholders + "    ", true, "    " + slot + " [7]", StatusPage::Error, "LV_Still_Info_Count_0"},
        {"no camera", false, [](auto&) {}, placeholders, false, "    [--]", StatusPage::Error, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.connectedDeviceDetails = c.cameraAtBuild ? cam(12) : nullptr;
        if (c.cameraAtBuild)
            app.connectedDeviceDetails->release().isSingleShootStart = 1;
        view->setInfoText("stale");
        view->loadStatusPage(StatusPage::Transfer);
        pane->updateInfoLabel();
        // Behind the building task: ahead of the tasks it posts.
        platform::RunLoop::main().post([&] { c.between(app); });
        settle();
        EXPECT_EQ(view->infoText(), c.info);
        EXPECT_EQ(view->remainingShown(), c.remainingShown);
        if (c.remainingShown || !c.cameraAtBuild) {
            EXPECT_EQ(view->remainingText(), c.remaining);
            EXPECT_EQ(view->remainingIcon(), c.icon);
        }
        EXPECT_EQ(view->statusPage(), c.page);
    }
}

// The pane going with its window leaves the next session two shots a second
// apart with the timer off (the bulb time stays), and the date rule stamped
// with the moment it went.
TEST_F(ShutterPaneControllerTest, GoingResetsTheIntervalAndStampsTheDateRule)
{
    app.restoreSetting = settings::RestoreModal {};
    auto& r = *app.restoreSetting;
    using R = settings::RestoreModal;
    // In their order: shots, hours, minutes, seconds, until cancelled, focusing, timer on.
    const std::vector<std::int64_t R::*> interval {&R::intervalNoOfShoot, &R::intervalHours, &R::intervalMinute,
        &R::intervalSecond, &R::isIntervalUntilCancel, &R::isIntervalPerformFocus, &R::isIntervalOnOFF};
    for (auto field : interval)
        r.*field = 9;
    r.bulbMinute = 4;
    r.bulbSecond = 7;
    app.OptionObj = settings::OptionsModal::defaults();
    app.OptionObj->Transfer.name_convention->Date->lastDate = 10.0;
    const auto went = std::chrono::system_clock::from_time_t(978307200 + 86400 * 3);
    app.clock = [went] { return went; };
    pane->viewWillDisappear();
    std::vector<std::int64_t> values;
    for (auto field : interval)
        values.push_back(r.*field);
    EXPECT_EQ(values, std::vector<std::int64_t>({2, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(r.bulbMinute, 4);
    EXPECT_EQ(r.bulbSecond, 7);
    EXPECT_EQ(app.OptionObj->Transfer.name_convention->Date->lastDate, 86400.0 * 3);
    // Without a restore record or a date rule there is nothing to reset or stamp.
    app.restoreSetting.reset();
    app.OptionObj->Transfer.name_convention->Date.reset();
    pane->viewWillDisappear();
    EXPECT_FALSE(app.restoreSetting);
    EXPECT_FALSE(app.OptionObj->Transfer.name_convention->Date);
}

// A timed shooting swaps the shooting buttons for its pause and stop, and the
// main window is asked for the icons of what runs (bulb leaves them alone).
TEST_F(ShutterPaneControllerTest, TimedShootingSwapsTheButtonsAndAsksForItsIcons)
{
    std::vector<std::string> icons;
    std::vector<platform::NotificationCenter::ObserverId> ids;
    for (const char* name : {"iconIntervalNotif", "iconConnectionNotif"})
        ids.push_back(center().addObserver(name, nullptr, [&icons, name](const auto&) { icons.push_back(name); }));
    auto shown = [this](const char* name) { return view->findChild<QWidget*>(name)->isVisibleTo(view.get()); };
    auto& d = *app.connectedDeviceDetails;
    struct Case {
        const char* name;
        std::function<void()> set;
        bool progress;
        std::vector<std::string> icons;
    };
    const Case cases[] = {
        // Alone, the interval timer keeps the shooting buttons in view.
        {"interval", [&] { d.interval().isIntervalShootingStart = 1; }, false, {"iconIntervalNotif"}},
        {"idle", [&] { d.interval().isIntervalShootingStart = 0; }, false, {"iconConnectionNotif"}},
        {"bulb", [&] { d.release().isBlubShootStart = 1; }, true, {}},
        {"self-timer", [&] { d.release().isBlubShootStart = 0; d.release().isSelfTimeShootStart = 1; }, true,
            {"iconIntervalNotif"}},
        {"idle again", [&] { d.release().isSelfTimeShootStart = 0; }, false, {"iconConnectionNotif"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        icons.clear();
        c.set();
        pane->checkIntervalTimeShooting();
        settle();
        EXPECT_EQ(shown("pauseButton"), c.progress);
        EXPECT_EQ(shown("stopButton"), c.progress);
        EXPECT_EQ(shown("shootButton"), !c.progress);
        if (c.progress) {
            EXPECT_FALSE(shown("movieButton")); // in photo mode it is hidden anyway
        }
        EXPECT_EQ(shown("aFShootButton"), !c.progress);
        EXPECT_EQ(icons, c.icons);
    }
    for (auto id : ids)
        center().removeObserver(id);
}

// Loading the pane shows the timed-shooting status as the flags have it,
// the icons with it.
TEST_F(ShutterPaneControllerTest, ThePaneShowsTheTimedDisplayAtLoad)
{
    IconsPosted posted;
    auto& icons = posted.names;
    struct Case {
        const char* name;
        std::shared_ptr<DeviceDetails> camera;
        std::vector<std::string> icons;
    };
    auto interval = idleCamera("Cam I");
    interval->interval().isIntervalShootingStart = 1;
    const Case cases[] = {
        {"no camera", nullptr, {"iconConnectionNotif"}},
        {"idle camera", idleCamera("Cam Z"), {"iconConnectionNotif"}},
        {"interval timer running", interval, {"iconIntervalNotif"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane.reset();
        settle();
        app.connectedDeviceDetails = c.camera;
        icons.clear();
        pane = std::make_unique<ShutterPaneController>(app, paneLink, nullptr, *view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
        settle();
        EXPECT_EQ(icons, c.icons);
    }
    EXPECT_EQ(view->specialTitle(), view->localized("IDS_INTERVAL_TIMER_SHOOTING_TITLE"));
}

// The display's two tasks are chosen by the flags at the call; a flag that
// changes before they run changes only what the chosen task shows.
TEST_F(ShutterPaneControllerTest, TheTimedDisplaysTasksAreChosenAtTheCall)
{
    IconsPosted posted;
    auto& icons = posted.names;
    auto& d = *app.connectedDeviceDetails;
    const auto clear = [&] {
        d.interval().isIntervalShootingStart = 0;
        d.release().isSelfTimeShootStart = 0;
        d.release().isBlubShootStart = 0;
        d.specialShooting().isFocusShiftShootingStart = 0;
        d.specialShooting().specialShootingModeCurrentIndex = 0;
    };
    struct Case {
        const char* name;
        std::function<void()> atCall, beforeRun;
        bool progress;
        std::vector<std::string> icons;
        std::string special;
    };
    const Case cases[] = {
        // Idle at the call: the buttons and the connection icons, the empty title.
        {"idle, then a self-timer", [] {}, [&] { d.release().isSelfTimeShootStart = 1; }, false,
            {"iconConnectionNotif"}, ""},
        {"idle, then the interval timer", [] {}, [&] { d.interval().isIntervalShootingStart = 1; }, false,
            {"iconConnectionNotif"}, ""},
        // A self-timer at the call: its strip, even with the flag down by the run.
        {"self-timer, then none", [&] { d.release().isSelfTimeShootStart = 1; }, [&] { clear(); }, true,
            {"iconIntervalNotif"}, ""},
        // Now a bulb: the strip and no icons; its interval-title task reads the flag again.
        {"self-timer and interval, then a bulb",
            [&] {
                d.release().isSelfTimeShootStart = 1;
                d.interval().isIntervalShootingStart = 1;
            },
            [&] {
                clear();
                d.release().isBlubShootStart = 1;
            },
            true, {}, ""},
        // The focus-shift mode: the icons only, then the focus-shift title as the flag stands.
        {"focus-shift mode, then its shooting", [&] { d.specialShooting().specialShootingModeCurrentIndex = 2; },
            [&] { d.specialShooting().isFocusShiftShootingStart = 1; }, false, {"iconIntervalNotif"},
            "IDS_FOCUS_SHIFT_SHOOTING_TITLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        view->showShootingButtons();
        settle();
        icons.clear();
        c.atCall();
        pane->checkIntervalTimeShooting();
        c.beforeRun();
        settle();
        EXPECT_EQ(view->progressShown(), c.progress);
        EXPECT_EQ(icons, c.icons);
        EXPECT_EQ(view->specialTitle(), c.special.empty() ? std::string() : view->localized(c.special));
    }
    clear();
}

// A stop brings the shooting buttons back whatever the flags leave: also in
// the camera's focus-shift mode, where the flags alone decide neither strip.
TEST_F(ShutterPaneControllerTest, AStopShowsTheShootingButtonsAgain)
{
    auto shown = [this](const char* name) { return view->findChild<QWidget*>(name)->isVisibleTo(view.get()); };
    auto& d = *app.connectedDeviceDetails;
    struct Case {
        const char* name;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"self-timer", [&] { d.release().isSelfTimeShootStart = 1; }},
        {"bulb", [&] { d.release().isBlubShootStart = 1; }},
        {"self-timer with focus shift running", [&] {
             d.release().isSelfTimeShootStart = 1;
             d.specialShooting().isFocusShiftShootingStart = 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.specialShooting().specialShootingModeCurrentIndex = 2;
        c.set();
        pane->checkIntervalTimeShooting();
        settle();
        ASSERT_TRUE(shown("stopButton"));
        auto* stop = view->findChild<QWidget*>("stopButton");
        const QPointF at(stop->width() / 2.0, stop->height() / 2.0);
        int recInfo = 0;
        const auto counting
            = center().addObserver("LiveViewRecInfoUINotif", nullptr, [&](const auto&) { ++recInfo; });
        auto* pause = view->findChild<QWidget*>("pauseButton");
        const bool pauseEnabled = pause->isEnabled();
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(stop, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(stop, &release);
        // Until the cancel returns only the stop button is out of use.
        EXPECT_FALSE(stop->isEnabled());
        EXPECT_EQ(pause->isEnabled(), pauseEnabled);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((d.release().isSelfTimeShootStart != 0 || d.release().isBlubShootStart != 0)
            && std::chrono::steady_clock::now() < deadline)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
        settle();
        center().removeObserver(counting);
        // The buttons come back without an information pass of their own:
        // only the stop's and the timer-shooting refresh's tell the live view.
        EXPECT_EQ(recInfo, 2);
        EXPECT_EQ(d.release().isSelfTimeShootStart, 0);
        EXPECT_EQ(d.release().isBlubShootStart, 0);
        EXPECT_TRUE(shown("shootButton"));
        EXPECT_TRUE(shown("aFShootButton"));
        EXPECT_FALSE(shown("stopButton"));
        EXPECT_FALSE(shown("pauseButton"));
        EXPECT_FALSE(view->progressShown());
        // Later refreshes keep them.
        view->refresh();
        EXPECT_TRUE(shown("shootButton"));
        EXPECT_FALSE(shown("stopButton"));
        d.specialShooting().isFocusShiftShootingStart = 0;
    }
}

// A movie press's start or stop runs once an earlier press's has ended: it
// reads the application's model again then, and a camera gone meanwhile gets
// no count, no start or stop and no alert.
TEST_F(ShutterPaneControllerTest, AMovieRunAfterTheCameraHasGoneAsksNothing)
{
    struct Recorder final : camera::ShutterCamera {
        bool movieMode() const override { return true; }
        void setMovieMode(bool) override { }
        bool checkCameraMode() override { return true; }
        bool startShooting(const bridge::ShootingInfo&, bool) override { return false; }
        bool cancelShooting(bool) override { return true; }
        std::int32_t StartRecording() override { return ++starts, answer; }
        bool StopRecording() override { return ++stops, true; }
        std::int32_t getRemaingShootCount() override { return 0; }
        void usageCount(std::int32_t event, const std::string&) override
        {
            if (event == MovieRecording::kUsage)
                ++counts;
        }
        std::optional<std::string> transferLocation() const override { return std::nullopt; }
        void setTransferLocation(const std::string&) override { }
        std::int32_t getUnsignedIntCapability(std::int32_t number) override { return selector.getUnsignedIntCapability(number); }
        std::int32_t liveViewSelector() override
        {
            std::vector<std::string> labels;
            return selector.getEnumCapability(bridge::setting::LiveViewSelector, &labels);
        }
        settingpanetest::FakeCamera selector;
        std::int32_t answer = 0;
        std::atomic<int> starts {0}, stops {0}, counts {0};
    };
    struct Case {
        const char* name;
        int recording;
        bool gone;
        int starts, stops;
    };
    const Case cases[] = {
        {"start, camera still there", 0, false, 1, 0},
        {"start, camera gone", 0, true, 0, 0},
        {"stop, camera gone", 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        recorder.answer = c.gone ? -1 : 0; // a module with no camera refuses
        recorder.selector.values[bridge::setting::LiveViewSelector] = 1; // movie
        app.connectedDeviceDetails = idleCamera("Cam Z");
        app.connectedDeviceDetails->movie().isMovieRecordingStart = c.recording;
        host.alerts.clear();
        pane = std::make_unique<ShutterPaneController>(app, paneLink, &recorder, *view, host,
            solvane::panes::DetachedWindowContext {.host = detachedHost});
        const auto run = pane->movieRecording().prepare();
        // An earlier press's start still runs: this one waits behind it.
        std::unique_lock earlier(run.order->running);
        std::atomic<bool> ran {false};
        std::thread task([&] {
            pane->movieRecording().run(run);
            ran = true;
        });
        if (c.gone)
            app.connectedDeviceDetails.reset();
        earlier.unlock();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!ran && std::chrono::steady_clock::now() < deadline)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
        task.join();
        settle();
        EXPECT_EQ(recorder.starts, c.starts);
        EXPECT_EQ(recorder.stops, c.stops);
        EXPECT_EQ(recorder.counts, c.starts);
        EXPECT_TRUE(host.alerts.empty());
        pane.reset(); // before its camera goes
    }
}

// The pane's own detached window closing re-decides the buttons; another
// window closing leaves them as they were.
TEST_F(ShutterPaneControllerTest, OwnDetachedWindowClosingRedecidesTheButtons)
{
    ASSERT_TRUE(view->releaseEnabled());
    pane->addPopWindow(std::make_unique<QWidget>(), DialogKind::Other, {0, 600}, false);
    ASSERT_TRUE(pane->popWindow() && pane->popWindow()->isVisible());
    app.connectedDeviceDetails.reset(); // the camera goes unseen by the pane

    QWidget other;
    other.show();
    other.close();
    settle();
    EXPECT_TRUE(view->releaseEnabled());

    pane->popWindow()->close();
    settle();
    EXPECT_FALSE(view->releaseEnabled());
}

// The menu's movie command presses the movie button also in photo mode, where
// the press shows the mode hint; the movie hot key acts only in movie mode.
TEST_F(ShutterPaneControllerTest, MovieCommandPressesTheMovieButtonInPhotoMode)
{
    pane->startMovieShortcutAction();
    settle();
    EXPECT_EQ(popUpsClosed, 0);
    center().post("MoviewshortcutKeyActionNotif");
    EXPECT_EQ(popUpsClosed, 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (view->infoText() != MovieRecording::kModeHint && std::chrono::steady_clock::now() < deadline)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
    EXPECT_EQ(view->infoText(), MovieRecording::kModeHint);
    EXPECT_EQ(host.beeps, 0);
}

// The pane's stop, pause and photo/movie buttons and its three shortcut
// entries drop the grid's press mark, so the grid does not take the keyboard
// focus back; a modal window up does not keep the mark either.
TEST_F(ShutterPaneControllerTest, OwnButtonsAndShortcutsDropTheGridsPressMark)
{
    const std::pair<const char*, std::function<void()>> entries[] = {
        {"stop", [this] { view->onStop(); }},
        {"pause", [this] { view->onPause(); }},
        {"photo tab", [this] { view->onSelectMode(0); }},
        {"release shortcut", [] { center().post("photoShortcutKeyActionNotif"); }},
        {"AF shortcut", [] { center().post("AFShortcutKeyActionNotif"); }},
        {"movie shortcut", [] { center().post("MoviewshortcutKeyActionNotif"); }},
    };
    for (bool modal : {false, true})
        for (const auto& [name, press] : entries) {
            SCOPED_TRACE(std::string(name) + (modal ? ", modal window up" : ""));
            host.modal = modal;
            host.buttonsClicked = true;
            ASSERT_TRUE(press);
            press();
            settle();
            EXPECT_FALSE(host.buttonsClicked);
        }
}

// Through the pane's own camera work, a photo or movie switch writes the
// camera's answer once, on standard output, and nothing more of it. One the
// camera refuses closes the setting dialog and nothing else: no pane pass at
// the press (which would stop the movie timer and tell the live-view
// screen), no refresh of the panes.
TEST_F(ShutterPaneControllerTest, TheModeSwitchAnswerIsWrittenOnce)
{
    bridge::AppController controller;
    paneLink.bridge = [&] { return &controller; };
    ProgramRoads roads(&controller, app);
    paneLink.roads = &roads.door();
    pane = std::make_unique<ShutterPaneController>(app, paneLink, &controller, *view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
    settle();
    std::vector<std::string> posts;
    std::vector<platform::NotificationCenter::ObserverId> ids;
    for (const char* name : {"ShootingPopUp", "UpdateUINotif", "timerShootingNotif", "LiveViewRecInfoUINotif",
             "iconConnectionNotif", "iconIntervalNotif"})
        ids.push_back(center().addObserver(name, nullptr, [&posts, name](const auto&) { posts.push_back(name); }));
    for (int index : {1, 0}) {
        SCOPED_TRACE(index);
        posts.clear();
        CapturedLog log;
        view->onSelectMode(index);
        settle();
        // No camera takes the selector here: the answer is false. (The bridge's
        // own lines about the missing camera are its business.)
        CapturedLog::Lines answers;
        std::copy_if(log.lines.begin(), log.lines.end(), std::back_inserter(answers),
            [](const auto& line) { return line.second == "false" || line.second == "true"; });
        EXPECT_EQ(answers, (CapturedLog::Lines {{solvane::applog::Level::output, "false"}}));
        EXPECT_EQ(posts, std::vector<std::string> {"ShootingPopUp"});
    }
    EXPECT_TRUE(host.refreshed.empty());
    for (auto id : ids)
        center().removeObserver(id);
    paneLink.roads = nullptr;
}

// Without a transfer location the release and movie presses measure no
// folder: however long the Pictures folder is, the press goes on to the
// destination check, which falls back to it, and to the space check.
TEST_F(ShutterPaneControllerTest, WithoutATransferLocationNoFolderLengthIsMeasured)
{
    app.picturesFolder = "/" + std::string(1000, 'p');
    app.restoreSetting.emplace();
    app.restoreSetting->isVideoSettingVideoDataPCtransfer = true;
    const std::pair<const char*, std::function<void()>> presses[] = {
        {"release", [this] { view->onRelease(); }},
        {"movie", [this] { view->onMovie(); }},
    };
    for (const auto& [name, press] : presses) {
        SCOPED_TRACE(name);
        warnings.clear();
        press();
        settle();
        EXPECT_FALSE(warned("IDS_WARNING_FILE_FOLDER_PATH_TOO_LONG"));
        EXPECT_TRUE(warned("IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_PC"));
    }
}

// The next file's name is made only for the length test: with date naming
// it prints the date, which no check that ends before that test does.
TEST_F(ShutterPaneControllerTest, TheDestinationCheckNamesTheNextFileOnlyForTheLengthTest)
{
    app.OptionObj = settings::OptionsModal::defaults();
    app.OptionObj->Transfer.name_convention->type = 1;
    std::ostringstream console;
    app.console = &console;
    const struct {
        const char* name;
        bool camera;
        std::int32_t saveMedia;
        bool ok;
    } cases[] = {
        {"no camera", false, 1, true},
        {"card only", true, 0, true},
        {"no folder", true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.connectedDeviceDetails = c.camera ? idleCamera("Cam Z") : nullptr;
        if (c.camera)
            app.connectedDeviceDetails->image().saveMediaCurrentIndex = c.saveMedia;
        EXPECT_EQ(pane->transferDestinationOK(), c.ok);
        EXPECT_EQ(console.str(), "");
    }
    app.console = &solvane::applog::output();
}

// Received files the naming service could not name: nothing of them is kept
// as the last file or handed on, and a notification without a name counts by
// the RAW+JPEG mark the last name left (here a pair's JPEG half: not counted).
TEST_F(ShutterPaneControllerTest, AFileTheNamingFailedForIsNotHandedOn)
{
    const auto folder = std::filesystem::temp_directory_path() / ("naming-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    app.picturesFolder = folder.string();
    app.connectedDeviceDetails->image().fileTypeArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"RAW + JPEG Fine"});
    for (const char* name : {"C0000001.JPG", "D0000002.JPG"})
        std::ofstream(folder / name) << "image";
    // No camera facade: the save folder reads as unusable, so the service
    // looks for the file by its bare name outside it and fails.
    center().post("kHvTROVEvent_ImageSaved", nullptr, {{bridge::kDataKey, std::string("D0000002.JPG")}});
    settle();
    EXPECT_TRUE(host.handedOff().empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "D0000002.JPG"));
    EXPECT_EQ(app.numberofImagesTransfered, 1); // a file that is no pair's half counts

    app.numberofImagesTransfered = 0;
    center().post("kHvTROVEvent_ImageSaved", nullptr, {{bridge::kDataKey, std::string("C0000001.JPG")}});
    center().post("kHvTROVEvent_ImageSaved");
    settle();
    EXPECT_TRUE(host.handedOff().empty());
    EXPECT_EQ(app.numberofImagesTransfered, 0);
    std::filesystem::remove_all(folder);
}

// A received file moved to another folder never replaces a file of its name
// there: both pictures stay, the moved one where it was.
TEST_F(ShutterPaneControllerTest, AReceivedFileMovedToAnotherFolderReplacesNothing)
{
    const auto root = std::filesystem::temp_directory_path() / ("solvane-move-" + std::to_string(::getpid()));
    const auto from = root / "from", to = root / "to";
    std::filesystem::create_directories(from);
    std::filesystem::create_directories(to);
    const auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::ofstream(from / "Img001.jpg") << "new";
    std::ofstream(to / "Img001.jpg") << "kept";
    pane->moveReceivedFile(from.string(), to.string(), "Img001.jpg");
    EXPECT_EQ(read(to / "Img001.jpg"), "kept");
    EXPECT_EQ(read(from / "Img001.jpg"), "new");
    // With nothing in the way it moves.
    std::ofstream(from / "Img002.jpg") << "moved";
    pane->moveReceivedFile(from.string(), to.string(), "Img002.jpg");
    EXPECT_EQ(read(to / "Img002.jpg"), "moved");
    EXPECT_FALSE(std::filesystem::exists(from / "Img002.jpg"));
    std::filesystem::remove_all(root);
}

// The pane's full refresh runs its own steps: the information line waits
// for the main queue (the battery icon: below).
TEST_F(ShutterPaneControllerTest, TheFullRefreshKeepsToItsSteps)
{
    settle();
    const std::string withCamera = view->infoText();
    app.connectedDeviceDetails = nullptr;
    center().post("UpdateUINotif");
    EXPECT_EQ(view->infoText(), withCamera) << "not before the main queue's turn";
    settle();
    EXPECT_NE(view->infoText(), withCamera);
}

// Every full refresh runs the menu's state rule once, however it is called:
// by "UpdateUINotif", by the battery handler without a camera, or directly.
TEST_F(ShutterPaneControllerTest, TheFullRefreshRunsTheMenusStateRule)
{
    const struct {
        const char* name;
        std::function<void()> call;
    } roads[] = {
        {"UpdateUINotif", [] { center().post("UpdateUINotif"); }},
        {"direct", [this] { pane->updateUI(); }},
        {"camera gone", [this] {
             app.connectedDeviceDetails.reset();
             center().post("DisConnectDeviceNotif");
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.name);
        host.menuRuleRuns = 0;
        r.call();
        EXPECT_EQ(host.menuRuleRuns, 1);
        settle();
    }
}

// A camera that goes during a self-timer shooting leaves no pause or stop
// strip behind: the refresh without a camera shows the shooting buttons.
TEST_F(ShutterPaneControllerTest, ACameraGoneDuringATimedShootingLeavesNoStrip)
{
    settle();
    auto shown = [this](const char* name) { return view->findChild<QWidget*>(name)->isVisibleTo(view.get()); };
    app.connectedDeviceDetails->release().isSelfTimeShootStart = 1;
    pane->checkIntervalTimeShooting();
    settle();
    ASSERT_TRUE(shown("stopButton"));
    app.connectedDeviceDetails = nullptr;
    center().post("UpdateUINotif");
    settle();
    EXPECT_FALSE(view->progressShown());
    EXPECT_FALSE(shown("stopButton"));
    EXPECT_FALSE(shown("pauseButton"));
    EXPECT_TRUE(shown("shootButton"));
}

// An accepted AF click changes the choice and the button's look only: the
// status bar keeps its page and the movie timer is left alone.
TEST_F(ShutterPaneControllerTest, AnAFClickLeavesTheStatusBarAndTheMovieTimer)
{
    settle();
    int recInfo = 0;
    const auto id = center().addObserver("LiveViewRecInfoUINotif", nullptr, [&](const auto&) { ++recInfo; });
    view->loadStatusPage(StatusPage::Error);
    center().post("mainAFButtonActionNotif");
    settle();
    EXPECT_EQ(app.connectedDeviceDetails->focus().iSAutoFoucsEnabled, 1);
    EXPECT_TRUE(view->afOn());
    EXPECT_TRUE(host.afMenuChecked);
    EXPECT_EQ(view->statusPage(), StatusPage::Error);
    EXPECT_EQ(recInfo, 0);
    center().removeObserver(id);
}

// The battery icon and the timed-shooting display are set by tasks of the
// main queue, and the special-shooting title is a task of its own after the
// one that asks for the icons.
// The controls pass runs on the main queue's turn, as the task chosen by
// whether a camera was connected at the call.
TEST_F(ShutterPaneControllerTest, TheControlsAreSetOnTheQueuesTurnByTheTaskChosenAtTheCall)
{
    auto* af = view->findChild<QWidget*>("aFShootButton");
    auto* release = view->findChild<QWidget*>("shootButton");
    auto* movie = view->findChild<QWidget*>("movieButton");
    const auto camera = app.connectedDeviceDetails;
    // Until the tasks queued so far have run (not what they queue in turn).
    const auto turn = [] {
        bool reached = false;
        platform::RunLoop::main().post([&reached] { reached = true; });
        while (!reached)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(5));
    };
    ASSERT_TRUE(release->isEnabled());
    ASSERT_TRUE(af->isEnabled());
    camera->interval().isIntervalShootingStart = 1;
    pane->disableAllControls();
    EXPECT_TRUE(release->isEnabled()) << "not before the main queue's turn";
    settle();
    EXPECT_FALSE(release->isEnabled());
    EXPECT_FALSE(af->isEnabled());
    camera->interval().isIntervalShootingStart = 0;

    // Asked for without a camera: all three are disabled, though one is back when the task runs.
    app.connectedDeviceDetails.reset();
    pane->disableAllControls();
    app.connectedDeviceDetails = camera;
    turn();
    EXPECT_FALSE(af->isEnabled());
    EXPECT_FALSE(release->isEnabled());
    EXPECT_FALSE(movie->isEnabled());

    // Asked for with a camera gone by the run: release and movie usable, the AF button as it was.
    pane->disableAllControls();
    app.connectedDeviceDetails.reset();
    turn();
    EXPECT_FALSE(af->isEnabled());
    EXPECT_TRUE(release->isEnabled());
    EXPECT_TRUE(movie->isEnabled());
    settle();
    app.connectedDeviceDetails = camera;
}

// A level outside the table gets the empty icon from one more task: work
// queued behind the report's first task still sees the icon before it.
TEST_F(ShutterPaneControllerTest, ALevelOutsideTheTableGetsTheEmptyIconOneTaskLater)
{
    const struct {
        std::int32_t level;
        std::string atFirstTask; // what queued work behind the report's task sees
    } cases[] = {{101, "icon_Battery_4"}, {-2, "icon_Battery_4"}, {-1, "icon_Battery_5"}, {100, "icon_Battery_5"},
        {0, "icon_Battery_1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        app.connectedDeviceDetails->release().batteryLevelValue = 80;
        center().post("batteryStatusNotif");
        settle();
        ASSERT_EQ(view->batteryImage(), "icon_Battery_4");
        app.connectedDeviceDetails->release().batteryLevelValue = c.level;
        std::optional<std::string> seen;
        center().post("batteryStatusNotif");
        platform::RunLoop::main().post([&] { seen = view->batteryImage(); });
        settle();
        ASSERT_TRUE(seen);
        EXPECT_EQ(*seen, c.atFirstTask);
        EXPECT_EQ(view->batteryImage(), batteryLook(app.connectedDeviceDetails.get()).image);
    }
}

TEST_F(ShutterPaneControllerTest, TheBatteryAndTheTimedDisplayAreQueued)
{
    settle();
    // The battery report sets its icon on the queue's turn; the full refresh leaves it.
    const struct {
        const char* report;
        std::int32_t level;
        bool setsIcon;
    } reports[] = {{"UpdateUINotif", 5, false}, {"batteryStatusNotif", 30, true}};
    for (const auto& r : reports) {
        const std::string icon = view->batteryImage();
        app.connectedDeviceDetails->release().batteryLevelValue = r.level;
        ASSERT_NE(batteryLook(app.connectedDeviceDetails.get()).image, icon) << r.report;
        center().post(r.report);
        EXPECT_EQ(view->batteryImage(), icon) << r.report << ": not before the main queue's turn";
        settle();
        EXPECT_EQ(view->batteryImage(), r.setsIcon ? batteryLook(app.connectedDeviceDetails.get()).image : icon)
            << r.report;
    }

    app.connectedDeviceDetails->specialShooting().specialShootingModeCurrentIndex = 2;
    app.connectedDeviceDetails->specialShooting().isFocusShiftShootingStart = 1;
    ASSERT_EQ(view->specialTitle(), "");
    std::optional<std::string> titleAtIcons;
    const auto id = center().addObserver("iconIntervalNotif", nullptr, [&](const auto&) {
        if (!titleAtIcons)
            titleAtIcons = view->specialTitle();
    });
    center().post("UpdateUINotif");
    settle();
    center().removeObserver(id);
    ASSERT_TRUE(titleAtIcons);
    EXPECT_EQ(*titleAtIcons, "") << "the title's task comes after the icons' one";
    EXPECT_NE(view->specialTitle(), "");
}
