// The connection settings pane over the fake module: its looks with and
// without a camera, a camera the module lost, the disconnect button with a
// locked camera whose unlock fails, the save destination after connection,
// and the dialog rows that open nothing yet.
#include "../common/DetachedWindowHostDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/panes/connection/ConnectionSettingsPaneViewController.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "app/controls/NSButton_Hover.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/lang/QM5String.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Alert.h"

#include <QFileDialog>
#include <QTest>

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/FakeAppDelegate.h"
#include "../../shared/CameraLinkDouble.h"
#include "../../shared/ProgramRoads.h"
#include "../settingpane/FakeSettingCamera.h"
#include "../../shared/FakeCameraRoad.h"
#include "../chooser/FakeCameraWorld.h"
#include "../../shared/CapturedLog.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::connection;
using namespace std::chrono_literals;

namespace {

// The pane's host: it keeps the title and the modal mark, counts the rest, and
// forgets a lost camera in the world. Dialogs are built once the test says so.
struct PaneHostDouble : ConnectionPaneHost {
    explicit PaneHostDouble(FakeCameraWorld& world) : world(world) { }
    // As the delegate does: the camera forgotten, the windows told to refresh.
    void disconnectCurrentDevice() override
    {
        ++forgotten;
        world.app.connectedDeviceDetails.reset();
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    }
    void closeLiveViewWindow() override { ++liveViewCloses; }
    bool modalWindowOpen() override { return modal; }
    void setModalWindowOpen(bool open) override { modal = open; }
    // The application delegate's mark, as the test installed it.
    void setShootingButtonsClicked(bool clicked) override
    {
        if (hasAppDelegate())
            appDelegate().setShootingButtonsClicked(clicked);
    }
    void reapplyMovieFolder() override { ++movieFolders; }
    void setWindowTitle(const std::string& t) override
    {
        title = t;
        ++titles;
    }
    void saveRestoreJsonFile() override { ++saves; }
    // A plain widget named for its layout.
    std::unique_ptr<QWidget> makeDialog(PaneDialog, const std::string& layout) override
    {
        if (!buildDialogs)
            return nullptr;
        auto w = std::make_unique<QWidget>();
        w->setObjectName(QString::fromStdString(layout));
        w->resize(200, 100);
        return w;
    }

    FakeCameraWorld& world;
    std::string title = "unset";
    int forgotten = 0, liveViewCloses = 0, movieFolders = 0, saves = 0, titles = 0;
    bool modal = false, buildDialogs = false;
};

class ConnectionPane : public QtAppSuite {
protected:
    void SetUp() override
    {
        world.listCameras(2);
        // The camera's road, as in the program; a test may give its own.
        paneLink.roads = &roads.door();
        world.app.picturesFolder = "/home/someone/Pictures";
        world.app.restoreSetting.emplace();
        detachedHost.main = &mainWindow;
        observer = platform::NotificationCenter::defaultCenter().addObserver(
            "DisConnectDeviceNotif", nullptr, [this](const platform::Notification&) { ++disconnectNotices; });
    }
    void TearDown() override { platform::NotificationCenter::defaultCenter().removeObserver(observer); }
    std::unique_ptr<ConnectionSettingsPaneViewController> makePane(bool big = false)
    {
        appDelegateDouble.view150 = big;
        auto pane = std::make_unique<ConnectionSettingsPaneViewController>(big, links, context, &mainWindow);
        // At the width it is drawn at in the window, which a small test screen would cut short.
        pane->resize(pane->sizeHint());
        return pane;
    }
    void connectFirst()
    {
        auto camera = world.controller->devices().at(0);
        // Connected, so that the camera's capability list is known.
        EXPECT_TRUE(world.controller->connectDevice(camera->ID).connected);
        camera->edit().Name = std::make_shared<std::string>("Y 20");
        world.app.connectedDeviceDetails = camera;
    }
    // A pane over the first camera connected with its road, the saved
    // destination 1 carried over to it.
    auto connectOnRoad(FakeCameraRoad& road)
    {
        world.controller->setRoad(&road);
        paneLink.roads = &road;
        auto pane = makePane();
        connectFirst();
        world.app.restoreSetting->saveDestinationSetting = 1;
        platform::NotificationCenter::defaultCenter().post("deviceConnectionNotif");
        return pane;
    }
    // The main loop turned until `done`, at most five seconds.
    static bool pump(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (!done() && std::chrono::steady_clock::now() < end)
            platform::RunLoop::main().runOnce(20ms);
        return done();
    }

