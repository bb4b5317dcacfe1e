// Movie recording from the shutter pane against the simulated camera through
// the real module (PTP-IP on loopback): the photo/movie selection, Rec, the
// pane's timer, Stop, and the movie file in the save folder.
#include "../../app/liveview/window/TestScreenHost.h"
#include "../../app/shared/CameraLinkDouble.h"
#include "../../app/menu/MenuDoubles.h"
#include "../../app/panes/common/DetachedWindowHostDouble.h"
#include "../../app/panes/settingpane/WriteRoadHostDouble.h"
#include "../../app/shared/ShutterPaneHostDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/mainwindow/MainWindowStatus.h"
#include "app/menu/ApplicationMenuController.h"
#include "app/panes/shutter/ShutterPaneController.h"

#include "AppEndToEndFixture.h"

#include "HvTROVSdk.h"
#include "app/utilities/StateChecks.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"
#include "../../app/utilities/AppServicesDouble.h"
#include "../../app/shared/ShutterPaneSourcesDouble.h"
#include "../../app/shared/ProgramRoads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace solvane;
using namespace solvane::panes;
using namespace appe2e;
namespace fs = std::filesystem;

namespace {

// Setting numbers of the panes' controls.
constexpr std::int32_t kLockCamera = 5, kLiveViewSelector = 21;

class MovieEndToEnd : public AppEndToEndFixture {
protected:
    // Connected, movies saved to the computer, the camera's own controls free.
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(beforeConnecting());
        std::string why;
        app.connectedDeviceDetails = camera = connect(why);
        ASSERT_TRUE(camera) << why;
        app.picturesFolder = pictures.string();
        // Movies come over to the computer, into the pictures folder.
        app.restoreSetting.emplace();
        app.restoreSetting->isVideoSettingVideoDataPCtransfer = true;
        controller->setTransferLocation(app.picturesFolder);
        controller->SetSavePath(app.picturesFolder, app.picturesFolder, true);
        appServices.capabilities = [this](std::int32_t capability, std::uint32_t operation) {
            return controller->CheckCapability(capability, operation);
        };
        // As the application frees them at connection.
        ASSERT_TRUE(controller->setBoolCapability(kLockCamera, false)) << log();
        camera->release().isPCModeLockCamera = 0;
    }
    virtual void beforeConnecting() { }
    // The pane over the view, reading the camera's state as the main window does.
    void makePane()
    {
        sources.cameraIs = [this] { return app.connectedDeviceDetails; };
        sources.infoIs = [this] {
            InfoContext ctx;
            ctx.pane.movieMode = controller->isMovieMode;
            ctx.pane.liveViewSelectorAvailable =
                utilities::checkCapability(app, controller->mapCapValue(kLiveViewSelector));
            return ctx;
        };
        view = std::make_unique<ShutterPaneView>(false, sources);
        paneLink.bridge = [this] { return controller.get(); };
        // The pane's writes go down the camera's road, as in the program.
        programRoads = std::make_unique<ProgramRoads>(controller.get(), app);
        paneLink.roads = &programRoads->door();
        pane = std::make_unique<ShutterPaneController>(app, paneLink, controller.get(), *view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
        // The recording's end is the main window's to answer, as in the program
        // (its answers on the main loop).
        status = std::make_unique<solvane::panes::MainWindowStatus>(app, statusHost);
        const auto datum = [](const platform::Notification& n) {
            const auto* v = n.find<std::uint64_t>("data");
            return v ? std::int64_t(*v) : std::int64_t {0};
        };
        statusLife.observe("kHvTROVEvent_MovieRecordComplete", [this, datum](const platform::Notification& n) {
            statusLife.onMain([this, code = datum(n)] { status->movieRecordingComplete(code); });
        });
        statusLife.observe("kHvTROVEvent_RecordingInterrupted", [this, datum](const platform::Notification& n) {
            statusLife.onMain([this, code = datum(n)] { status->movieRecordingInterrupted(code); });
        });
    }
    // The main window's answers to the module's movie events, its work on the main loop.
    struct StatusHost : solvane::panes::MainWindowStatus::Host {
        std::vector<std::string>& warnings;
        explicit StatusHost(std::vector<std::string>& w) : warnings(w) { }
        void onMain(std::function<void()> task) override { platform::RunLoop::main().post(std::move(task)); }
        void onBackground(std::function<void()> task) override { platform::RunLoop::main().post(std::move(task)); }
        void post(const std::string& name) override { platform::NotificationCenter::defaultCenter().post(name); }
        void warn(const std::string& key) override { warnings.push_back(key); }
        void cancelAppMenuList() override { }
        bool isDisconnectedCalled() override { return false; }
        std::size_t deviceCount() override { return 1; }
        void refreshCapability(std::shared_ptr<bridge::DeviceDetails>, std::int32_t) override { }
        void updateSkinToneBalance() override { }
        bool modalWindowOpen() override { return false; }
        void setBottomBarFocus(bool) override { }
        bool cardSlotEmpty() override { return false; }
    };
    // The camera's own controls locked for the computer by the menu's PC-mode
    // command, its item checked (it offers the lock) until the camera reports it.
    void lockCamera()
    {
        road = std::make_unique<solvane::camera::CameraRoad>(&*controller, nullptr,
            settingpanetest::roadHost([this] { return app.connectedDeviceDetails; }), "movie camera");
        // Checked, the item offers the lock.
        menuHost.cameraRoad = road.get();
        menuHost.toCentre = true;
        bool& offered = menuHost.marks[menu::CameraItem::pcModeLock];
        offered = true;
        menuController = std::make_unique<menu::ApplicationMenuController>(app, menuHost, undoHost, menuHost);
        menuController->pcHostEnableAction();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (offered && std::chrono::steady_clock::now() < deadline)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
        ASSERT_FALSE(offered) << log();
        ASSERT_EQ(camera->release().isPCModeLockCamera, 1);
    }
    bool selectorSettable()
    {
        return controller->CheckCapability(controller->mapCapValue(kLiveViewSelector), kHvTROVOperation_Set);
    }

    void TearDown() override
    {
        menuController.reset();
        road.reset();
        status.reset();
        pane.reset();
        paneLink.roads = nullptr;
        programRoads.reset();
        view.reset();
        AppEndToEndFixture::TearDown();
    }

    std::shared_ptr<bridge::DeviceDetails> camera;
    AppServicesDouble appServices;
    utilities::AppState app {appServices};
    ShutterPaneSourcesDouble sources;
    std::unique_ptr<ShutterPaneView> view;
    ShutterPaneHostDouble host;
    std::vector<std::string>& alerts = host.alerts;
    DetachedWindowHostDouble detachedHost;

    BridgeLinkDouble paneLink {nullptr};
    std::unique_ptr<ProgramRoads> programRoads;
    std::unique_ptr<ShutterPaneController> pane;
    StatusHost statusHost {alerts};
    solvane::panes::PaneLife statusLife;
    std::unique_ptr<solvane::panes::MainWindowStatus> status;
    std::unique_ptr<solvane::camera::CameraRoad> road;
    MenuHostDouble menuHost;
    UndoHostDouble undoHost;
    std::unique_ptr<menu::ApplicationMenuController> menuController;
};

// A camera of a model the module knows only from its configuration files,
// whose movie-recording conditions the module cannot read.
class MovieOnAConfiguredModel : public MovieEndToEnd {
protected:
    void beforeConnecting() override
    {
        pullCamera();
        ::sim::ResponderOptions options;
        options.ioTimeoutMs = 3000;
        responder = std::make_unique<::sim::PtpIpResponder>(simulated(), options);
        std::string error;
        ASSERT_TRUE(responder->start(error)) << error;
    }
    virtual ::sim::CameraCore& simulated() { return configured; }
    ::sim::CameraCore configured {::sim::CameraModel::load(sourceDir() + "/simulator/models/Q700.json")};
};

// The same camera without the live-view prohibit property: the module
// cannot read whether live view may run, so it refuses the start.
class LiveViewUnreadableOnAConfiguredModel : public MovieOnAConfiguredModel {
protected:
    ::sim::CameraCore& simulated() override { return withoutProhibit; }
    static ::sim::CameraModel withoutLiveViewProhibit()
    {
        ::sim::CameraModel model = ::sim::CameraModel::load(sourceDir() + "/simulator/models/Q700.json");
        std::erase_if(model.properties, [](const ::sim::PropertyModel& p) { return p.code == 0xD1A4; });
        return model;
    }
    ::sim::CameraCore withoutProhibit {withoutLiveViewProhibit()};
};

} // namespace