    FakeAppDelegate appDelegateDouble;
    FakeCameraWorld world;
    PaneHostDouble host {world};
    ProgramRoads roads {world.controller.get(), world.app};
    BridgeLinkDouble paneLink {[this] { return world.controller.get(); }};
    ConnectionPaneLinks links {.chooser = world.host, .host = host, .camera = paneLink};
    panes::DetachedWindowFlags flags;
    DetachedWindowHostDouble detachedHost;
    panes::DetachedWindowContext context {.host = detachedHost, .flags = &flags};
    QWidget mainWindow;
    std::string& title = host.title;
    int& forgotten = host.forgotten;
    int disconnectNotices = 0;
    platform::NotificationCenter::ObserverId observer {};
};

TEST_F(ConnectionPane, FollowsTheCameraAndTheModulesLossOfIt)
{
    auto pane = makePane();
    EXPECT_EQ(pane->deviceText(), "--");
    EXPECT_EQ(pane->destinationText(), "--");
    EXPECT_EQ(title, "");
    EXPECT_FALSE(pane->button(PaneButton::disconnect).isEnabled());
    EXPECT_TRUE(pane->button(PaneButton::device).isEnabled());
    EXPECT_EQ(pane->pathText(), "/home/someone/Pictures");

    connectFirst();
    world.app.connectedDeviceDetails->edit().image().saveMediaCurrentIndex = 1;
    platform::NotificationCenter::defaultCenter().post("UpdateUINotif");
    EXPECT_EQ(pane->deviceText(), "Y 20");
    EXPECT_EQ(pane->destinationText(), "IDS_PCSELECTIONVC_PC");
    EXPECT_EQ(title, "Y 20");
    EXPECT_TRUE(pane->button(PaneButton::disconnect).isEnabled());

    // Any other report only lists the cameras again.
    platform::NotificationCenter::defaultCenter().post("kHvTROVEvent_DeviceInfoChanged", nullptr, {{"data", std::uint64_t(1)}});
    for (int i = 0; i < 10; ++i)
        platform::RunLoop::main().runOnce(20ms);
    EXPECT_EQ(forgotten, 0);
    // The module could no longer find the camera, while another one is still
    // listed: the application forgets it, and the refresh it asks for is the
    // pane's only one; the live-view window is the application's matter.
    host.titles = 0;
    platform::NotificationCenter::defaultCenter().post("kHvTROVEvent_DeviceInfoChanged", nullptr, {{"data", std::uint64_t(3)}});
    ASSERT_TRUE(pump([&] { return forgotten == 1; }));
    EXPECT_EQ(host.titles, 1);
    EXPECT_EQ(host.liveViewCloses, 0);
    EXPECT_EQ(pane->deviceText(), "--");
    EXPECT_EQ(title, "");
    EXPECT_FALSE(pane->button(PaneButton::disconnect).isEnabled());
}

// The module's device report lists the cameras as the capability sync does:
// those that cannot be chosen go, the connected one stays, and the listing
// logs its "ok"; the list notice follows.
TEST_F(ConnectionPane, TheDeviceReportKeepsOnlyTheCamerasThatCanBeChosen)
{
    auto pane = makePane();
    struct Case {
        bool connected;
        int unavailable;
        std::vector<std::int32_t> ids;
    };
    for (const Case& c : {Case {false, 1, {7, 9}}, Case {true, 0, {7, 8, 9}}}) {
        SCOPED_TRACE(c.connected);
        world.listCameras(3);
        if (c.connected)
            connectFirst();
        world.fake.function<void(int)>("FakeSdk_setUnavailable")(c.unavailable);
        int notices = 0;
        const auto id = platform::NotificationCenter::defaultCenter().addObserver(
            std::string(Constants::updateDeviceListUINotif), nullptr, [&](const platform::Notification&) { ++notices; });
        CapturedLog log(applog::Level::info);
        platform::NotificationCenter::defaultCenter().post(
            "kHvTROVEvent_DeviceInfoChanged", nullptr, {{"data", std::uint64_t(1)}});
        const bool told = pump([&] { return notices > 0; });
        platform::NotificationCenter::defaultCenter().removeObserver(id);
        ASSERT_TRUE(told);
        std::vector<std::int32_t> ids;
        for (const auto& d : world.controller->devices())
            ids.push_back(d->ID);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), CapturedLog::Lines::value_type {applog::Level::info, "ok"}), 1);
        EXPECT_EQ(forgotten, 0);
    }
}

// The camera button: the moved window's mark is settled first, also when a
// modal window turns the press away; an opening turns the button on only
// once the list is back and the chooser shows, a second press closes it.
TEST_F(ConnectionPane, TheCameraButtonTurnsOnOnceItsChooserShows)
{
    auto pane = makePane();
    NSButton_Hover& device = pane->button(PaneButton::device);
    flags.isDetachWindowMoved = true;
    host.modal = true;
    pane->deviceSelectionAction();
    EXPECT_FALSE(device.isOn());
    EXPECT_FALSE(flags.isDetachWindowMoved) << "nothing was held beside the main window";
    host.modal = false;

    pane->deviceSelectionAction();
    EXPECT_FALSE(device.isOn()) << "on before the list was back";
    ASSERT_TRUE(pump([&] { return pane->popWindow() && pane->popWindow()->isVisible(); }));
    EXPECT_TRUE(device.isOn());
    pane->deviceSelectionAction();
    EXPECT_FALSE(pane->popWindow()->isVisible());
    EXPECT_FALSE(device.isOn());
}

// The chooser's word after a camera choice brings the camera button, the
// buttons' enabling and the window title up at once and leaves the
// destination to the chooser's refresh that follows.
TEST_F(ConnectionPane, ACameraChoiceLeavesTheDestinationToTheRefresh)
{
    auto pane = makePane();
    connectFirst();
    world.app.connectedDeviceDetails->edit().image().saveMediaCurrentIndex = 1;
    pane->deviceselectionUpdate();
    EXPECT_EQ(pane->deviceText(), "Y 20");
    EXPECT_EQ(title, "Y 20");
    EXPECT_TRUE(pane->button(PaneButton::disconnect).isEnabled());
    EXPECT_EQ(pane->destinationText(), "--");
    platform::NotificationCenter::defaultCenter().post("UpdateUINotif");
    EXPECT_EQ(pane->destinationText(), "IDS_PCSELECTIONVC_PC");
    // Let go: the camera button shows no camera at once as well.
    world.app.connectedDeviceDetails.reset();
    pane->deviceselectionUpdate();
    EXPECT_EQ(pane->deviceText(), "--");
    EXPECT_EQ(title, "");
    EXPECT_FALSE(pane->button(PaneButton::disconnect).isEnabled());
}

// The chooser's word redraws the camera's name in the colour of the
// button's state: disabled during a shooting, dark while its chooser is open.
TEST_F(ConnectionPane, TheCameraNameTakesTheColourOfItsButtonsState)
{
    auto pane = makePane();
    connectFirst();
    pane->updateUI();
    NSButton_Hover& device = pane->button(PaneButton::device);
    const auto camera = world.app.connectedDeviceDetails;
    camera->release().isSingleShootStart = 1;
    pane->deviceselectionUpdate();
    EXPECT_FALSE(device.isEnabled());
    EXPECT_EQ(device.title(), "Y 20");
    EXPECT_EQ(device.titleTextColor(), Palette::buttonTextdisabledColor());

    camera->release().isSingleShootStart = 0;
    pane->deviceSelectionAction();
    ASSERT_TRUE(pump([&] { return pane->popWindow() && pane->popWindow()->isVisible(); }));
    ASSERT_TRUE(device.isOn());
    pane->deviceselectionUpdate();
    EXPECT_TRUE(device.isEnabled());
    EXPECT_EQ(device.titleTextColor(), Palette::Colorsblack_19());
    pane->deviceSelectionAction();
    EXPECT_FALSE(device.isOn());
    pane->deviceselectionUpdate();
    EXPECT_EQ(device.titleTextColor(), Palette::buttonTextNormalColor());
}

// Brought back to rest, the folder label names only a chosen folder; the
// refresh shows the Pictures folder while none is chosen.
TEST_F(ConnectionPane, AtRestTheFolderLabelNamesOnlyAChosenFolder)
{
    auto pane = makePane();
    connectFirst();
    pane->updateUI();
    ASSERT_FALSE(world.controller->transferLocation());
    EXPECT_EQ(pane->pathText(), "/home/someone/Pictures");
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::undoPCNotif));
    EXPECT_EQ(pane->pathText(), "");
    pane->updateUI();
    EXPECT_EQ(pane->pathText(), "/home/someone/Pictures");
    pane->folderChosen("/tmp/shots");
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::undoPCNotif));
    EXPECT_EQ(pane->pathText(), "/tmp/shots");
}

TEST_F(ConnectionPane, AFailedUnlockKeepsTheCameraAndTellsNobodyItWentAway)
{
    auto pane = makePane();
    connectFirst();
    world.app.connectedDeviceDetails->edit().release().isPCModeLockCamera = 1;
    world.app.undoRedo.registerUndoRedo(6, std::any(1), "undoPCNotif");
    auto unlock = world.fake.function<void(std::uint32_t)>("FakeSdk_setRefusedSet");
    unlock(0x8141);
    pane->disConnectButtonAction();
    ASSERT_TRUE(pump([&] { return !pane->disconnecting(); }));
    unlock(0);
    EXPECT_NE(world.app.connectedDeviceDetails, nullptr);
    EXPECT_EQ(world.app.undoRedo.undoCount(), 1u);
    EXPECT_EQ(disconnectNotices, 0);

    // Unlocked, the camera goes, with the lists.
    pane->disConnectButtonAction();
    ASSERT_TRUE(pump([&] { return !pane->disconnecting(); }));
    EXPECT_EQ(world.app.connectedDeviceDetails, nullptr);
    EXPECT_EQ(world.app.undoRedo.undoCount(), 0u);
    EXPECT_EQ(disconnectNotices, 1);
    EXPECT_EQ(pane->deviceText(), "--");
}

TEST_F(ConnectionPane, CarriesTheSavedDestinationOverAndKeepsOnlyWhatIsInRange)
{
    auto pane = makePane();
    connectFirst();
    world.app.restoreSetting->saveDestinationSetting = 1;
    platform::NotificationCenter::defaultCenter().post("deviceConnectionNotif");
    // The fake camera answers 2 to every read of its destination.
    ASSERT_TRUE(pump([&] { return world.app.connectedDeviceDetails->image().saveMediaCurrentIndex == 2; }));
    EXPECT_EQ(world.app.restoreSetting->saveDestinationSetting, 2);
    EXPECT_EQ(pane->destinationText(), "IDS_PCSELECTIONVC_PCCARD");
}

// The saved destination is a setting write on the road: written, with its
// transfer status, and read back by the camera the road writes to; what was
// read lands in the model and the restore record on the main thread after.
TEST_F(ConnectionPane, TheSavedDestinationIsASettingWriteOnTheRoad)
{
    FakeCameraRoad road;
    auto pane = connectOnRoad(road);
    ASSERT_EQ(road.writes.size(), 1u);
    const solvane::camera::SettingWrite& w = road.writes.front();
    EXPECT_EQ(w.setting, bridge::setting::SaveMedia);
    EXPECT_EQ(w.mode, solvane::camera::WriteMode::apply);
    EXPECT_FALSE(w.postUpdate);
    ASSERT_TRUE(w.write && w.refresh);
    settingpanetest::FakeCamera camera;
    camera.accept = false;
    camera.values[bridge::setting::SaveMedia] = 2;
    EXPECT_FALSE(w.write(camera));
    ASSERT_TRUE(w.readAfter);
    w.readAfter(camera, {}); // the read back in the write's turn
    const std::string saveMedia = std::to_string(bridge::setting::SaveMedia);
    ASSERT_FALSE(camera.log().empty());
    EXPECT_EQ(camera.log().front().rfind("uint " + saveMedia + "=", 0), 0u);
    w.refresh();
    EXPECT_EQ(world.app.connectedDeviceDetails->image().saveMediaCurrentIndex, 2);
    EXPECT_EQ(world.app.restoreSetting->saveDestinationSetting, 2);
    world.controller->setRoad(nullptr);
}

// What the road's camera answered goes to the camera connected when the
// answer comes back and to the restore record, whichever camera the restore
// began with; the movie folder and the refresh follow in any case.
TEST_F(ConnectionPane, TheReadBackGoesToTheCameraConnectedWhenItComesBack)
{
    FakeCameraRoad road;
    auto pane = connectOnRoad(road);
    ASSERT_EQ(road.writes.size(), 1u);
    const solvane::camera::SettingWrite& w = road.writes.front();
    const auto other = world.controller->devices().at(1);
    ASSERT_NE(other, world.app.connectedDeviceDetails);
    other->edit().image().saveMediaCurrentIndex = 0;
    world.app.connectedDeviceDetails = other;
    settingpanetest::FakeCamera camera;
    camera.accept = false; // it holds its own destination
    camera.values[bridge::setting::SaveMedia] = 2;
    w.write(camera);
    w.readAfter(camera, {});
    int refreshes = 0;
    const auto id = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::updateUINotif), nullptr, [&](const platform::Notification&) { ++refreshes; });
    const int folders = host.movieFolders;
    w.refresh();
    platform::NotificationCenter::defaultCenter().removeObserver(id);
    EXPECT_EQ(other->image().saveMediaCurrentIndex, 2);
    EXPECT_EQ(world.app.restoreSetting->saveDestinationSetting, 2);
    EXPECT_EQ(host.movieFolders, folders + 1);
    EXPECT_EQ(refreshes, 1);
    world.controller->setRoad(nullptr);
}

// A chosen save folder is a write on the road too, sent to the camera the
// road writes to, with nothing posted after it.
TEST_F(ConnectionPane, TheChosenSaveFolderIsASettingWriteOnTheRoad)
{
    FakeCameraRoad road;
    auto pane = connectOnRoad(road);
    pane->folderChosen("/tmp/shots");
    ASSERT_EQ(road.writes.size(), 2u);
    EXPECT_TRUE(road.works.empty());
    const solvane::camera::SettingWrite& w = road.writes.back();
    EXPECT_EQ(w.setting, solvane::camera::kNoSetting);
    EXPECT_EQ(w.mode, solvane::camera::WriteMode::apply);
    EXPECT_FALSE(w.postUpdate);
    ASSERT_TRUE(w.write);
    settingpanetest::FakeCamera camera;
    EXPECT_FALSE(w.write(camera)); // the fake refuses a folder
    EXPECT_EQ(camera.log(), (std::vector<std::string> {"path"}));
    world.controller->setRoad(nullptr);
}