TEST_F(MovieEndToEnd, TheMovieSelectionIsOfferedOnlyWhenTheCameraTakesIt)
{
    ASSERT_NO_FATAL_FAILURE(makePane());
    // The camera's own controls are free and live view is off: the module
    // refuses the selector, so the pane does not offer it.
    view->refresh();
    EXPECT_FALSE(view->selectionEnabled());
    EXPECT_FALSE(view->movieShown()); // photo mode: the release button holds the place
    EXPECT_FALSE(controller->setEnumCapability(kLiveViewSelector, 1));

    ASSERT_NO_FATAL_FAILURE(lockCamera());
    ASSERT_TRUE(controller->startLiveView()) << log();
    camera->liveView().iSLiveViewStatusON = true;
    ASSERT_TRUE(pumpUntil([&] { return selectorSettable(); }, 10s)) << log();
    view->refresh();
    ASSERT_TRUE(view->selectionEnabled());
    pane->actions().selectMode(1);
    EXPECT_TRUE(pumpUntil([&] { return controller->isMovieMode.load(); }, 10s)) << log();
    // The host's re-read of the new side ends with the panes' refresh.
    ASSERT_TRUE(pumpUntil([&] { return !host.refreshed.empty(); }, 10s));
    view->refresh();
    EXPECT_TRUE(view->movieSelected());
    EXPECT_TRUE(view->movieShown()); // Rec stands where the release button was
    pane->actions().selectMode(0);
    EXPECT_TRUE(pumpUntil([&] { return !controller->isMovieMode.load(); }, 10s)) << log();
}