TEST_F(ConnectionPane, ItsCameraWritesGoDownTheCamerasRoad)
{
    FakeCameraRoad road;
    auto pane = connectOnRoad(road);
    pane->folderChosen("/tmp/shots");
    world.app.connectedDeviceDetails->edit().release().isPCModeLockCamera = 1;
    pane->disConnectButtonAction();
    // The destination and its transfer status, the save folder, then the unlock and disconnection.
    EXPECT_EQ(road.settings,
        (std::vector<std::int32_t> {bridge::setting::SaveMedia, solvane::camera::kNoSetting, bridge::setting::LockCamera}));
    EXPECT_TRUE(pane->disconnecting());
    road.runAll();
    ASSERT_TRUE(pump([&] { return !pane->disconnecting(); }));
    EXPECT_EQ(world.app.connectedDeviceDetails, nullptr);
    world.controller->setRoad(nullptr);
}

// The destination to write is kept in the camera model before it goes to the
// camera; the camera's answer replaces it after.
TEST_F(ConnectionPane, TheRestoredDestinationIsTheModelsBeforeTheCameraAnswers)
{
    FakeCameraRoad road;
    world.controller->setRoad(&road);
    auto pane = makePane();
    connectFirst();
    world.controller->isMovieMode = false; // stills keep the saved choice
    world.app.connectedDeviceDetails->edit().image().saveMediaCurrentIndex = 0;
    world.app.restoreSetting->saveDestinationSetting = 1;
    platform::NotificationCenter::defaultCenter().post("deviceConnectionNotif");
    EXPECT_EQ(world.app.connectedDeviceDetails->image().saveMediaCurrentIndex, 1); // the road has not run
    road.runAll();
    world.controller->setRoad(nullptr);
}

TEST_F(ConnectionPane, DialogButtonsOpenNothingUntilTheirDialogsExist)
{
    auto pane = makePane();
    connectFirst();
    pane->updateUI();
    pane->pcButtonAction();
    pane->changeButtonAction();
    EXPECT_FALSE(pane->button(PaneButton::pc).isOn());
    EXPECT_FALSE(pane->detachedWindowControllerLoaded() && pane->detachedWindowController().isVisible());

    // A built dialog opens beside the main window and the next press closes it.
    host.buildDialogs = true;
    auto withDialogs = makePane();
    withDialogs->pcButtonAction();
    ASSERT_TRUE(withDialogs->popWindow());
    EXPECT_TRUE(withDialogs->popWindow()->isVisible());
    EXPECT_EQ(withDialogs->popWindow()->content()->objectName(), "PCSelectionVC");
    EXPECT_TRUE(withDialogs->button(PaneButton::pc).isOn());
    withDialogs->pcButtonAction();
    EXPECT_FALSE(withDialogs->popWindow()->isVisible());
    EXPECT_FALSE(withDialogs->button(PaneButton::pc).isOn());
}

// A shooting disables every button for its length; a dialog still open when
// it ends is still marked on its button, which then closes it.
TEST_F(ConnectionPane, AnOpenDialogKeepsItsButtonMarkedThroughAShooting)
{
    host.buildDialogs = true;
    auto pane = makePane();
    connectFirst();
    pane->updateUI();
    pane->pcButtonAction();
    NSButton_Hover& pc = pane->button(PaneButton::pc);
    ASSERT_TRUE(pc.isOn());
    const auto camera = world.app.connectedDeviceDetails;
    const auto refresh = [] { platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif)); };
    camera->release().isSingleShootStart = 1;
    refresh();
    EXPECT_FALSE(pc.isEnabled());
    EXPECT_EQ(pc.titleTextColor(), Palette::buttonTextdisabledColor());
    camera->release().isSingleShootStart = 0;
    refresh();
    EXPECT_TRUE(pc.isEnabled());
    EXPECT_TRUE(pc.isOn());
    EXPECT_EQ(pc.titleTextColor(), Palette::Colorsblack_19());
    EXPECT_EQ(pane->button(PaneButton::change).titleTextColor(), Palette::buttonTextNormalColor());
    pane->pcButtonAction();
    ASSERT_TRUE(pane->popWindow());
    EXPECT_FALSE(pane->popWindow()->isVisible());
}

// The button of the open dialog takes its title in the dark colour at the
// camera button's size; closing the dialog brings back its resting title.
TEST_F(ConnectionPane, TheOpenDialogsButtonTakesTheLargeDarkTitle)
{
    QM5LoadStrings("EN", "SolvaneLang.nlf");
    world.host.texts = [](std::string_view key) { return HvLocalizedString(key); };
    host.buildDialogs = true;
    for (bool big : {false, true}) {
        SCOPED_TRACE(big);
        auto pane = makePane(big);
        pane->setParent(nullptr);
        pane->show();
        connectFirst();
        pane->updateUI();
        NSButton_Hover& change = pane->button(PaneButton::change);
        const std::string title = change.title();
        EXPECT_EQ(change.titleFontSize(), big ? 17 : 12);
        pane->changeButtonAction();
        ASSERT_TRUE(change.isOn());
        EXPECT_EQ(change.title(), title);
        EXPECT_EQ(change.titleFontSize(), big ? 21 : 16);
        EXPECT_EQ(change.titleTextColor(), Palette::Colorsblack_19());
        EXPECT_TRUE(screens::save(*pane, big ? "connection-pane-change-open-150" : "connection-pane-change-open-100"));
        pane->changeButtonAction();
        EXPECT_FALSE(change.isOn());
        EXPECT_EQ(change.titleFontSize(), big ? 17 : 12);
    }
}

// A refresh puts the resting image back on every button but the format
// button: the destination button keeps only its dark title, the camera button
// keeps its dark title only where the camera's name is drawn again.
TEST_F(ConnectionPane, OnlyTheFormatButtonKeepsItsCurrentImageThroughARefresh)
{
    host.buildDialogs = true;
    auto pane = makePane();
    connectFirst();
    pane->updateUI();
    auto& center = platform::NotificationCenter::defaultCenter();
    const std::string current = "buttonbtn_bgsetting_btn-current", normal = "buttonbtn_bgsetting_btn-normal";
    const auto shootingState = [&] {
        center.post(std::string(Constants::timerShootingNotif));
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(10ms);
    };

    NSButton_Hover& pc = pane->button(PaneButton::pc);
    pane->pcButtonAction();
    ASSERT_TRUE(pc.isOn());
    EXPECT_EQ(pc.imageName(), current);
    center.post(std::string(Constants::updateUINotif));
    EXPECT_TRUE(pc.isOn());
    EXPECT_EQ(pc.imageName(), normal);
    EXPECT_EQ(pc.titleTextColor(), Palette::Colorsblack_19());
    pane->pcButtonAction();

    NSButton_Hover& change = pane->button(PaneButton::change);
    pane->changeButtonAction();
    ASSERT_TRUE(change.isOn());
    center.post(std::string(Constants::updateUINotif));
    shootingState();
    EXPECT_EQ(change.imageName(), current);
    EXPECT_EQ(change.titleTextColor(), Palette::Colorsblack_19());
    pane->changeButtonAction();
    EXPECT_EQ(change.imageName(), normal);

    NSButton_Hover& device = pane->button(PaneButton::device);
    pane->deviceSelectionAction();
    ASSERT_TRUE(pump([&] { return device.isOn(); }));
    EXPECT_EQ(device.imageName(), current);
    EXPECT_EQ(device.titleTextColor(), Palette::Colorsblack_19());
    shootingState();
    EXPECT_TRUE(device.isOn());
    EXPECT_EQ(device.imageName(), normal);
    EXPECT_EQ(device.titleTextColor(), Palette::buttonTextNormalColor());
    center.post(std::string(Constants::updateUINotif));
    EXPECT_EQ(device.imageName(), normal);
    EXPECT_EQ(device.titleTextColor(), Palette::Colorsblack_19());
    pane->deviceSelectionAction();
}

// Held down, each of the five buttons shows the pressed image; dragged out
// and let go there, it shows its resting image again and does nothing.
TEST_F(ConnectionPane, EveryButtonShowsItsPressedImageWhileHeld)
{
    auto pane = makePane();
    pane->setParent(nullptr);
    pane->show();
    connectFirst();
    pane->updateUI();
    for (PaneButton b : {PaneButton::device, PaneButton::disconnect, PaneButton::pc, PaneButton::browse,
             PaneButton::change}) {
        NSButton_Hover& button = pane->button(b);
        SCOPED_TRACE(button.objectName().toStdString());
        ASSERT_TRUE(button.isEnabled());
        const std::string resting = button.imageName();
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(button.imageName(), "buttonbtn_bgsetting_btn-pressed");
        QTest::mouseMove(&button, QPoint(-5, -5));
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(-5, -5));
        EXPECT_EQ(button.imageName(), resting);
    }
    EXPECT_FALSE(pane->disconnecting());
}

// A title wider than its button widens it to the title plus 25, once it has
// been measured (the refresh after the one that set it); a later, narrower
// title leaves the button as wide as it was.
TEST_F(ConnectionPane, AWidenedButtonKeepsItsWidthForANarrowerTitle)
{
    std::string disconnect = "Off";
    world.host.texts = [&](std::string_view key) {
        return key == "IDS_CONNECTIONSETTINSPANEVC_DISCONNECT" ? disconnect : std::string(key);
    };
    auto pane = makePane();
    connectFirst();
    pane->updateUI();
    NSButton_Hover& button = pane->button(PaneButton::disconnect);
    ASSERT_EQ(button.width(), 100);
    auto& center = platform::NotificationCenter::defaultCenter();
    disconnect = "Disconnect the camera from this computer now";
    center.post(std::string(Constants::undoPCNotif)); // the resting titles
    EXPECT_EQ(button.width(), 100) << "measured before its title changed";
    center.post(std::string(Constants::updateUINotif));
    const double title = QFontMetricsF(button.titleFont()).horizontalAdvance(QString::fromStdString(button.title()));
    const int wide = int(std::lround(title + 25));
    ASSERT_GT(wide, 100);
    EXPECT_EQ(button.width(), wide);
    disconnect = "Stop";
    center.post(std::string(Constants::undoPCNotif));
    center.post(std::string(Constants::updateUINotif));
    EXPECT_EQ(button.title(), "Stop");
    EXPECT_EQ(button.width(), wide);
}

TEST_F(ConnectionPane, AChosenFolderBecomesTheTransferLocationWithAnUndoEntry)
{
    auto pane = makePane();
    const int& saves = host.saves;
    auto saving = makePane();
    saving->folderChosen(std::nullopt);
    EXPECT_EQ(world.app.undoRedo.undoCount(), 0u);
    saving->folderChosen("/tmp/shots");
    EXPECT_EQ(world.controller->transferLocation(), "/tmp/shots");
    EXPECT_EQ(world.app.restoreSetting->saveFolderPath, "/tmp/shots");
    EXPECT_EQ(saving->pathText(), "/tmp/shots");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(world.app.undoRedo.undoCount(), 1u);
}

TEST_F(ConnectionPane, TheFolderPanelHoldsTheModalFlagAndTheWindowLevelWhileItIsUp)
{
    const bool& modal = host.modal;
    world.app.restoreSetting->isFrontScreen = true;
    auto pane = makePane();
    mainWindow.show();
    pane->browseButtonAction();
    auto* panel = mainWindow.findChild<QFileDialog*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(modal);
    EXPECT_EQ(platform::ui::windowLevel(mainWindow), platform::ui::kFloatingWindowLevel);
    // A second press while it is up opens no second panel.
    pane->browseButtonAction();
    EXPECT_EQ(mainWindow.findChildren<QFileDialog*>().size(), 1);
    EXPECT_FALSE(pane->button(PaneButton::browse).isOn());
    panel->reject();
    EXPECT_FALSE(modal);
    EXPECT_EQ(platform::ui::windowLevel(mainWindow), platform::ui::kPopUpMenuWindowLevel);
    EXPECT_EQ(world.app.undoRedo.undoCount(), 0u); // a cancel changes nothing
}