TEST_F(MovieEndToEnd, RecordsFromThePaneAndTheMovieLandsInTheSaveFolder)
{
    ASSERT_NO_FATAL_FAILURE(makePane());
    ASSERT_NO_FATAL_FAILURE(lockCamera());
    ASSERT_TRUE(controller->startLiveView()) << log();
    camera->liveView().iSLiveViewStatusON = true;
    ASSERT_TRUE(pumpUntil([&] { return selectorSettable(); }, 10s)) << log();
    pane->actions().selectMode(1);
    ASSERT_TRUE(pumpUntil([&] { return controller->isMovieMode.load(); }, 10s)) << log();
    // A fresh simulated camera holds a picture and a movie, so it names the
    // movie it records next so; a file of that name is already in the folder.
    const fs::path taken = pictures / "HLV_0003.MOV";
    const std::size_t files = entries(pictures);
    std::ofstream(taken) << "an earlier movie";
    int completed = 0, announced = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto onComplete = center.addObserver(
        "kHvTROVEvent_MovieRecordComplete", nullptr, [&](const platform::Notification&) { ++completed; });
    const auto onAnnounced = center.addObserver(
        "kHvTROVEvent_AddChildInCard", nullptr, [&](const platform::Notification&) { ++announced; });

    ASSERT_TRUE(pane->movieRecording().press());
    ASSERT_TRUE(pumpUntil([&] { return camera->movie().isMovieRecordingStart == 1; }, 10s)) << log();
    EXPECT_TRUE(pumpUntil([&] { return pane->movieTimer().running() && pane->movieTimer().seconds() >= 1; }, 10s))
        << log();
    EXPECT_EQ(view->movieImage(), "movieshutter");
    EXPECT_EQ(view->infoIcon(), "rec_icon") << view->infoText();

    ASSERT_TRUE(pane->movieRecording().press());
    EXPECT_TRUE(pumpUntil([&] { return completed == 1 && camera->movie().isMovieRecordingStart == 0; }, 20s)) << log();
    const fs::path saved = pictures / "HLV_0003_001.MOV";
    EXPECT_TRUE(pumpUntil([&] { return fs::exists(saved) && fs::file_size(saved) > 0; }, 20s)) << log();
    EXPECT_EQ(entries(pictures), files + 2); // the earlier file and the movie
    std::string earlier;
    std::getline(std::ifstream(taken), earlier);
    EXPECT_EQ(earlier, "an earlier movie");
    EXPECT_GE(announced, 1);
    // The timer stops once the main window's answer to the end has reached the pane.
    EXPECT_TRUE(pumpUntil([&] { return !pane->movieTimer().running(); }, 5s));
    // The button follows the recording flag on the main queue once the camera reported the end.
    EXPECT_TRUE(pumpUntil([&] { return view->movieImage() == "Icon_Video_Rec_Shoot"; }, 5s)) << view->movieImage();
    EXPECT_TRUE(alerts.empty());
    center.removeObserver(onComplete);
    center.removeObserver(onAnnounced);
}