// A press clears a pending shooting-button press and takes the focus once it
// has been handled, also when a modal window refuses it; the button over the
// path carries the chosen folder as its tip.
TEST_F(ConnectionPane, TheFolderButtonTakesTheFocusAfterItsPressAndThePathItsTip)
{
    bool& modal = host.modal;
    auto pane = makePane();
    mainWindow.show();
    auto* tipButton = pane->findChild<NSButton_Hover*>("browseToolTipButton");
    ASSERT_NE(tipButton, nullptr);
    NSButton_Hover& browse = pane->button(PaneButton::browse);
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "opened");
        modal = refused;
        appDelegateDouble.buttonsClicked = true;
        browse.clearFocus();
        pane->browseButtonAction();
        EXPECT_FALSE(appDelegateDouble.buttonsClicked);
        EXPECT_NE(mainWindow.focusWidget(), &browse); // not while the press is handled
        EXPECT_TRUE(pump([&] { return mainWindow.focusWidget() == &browse; }));
        EXPECT_EQ(mainWindow.findChild<QFileDialog*>() != nullptr, !refused);
    }
    mainWindow.findChild<QFileDialog*>()->reject();
    pane->folderChosen("/tmp/shots");
    EXPECT_TRUE(tipButton->behaviour().showToolTip);
    EXPECT_EQ(tipButton->toolTip().toStdString(), "/tmp/shots");
    // It lies over the path.
    EXPECT_EQ(tipButton->parentWidget()->objectName().toStdString(), "browsePathLabel");
}

// Every button's press ends a shooting-button press still pending; the
// camera and dialog buttons then take the focus, refused or not, the
// disconnect button does not.
TEST_F(ConnectionPane, EveryPressEndsAPendingShootingPressAndTheDialogButtonsTakeTheFocus)
{
    host.modal = true; // every press is refused, so nothing opens or disconnects
    auto pane = makePane();
    connectFirst();
    pane->updateUI();
    mainWindow.show();
    struct Case {
        PaneButton button;
        void (ConnectionSettingsPaneViewController::*action)();
        bool takesFocus;
    };
    const Case cases[] {
        {PaneButton::device, &ConnectionSettingsPaneViewController::deviceSelectionAction, true},
        {PaneButton::pc, &ConnectionSettingsPaneViewController::pcButtonAction, true},
        {PaneButton::change, &ConnectionSettingsPaneViewController::changeButtonAction, true},
        {PaneButton::disconnect, &ConnectionSettingsPaneViewController::disConnectButtonAction, false},
    };
    for (const Case& c : cases) {
        NSButton_Hover& b = pane->button(c.button);
        SCOPED_TRACE(b.objectName().toStdString());
        ASSERT_TRUE(b.isEnabled());
        appDelegateDouble.buttonsClicked = true;
        mainWindow.setFocus();
        (pane.get()->*c.action)();
        EXPECT_FALSE(appDelegateDouble.buttonsClicked);
        EXPECT_NE(mainWindow.focusWidget(), &b); // not while the press is handled
        if (c.takesFocus) {
            EXPECT_TRUE(pump([&] { return mainWindow.focusWidget() == &b; }));
        } else {
            for (int i = 0; i < 10; ++i)
                platform::RunLoop::main().runOnce(20ms);
            EXPECT_NE(mainWindow.focusWidget(), &b);
        }
    }
    EXPECT_TRUE(world.app.connectedDeviceDetails);
}

TEST_F(ConnectionPane, DrawnConnectedAndDisconnectedAtBothSizes)
{
    QM5LoadStrings("EN", "SolvaneLang.nlf");
    world.host.texts = [](std::string_view key) { return HvLocalizedString(key); };
    for (bool big : {false, true}) {
        world.app.connectedDeviceDetails.reset();
        auto pane = makePane(big);
        pane->setParent(nullptr);
        pane->show();
        EXPECT_TRUE(screens::save(*pane, big ? "connection-pane-disconnected-150" : "connection-pane-disconnected-100"));
        connectFirst();
        pane->updateUI();
        EXPECT_TRUE(pane->settingsSectionShown());
        EXPECT_TRUE(screens::save(*pane, big ? "connection-pane-150" : "connection-pane-100"));
    }
}

TEST_F(ConnectionPane, FormatRowsFollowTheCameraStillAndMovie)
{
    QM5LoadStrings("EN", "SolvaneLang.nlf");
    world.host.texts = [](std::string_view key) { return HvLocalizedString(key); };
    for (bool big : {false, true}) {
        world.controller->isMovieMode = false;
        auto pane = makePane(big);
        pane->setParent(nullptr);
        pane->show();
        const auto text = [&](std::string_view outlet) { return pane->summaryLabel(outlet)->text(); };
        const auto shown = [&](std::string_view outlet) { return !pane->summaryLabel(outlet)->isHidden(); };
        // Without a camera the rows are empty and their icons hidden.
        EXPECT_EQ(text("rawImageTilteLabel"), "");
        EXPECT_FALSE(shown("rawImagePlay"));
        EXPECT_FALSE(shown("jpgImagePlay"));

        connectFirst();
        world.controller->isMovieMode = false; // the fake camera connects in movie mode
        auto& d = world.app.connectedDeviceDetails->edit();
        d.image().fileTypeArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"RAW + JPEG Fine"});
        d.image().fileTypeCurrentIndex = 0;
        d.image().rawImageSizeArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"L"});
        d.image().rawImageSizeCurrentIndex = 0;
        d.image().compressRAWExArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"Lossless compressed"});
        d.image().compressRAWExIndex = 0;
        d.image().compressRAWBitMode = 1;
        d.image().imageSizeArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"L"});
        d.image().imageSizeCurrentIndex = 0;
        d.image().saveMediaCurrentIndex = 2;
        world.app.restoreSetting->isPhotoSettingRAWDataPCtransfer = false;
        pane->updateUI();
        EXPECT_EQ(text("rawImageTilteLabel"), "RAW");
        EXPECT_EQ(text("rawImageDestinationLabel"), HvLocalizedString("IDS_PCSELECTIONVC_CARD"));
        EXPECT_EQ(text("rawImageDetailsLabel"), "L, " + HvLocalizedString("IDS_IMAGESETTINGVC_IMAGEQUALITY_BITDEPTH_14")
                + " " + HvLocalizedString("IDS_IMAGESETTINGVC_IMAGEQUALITY_LOSSLESS_COMPRESSED"));
        EXPECT_EQ(text("jpgImageTilteLabel"), "JPG");
        EXPECT_EQ(text("jpgImageDestinationLabel"), pane->destinationText());
        EXPECT_TRUE(shown("jpgImagePlay"));
        EXPECT_FALSE(shown("movieScreenSizeLabel"));
        EXPECT_TRUE(screens::save(*pane, big ? "connection-pane-formats-150" : "connection-pane-formats-100"));

        // Movie mode: one row with the container word, the card and the codec, and the frame size under it.
        d.movie().movieFileTypeArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"H-RAW 12-bit (HVX)"});
        d.movie().movieFileTypeCurrentIndex = 0;
        d.movie().movieScreenSizeArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"3840x2160; 30p"});
        d.movie().movieScreenSizeCurrentIndex = 0;
        world.controller->isMovieMode = true;
        pane->updateUI();
        EXPECT_EQ(text("rawImageTilteLabel"), "HVX");
        EXPECT_EQ(text("rawImageDestinationLabel"), HvLocalizedString("IDS_PCSELECTIONVC_CARD"));
        EXPECT_EQ(text("rawImageDetailsLabel"), HvLocalizedString("IDS_VIDEOSETTINGVC_MOVIEFILETYPE_HRAW"));
        EXPECT_FALSE(shown("jpgImagePlay"));
        EXPECT_TRUE(shown("movieScreenSizeLabel"));
        EXPECT_FALSE(text("movieScreenSizeLabel").empty());
        EXPECT_TRUE(screens::save(*pane, big ? "connection-pane-movie-150" : "connection-pane-movie-100"));
        world.controller->isMovieMode = false;
        world.app.connectedDeviceDetails.reset();
    }
}

// The menu's mute choice reaches the pane by its notice: the disconnect
// button's own click goes silent, and sounds again when the sounds are back.
// The disconnect button has a click sound of its own only once the mute
// choice has been told to the pane; it plays on every click, one refused
// while a modal window shows included.
TEST_F(ConnectionPane, TheDisconnectButtonsOwnClickSound)
{
    std::vector<std::string> played;
    world.appServices.onSound = [&](const std::string& file) { played.push_back(file); };
    world.app.restoreSetting->isMute = false;
    auto pane = makePane();
    connectFirst();
    pane->updateUI();
    host.modal = true;
    pane->disConnectButtonAction();
    EXPECT_TRUE(played.empty()) << "no click of its own before the first mute choice";
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::muteSoundNotification));
    pane->disConnectButtonAction();
    EXPECT_EQ(played, (std::vector<std::string> {"1_disconnection.mp3"}));
    EXPECT_FALSE(pane->disconnecting());
}

TEST_F(ConnectionPane, TheDisconnectClickFollowsTheMuteChoice)
{
    auto pane = makePane();
    world.app.restoreSetting->isMute = false;
    pane->updateSound();
    EXPECT_FALSE(pane->disconnectClickSound().empty());
    for (bool mute : {true, false}) {
        world.app.restoreSetting->isMute = mute;
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::muteSoundNotification));
        EXPECT_EQ(pane->disconnectClickSound().empty(), mute);
    }
}

} // namespace

// The resting widths are each display size's own: 100 points at 100 %, 150
// (170 for the destination) at 150 %, never the 100 % width scaled again;
// a title wider than that takes its own width plus 25.
TEST_F(ConnectionPane, ButtonWidthsAreTheDisplaySizesOwn)
{
    connectFirst();
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big);
        auto pane = makePane(big);
        pane->updateUI();
        struct Row {
            const char* name;
            int rest;
        };
        for (const Row& r : {Row {"disConnectDeviceButton", big ? 150 : 100}, Row {"pcButton", big ? 170 : 100},
                 Row {"browseButton", big ? 150 : 100}}) {
            auto* b = pane->findChild<NSButton_Hover*>(r.name);
            ASSERT_TRUE(b) << r.name;
            const double title = QFontMetricsF(b->titleFont()).horizontalAdvance(QString::fromStdString(b->title()));
            const double margins = b->width() - b->titleRect().width();
            EXPECT_EQ(b->width(), title + margins > r.rest ? int(std::lround(title + 25)) : r.rest) << r.name;
        }
    }
}

// The connection view and its format section take the heights of each
// display size (the 150 % ones as they stand, not the 100 % ones scaled), and
// what they hold fits inside them: the section goes with a camera the module
// does not fully support.
TEST_F(ConnectionPane, TheConnectionViewAndItsSectionTakeTheirHeights)
{
    QM5LoadStrings("EN", "SolvaneLang.nlf");
    world.host.texts = [](std::string_view key) { return HvLocalizedString(key); };
    struct Case {
        bool big, full;
        int connection, section;
    };
    for (const Case c : {Case {false, true, 334, 130}, Case {false, false, 204, 0}, Case {true, true, 391, 152},
             Case {true, false, 239, 0}}) {
        SCOPED_TRACE(std::string(c.big ? "150 %" : "100 %") + (c.full ? "" : ", not fully supported"));
        world.app.restoreSetting->isFullySupportedSize = c.full;
        world.app.connectedDeviceDetails.reset();
        auto pane = makePane(c.big);
        pane->setParent(nullptr);
        pane->show();
        connectFirst();
        pane->updateUI();
        QApplication::processEvents();
        EXPECT_EQ(pane->height(), c.connection);
        EXPECT_EQ(pane->minimumHeight(), c.connection); // what the main window's stack takes at least
        const auto* section = pane->findChild<QWidget*>("imageSettingView");
        ASSERT_TRUE(section);
        EXPECT_EQ(section->isHidden(), !c.full);
        if (c.full) {
            EXPECT_EQ(section->height(), c.section);
        }
        for (const QWidget* w : pane->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(pane.get()) || w->objectName().isEmpty())
                continue;
            const QRect inPane(w->mapTo(pane.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(QRect(QPoint(0, 0), pane->size()).contains(inPane)) << w->objectName().toStdString();
            // Nothing is squeezed below the height it asks for.
            EXPECT_GE(w->height(), std::min(w->minimumSizeHint().height(), w->sizeHint().height()))
                << w->objectName().toStdString();
        }
    }
}

// The pane takes the window's width: it narrows to what its buttons need,
// without a control over another and with the buttons at their own widths.
TEST_F(ConnectionPane, NarrowsToItsButtonsWithNothingOverlapping)
{
    QM5LoadStrings("EN", "SolvaneLang.nlf");
    world.host.texts = [](std::string_view key) { return HvLocalizedString(key); };
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        world.app.connectedDeviceDetails.reset();
        auto pane = makePane(big);
        pane->setParent(nullptr);
        pane->show();
        connectFirst();
        pane->updateUI();
        const int narrow = big ? 600 : 400; // the window's least width in points
        EXPECT_LE(pane->minimumSizeHint().width(), narrow);
        pane->resize(narrow, pane->height());
        QApplication::processEvents();
        ASSERT_EQ(pane->width(), narrow);
        const int rest = big ? 150 : 100;
        struct Row {
            const char* name;
            int least;
        };
        for (const Row& r : {Row {"disConnectDeviceButton", rest}, Row {"pcButton", big ? 170 : 100},
                 Row {"browseButton", rest}, Row {"changeButton", rest}}) {
            const auto* b = pane->findChild<NSButton_Hover*>(r.name);
            ASSERT_TRUE(b) << r.name;
            EXPECT_GE(b->width(), r.least) << r.name;
            if (b->minimumWidth() == b->maximumWidth()) { // the widths the titles give
                EXPECT_EQ(b->width(), b->minimumWidth()) << r.name;
            }
        }
        const QRect whole(QPoint(0, 0), pane->size());
        std::vector<const QWidget*> shown;
        for (const QWidget* w : pane->findChildren<QWidget*>())
            if (w->isVisibleTo(pane.get()) && !w->objectName().isEmpty() && w->objectName() != "browseToolTipButton")
                shown.push_back(w);
        for (const QWidget* w : shown) {
            EXPECT_TRUE(whole.contains(QRect(w->mapTo(pane.get(), QPoint(0, 0)), w->size())))
                << w->objectName().toStdString();
            for (const QWidget* other : shown) {
                if (other != w && other->parentWidget() == w->parentWidget()) {
                    EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                        << w->objectName().toStdString() << " over " << other->objectName().toStdString();
                }
            }
        }
        EXPECT_TRUE(screens::save(*pane, big ? "connection-pane-narrow-150" : "connection-pane-narrow-100"));
    }
}