TEST_F(MovieOnAConfiguredModel, ARefusedStartIsShownAndNothingRecords)
{
    ASSERT_NO_FATAL_FAILURE(makePane());
    ASSERT_NO_FATAL_FAILURE(lockCamera());
    ASSERT_TRUE(pumpUntil([&] { return selectorSettable(); }, 10s)) << log();
    pane->actions().selectMode(1);
    ASSERT_TRUE(pumpUntil([&] { return controller->isMovieMode.load(); }, 10s)) << log();
    // The module cannot read whether the card may record: it refuses the start.
    const std::size_t files = entries(pictures);
    ASSERT_TRUE(pane->movieRecording().press());
    ASSERT_TRUE(pumpUntil([&] { return !alerts.empty(); }, 10s)) << log();
    pumpUntil([] { return false; }, 300ms);
    EXPECT_EQ(alerts, std::vector<std::string> {"IDS_ERROR_INVALID_SHOOTING"});
    EXPECT_EQ(camera->movie().isMovieRecordingStart, 0);
    EXPECT_FALSE(pane->movieTimer().running());
    EXPECT_TRUE(view->movieEnabled());
    EXPECT_EQ(view->movieImage(), "Icon_Video_Rec_Shoot");
    EXPECT_EQ(entries(pictures), files);
}

TEST_F(LiveViewUnreadableOnAConfiguredModel, LiveViewThatDoesNotStartShowsItsOffLook)
{
    liveview::LiveViewWindowController window(false);
    TestScreenHost host;
    BridgeLinkDouble screenLink([this] { return controller.get(); });
    liveview::LiveViewScreen screen(window, host, screenLink, controller.get(), [this] { return camera; });
    window.show();
    screen.startLV(true);
    // The start is asked for, fails, and the refresh after it shows the off
    // look; the look leaves the user's switch as it was.
    const int before = screen.refreshes();
    ASSERT_TRUE(pumpUntil([&] { return screen.refreshes() > before && window.liveViewOffText() == "Lv OFF"; }, 20s))
        << log();
    EXPECT_FALSE(camera->liveView().iSLiveViewStatusON);
    EXPECT_EQ(window.liveViewOffText(), "Lv OFF");
    EXPECT_TRUE(window.mainImageView().image());
    EXPECT_EQ(screen.framesShown(), 0);
}