// The format summary is drawn whole at the pane's least width: a detail too
// long for its row wraps under itself, within the section's own height. At
// 100 % the longest texts the camera gives hold in the window's least width,
// 400; at 150 % the least width is the narrowest that holds them.
TEST_F(ConnectionPane, TheFormatSummaryStaysWholeAtTheLeastWidth)
{
    QM5LoadStrings("EN", "SolvaneLang.nlf");
    world.host.texts = [](std::string_view key) { return HvLocalizedString(key); };
    // Every shown text of the section inside it, none squeezed below the height its width needs.
    const auto cutTexts = [](const ConnectionSettingsPaneViewController& pane) {
        const auto* section = pane.findChild<QWidget*>("imageSettingView");
        std::string cut;
        for (const auto* l : section->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(section) || l->text().isEmpty())
                continue;
            const bool inside = QRect(QPoint(0, 0), section->size()).contains(l->geometry());
            const int needs = l->hasHeightForWidth() ? l->heightForWidth(l->width()) : l->minimumSizeHint().height();
            if (!inside || l->height() < needs)
                cut += l->objectName().toStdString() + " ";
        }
        return cut;
    };
    struct Case {
        const char* name;
        bool movie;
    };
    for (const Case c : {Case {"RAW + JPEG", false}, Case {"movie", true}}) {
        for (const bool big : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (big ? " at 150 %" : " at 100 %"));
            world.app.connectedDeviceDetails.reset();
            world.controller->isMovieMode = false;
            auto pane = makePane(big);
            pane->setParent(nullptr);
            pane->show();
            connectFirst();
            auto& d = world.app.connectedDeviceDetails->edit();
            const auto list
                = [](const char* label) { return std::make_shared<bridge::TitleList>(bridge::TitleList {label}); };
            d.image().fileTypeArray = list("RAW + JPEG Normal*");
            d.image().fileTypeCurrentIndex = 0;
            d.image().rawImageSizeArray = list("L");
            d.image().rawImageSizeCurrentIndex = 0;
            d.image().compressRAWExArray = list("Lossless compressed");
            d.image().compressRAWExIndex = 0;
            d.image().compressRAWBitMode = 1;
            d.image().imageSizeArray = list("L");
            d.image().imageSizeCurrentIndex = 0;
            d.image().saveMediaCurrentIndex = 2;
            d.movie().movieFileTypeArray = list("ProRes Raw HQ 12-bit (MOV)");
            d.movie().movieFileTypeCurrentIndex = 0;
            d.movie().movieScreenSizeArray = list("1920×1080 30p x4(slow-mo)");
            d.movie().movieScreenSizeCurrentIndex = 0;
            world.app.restoreSetting->isPhotoSettingRAWDataPCtransfer = true;
            world.app.restoreSetting->isVideoSettingVideoDataPCtransfer = true;
            world.controller->isMovieMode = c.movie;
            pane->updateUI();
            ASSERT_EQ(
                pane->summaryLabel("rawImageDestinationLabel")->text(), HvLocalizedString("IDS_PCSELECTIONVC_PCCARD"));

            const int least = pane->minimumSizeHint().width();
            if (!big) {
                EXPECT_LE(least, 400);
            }
            const int width = big ? least : 400;
            pane->resize(width, pane->height());
            QApplication::processEvents();
            ASSERT_EQ(pane->width(), width);
            EXPECT_EQ(cutTexts(*pane), "");
            // The first row's detail is the long one, wrapped at 100 %.
            const auto* wrapped = pane->summaryLabel("rawImageDetailsLabel");
            if (!big) {
                EXPECT_GT(wrapped->height(), QFontMetrics(wrapped->font()).height()) << "one line: nothing was long";
            }
            EXPECT_TRUE(screens::save(*pane,
                std::string("connection-pane-least-") + (c.movie ? "movie-" : "still-") + (big ? "150" : "100")));
            // Narrower than that, the section cannot hold the summary.
            if (big) {
                pane->resize(least - 2, pane->height());
                QApplication::processEvents();
                ASSERT_EQ(pane->width(), least - 2);
                EXPECT_NE(cutTexts(*pane), "");
            }
        }
    }
    world.controller->isMovieMode = false;
    world.app.connectedDeviceDetails.reset();
}
