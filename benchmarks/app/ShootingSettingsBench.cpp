// The shooting-settings grid on the simulated camera (`camera-sim` as its own
// process, through the staged Tavmod.so and the application's bridge), with
// live view running in the same process:
//   a full reload of the grid: the main thread's time to build every cell's
//     look, apply it and paint the pane, at 100 % and at 150 % (median and
//     99th percentile of the reloads; target 99th under 2 ms at 150 %), and
//     at 150 % with every cell's look changed (connected, then not), so that
//     no cell reuses what it painted;
//   a menu step: the aperture forward or back item triggered, until the new
//     value shows in the grid's aperture cell (the notification, the camera's write road,
//     the camera's answer read back, the model on the main thread, the
//     refresh), one step every 50 ms as a hand presses, and on until at
//     least 300 live-view frames have come meanwhile; target median under
//     30 ms, every live-view frame delivered meanwhile shown (new pictures and
//     repeats counted apart).
// The application finds network cameras on PTP-IP's port 15740 only, so run
// it in a network namespace of its own, and in an IPC namespace too (the
// module's System V keys are machine-wide, so runs beside each other collide):
//   unshare -rni -- sh -c 'ip link set lo up && exec shootingsettings-bench [reloads] [steps]'
// Not a test: run it by hand.

#include "../../tests/app/liveview/window/TestScreenHost.h"
#include "../../tests/app/shared/CameraLinkDouble.h"
#include "../../tests/app/panes/settingpane/WriteRoadHostDouble.h"
#include "BenchProcess.h"
#include "app/bridge/AppController.h"
#include "app/model/DeviceDetails.h"
#include "app/bridge/HalvoUIManager.h"
#include "app/bridge/HvManager.h"
#include "app/bridge/TrovNotifications.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/menu/ApplicationMenuController.h"
#include "app/camera/CameraRoad.h"
#include "app/panes/shootingsettings/view/ShootingSettingsPane.h"
#include "app/shared/Constants.h"
#include "app/utilities/SyncHooks.h"
#include "app/utilities/UndoRedoStacks.h"

#include "../../tests/app/panes/common/DetachedWindowHostDouble.h"
#include "../../tests/app/panes/shootingsettings/GridHostDouble.h"
#include "../../tests/app/shared/BulbHandOverDouble.h"
#include "../../tests/app/shared/SyncHostDouble.h"
#include "../../tests/app/utilities/AppServicesDouble.h"
#include "app/shared/AppDelegateState.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/QtRunLoop.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using solvane::shootingsettings::CellId;

constexpr std::uint16_t kPtpIpPort = 15740;
constexpr double kTargetReloadMs = 2;
constexpr double kTargetStepMs = 30;
// Between two menu steps, as a hand presses; and the live-view frames the steps must span.
constexpr auto kBetweenSteps = 50ms;
constexpr int kStepFrames = 300;

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit, std::chrono::milliseconds turn = 20ms)
{
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() >= deadline)
            return false;
        platform::RunLoop::main().runOnce(turn);
    }
    return true;
}

// On a loaded machine a camera just listed may refuse its first session: it is asked again for 20 s.
bool connectSettled(solvane::bridge::AppController& controller, std::shared_ptr<solvane::bridge::DeviceDetails>& camera)
{
    const auto deadline = Clock::now() + 20s;
    for (;;) {
        camera = controller.devices().front();
        if (controller.connectDevice(camera->ID).connected)
            return true;
        if (Clock::now() >= deadline || !pumpUntil([&] { return controller.enumDevices() && !controller.devices().empty(); }, 5s))
            return false;
    }
}

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The application delegate's members the panes read, at their launch values.
class BenchDelegate : public AppDelegateState {
public:
    BenchDelegate() { setAppDelegate(this); }
    ~BenchDelegate() override { setAppDelegate(nullptr); }
    bool isView150() const override { return false; }
    bool modalWindowOpen() const override { return false; }
    bool isFullScreen() const override { return false; }
    double titlebarHeight() const override { return 22; }
    double main_window_MAxWidth() const override { return 1920; }
    double main_window_MAXHeight() const override { return 1080; }
    bool shootingButtonsClicked() const override { return clicked_; }
    void setShootingButtonsClicked(bool value) override { clicked_ = value; }
    std::optional<bool> restoreFlag(RestoreFlag) const override { return std::nullopt; }
    void setRestoreFlag(RestoreFlag, bool) override { }
    bool shootingGoing() const override { return false; }
    void setDisplayLiveViewButton() override { }

private:
    bool clicked_ = false;
};

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

solvane::shootingsettings::SettingCellButton* cellOf(solvane::shootingsettings::ShootingSettingsPaneView& v, CellId id)
{
    for (int s = 0; s < v.sections(); ++s)
        for (int i = 0; i < v.items(s); ++i)
            if (v.button(s, i)->look().cell == id)
                return v.button(s, i);
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("SOLVANE_STAGE_DIR", SOLVANE_STAGE_ROOT, 0);
    const int reloads = argc > 1 ? std::clamp(std::atoi(argv[1]), 10, 100000) : 500;
    const int steps = argc > 2 ? std::clamp(std::atoi(argv[2]), 2, 1000) : 60;
    bench::printLoad("at the start");
    const std::string home = bench::privateHome("shootingsettings-bench");
    bench::announceCamera(kPtpIpPort);
    bench::Child sim = bench::spawnCamera(
        {SOLVANE_CAMERA_SIM, "--port", std::to_string(kPtpIpPort), "--live-view-fps", "30"}, kPtpIpPort);
    if (sim.pid < 0) {
        std::filesystem::remove_all(home);
        return 1;
    }
    int result = 1;
    {
        QApplication qapp(argc, argv);
        platform::ui::QtMainRunLoop qtLoop;
        std::ostringstream console;
        solvane::bridge::HvManager::console = &console;
        auto& center = platform::NotificationCenter::defaultCenter();
        int delivered = 0, distinct = 0;
        std::uint64_t lastPicture = 0;
        const auto onFrame = center.addObserver(
            std::string(Constants::liveViewDataNotif), nullptr, [&](const platform::Notification& n) {
                ++delivered;
                const auto* f = n.find<std::shared_ptr<const solvane::bridge::LiveViewFrame>>(solvane::bridge::kDataKey);
                const std::uint64_t picture = f && *f ? bench::pictureKey((*f)->image) : 0;
                distinct += picture != lastPicture;
                lastPicture = picture;
            });

        auto controller = std::make_unique<solvane::bridge::AppController>();
        AppServicesDouble appServices;
        solvane::utilities::AppState app {appServices};
        std::shared_ptr<solvane::bridge::DeviceDetails> camera;
        const auto fail = [&](const char* what) { std::fprintf(stderr, "%s\n%s", what, console.str().c_str()); };
        if (!controller->loadHvModule() || !controller->initializeSDK())
            fail("cannot load or initialise the module");
        else if (!pumpUntil([&] { return controller->enumDevices() && !controller->devices().empty(); }, 20s))
            fail("the camera was not found");
        else if (!connectSettled(*controller, camera))
            fail("cannot connect the camera");
        else {
            BenchDelegate delegate;
            solvane::utilities::SyncHooks syncSteps(app);
            SyncHostDouble syncHost;
            solvane::bridge::HalvoUIManager sync(*controller, app, syncSteps, syncHost);
            bool read = false;
            sync.getEnumCapabilityForCurrentDevice(camera, [&](bool) { read = true; });
            if (!pumpUntil([&] { return read; }, 30s))
                fail("the camera's settings were not read");
            app.connectedDeviceDetails = camera;
            solvane::liveview::LiveViewWindowController window(false);
            window.show();
            TestScreenHost host;
            BridgeLinkDouble screenLink([&] { return controller.get(); });
            solvane::liveview::LiveViewScreen screen(window, host, screenLink, controller.get(), [&] { return camera; });
            screen.startLV(true);
            // The camera's one road, as the application has it (the menu's).
            solvane::camera::UndoListsOf<solvane::utilities::UndoRedoStacks> undoLists {app.undoRedo};
            auto road = std::make_unique<solvane::camera::CameraRoad>(
                &*controller, &undoLists, settingpanetest::roadHost([&] { return app.connectedDeviceDetails; }),
                "camera");
            GridHostDouble gridHost;
            gridHost.facade = [&] { return controller.get(); };
            gridHost.road = [&](solvane::camera::SettingWrite w) { road->submit(std::move(w)); };
            QWidget host100, host150;
            DetachedWindowHostDouble detachedHost;
            BulbHandOverDouble bulb;
            solvane::shootingsettings::ShootingSettingsPane pane100(app, gridHost, gridHost, false, &host100, {.host = detachedHost}, bulb);
            solvane::shootingsettings::ShootingSettingsPane pane150(app, gridHost, gridHost, true, &host150, {.host = detachedHost}, bulb);
            host100.show();
            host150.show();
            // One pane answers the menu; the other is only reloaded.
            pane100.controller().viewDidLoad();
            pane150.view().reload(pane150.controller().context());
            if (!pumpUntil([&] { return screen.framesShown() >= 20; }, 20s)) {
                fail("no live view");
            } else {
                // Full reloads, each with its paint, between the live view's frames.
                std::vector<double> reload100, reload150;
                QImage canvas100(pane100.view().size(), QImage::Format_ARGB32_Premultiplied);
                QImage canvas150(pane150.view().size(), QImage::Format_ARGB32_Premultiplied);
                for (QImage* c : {&canvas100, &canvas150}) {
                    c->setDotsPerMeterX(3780); // 96 dots per inch, as the offscreen screen
                    c->setDotsPerMeterY(3780);
                }
                for (int i = 0; i < reloads; ++i) {
                    for (auto* p : {&pane100, &pane150}) {
                        QImage& canvas = p == &pane100 ? canvas100 : canvas150;
                        const auto t = Clock::now();
                        p->view().reload(p->controller().context());
                        // The paint every cell's button makes, as the window would.
                        QPainter painter(&canvas);
                        p->view().render(&painter);
                        painter.end();
                        (p == &pane100 ? reload100 : reload150).push_back(msSince(t));
                    }
                    if (i % 10 == 0)
                        platform::RunLoop::main().runOnce(1ms);
                }
                // The same at 150 % with every cell's look changed each time (connected,
                // then not): no cell can reuse what it painted before.
                std::vector<double> redraw150;
                for (int i = 0; i < reloads; ++i) {
                    app.connectedDeviceDetails = i % 2 == 0 ? nullptr : camera;
                    const auto t = Clock::now();
                    pane150.view().reload(pane150.controller().context());
                    QPainter painter(&canvas150);
                    pane150.view().render(&painter);
                    painter.end();
                    redraw150.push_back(msSince(t));
                    if (i % 10 == 0)
                        platform::RunLoop::main().runOnce(1ms);
                }
                app.connectedDeviceDetails = camera;
                // Menu steps: the item's trigger until the grid shows the camera's new value.
                // The item's shortcut, posted as the menu posts it.
                const auto postShortcut = [](std::string_view command) {
                    for (const auto& s : solvane::menu::shortcutCommands())
                        if (s.command == command)
                            platform::NotificationCenter::defaultCenter().post(std::string(s.notification));
                };
                auto* aperture = cellOf(pane100.view(), CellId::Aperture);
                std::vector<double> stepMs;
                int lost = 0, timedOut = 0;
                const int deliveredBefore = delivered, shownBefore = screen.framesShown(), distinctBefore = distinct;
                const auto stepsStarted = Clock::now();
                // Enough frames meanwhile for "none lost" to mean something, within a bound.
                const auto enough = [&](int i) {
                    return i >= steps && (delivered - deliveredBefore >= kStepFrames || Clock::now() - stepsStarted > 60s);
                };
                for (int i = 0; !enough(i) && aperture; ++i) {
                    const auto stepStarted = Clock::now();
                    const auto list = camera->exposure().apertureSettingsArray;
                    const std::int32_t at = camera->exposure().apertureSettingCurrentIndex;
                    const bool forward = at + 1 < std::int32_t(list ? list->size() : 0) && (i % 2 == 0 || at == 0);
                    const std::string target = solvane::bridge::DeviceDetails::titleAt(list, at + (forward ? 1 : -1));
                    const auto t = Clock::now();
                    postShortcut(forward ? "apertureForwardButtonAction:" : "apertureBackButtonAction:");
                    const bool shown = pumpUntil([&] { return aperture->look().title() == "F" + target; }, 2s, 1ms);
                    if (shown)
                        stepMs.push_back(msSince(t));
                    else
                        ++timedOut;
                    pumpUntil([&] { return Clock::now() - stepStarted >= kBetweenSteps; }, 1s, 1ms);
                }
                const double stepSeconds = msSince(stepsStarted) / 1000;
                // Frames still in flight are waiting for the main thread: let them land.
                pumpUntil([&] { return screen.framesShown() - shownBefore >= delivered - deliveredBefore; }, 2s);
                const int deliveredSteps = delivered - deliveredBefore, shownSteps = screen.framesShown() - shownBefore;
                lost = std::max(0, deliveredSteps - shownSteps);

                std::printf("shooting-settings grid on camera-sim, live view running\n");
                std::printf("  full reload, 100 %%:   %s\n", bench::spread(reload100, "ms", 3, "reloads").c_str());
                std::printf("  full reload, 150 %%:   %s   target 99th < %.0f ms: %s\n",
                    bench::spread(reload150, "ms", 3, "reloads").c_str(), kTargetReloadMs,
                    verdict(bench::percentile(reload150, 0.99) < kTargetReloadMs));
                std::printf("  full reload, 150 %%, every cell redrawn:   %s   target 99th < %.0f ms: %s\n",
                    bench::spread(redraw150, "ms", 3, "reloads").c_str(), kTargetReloadMs,
                    verdict(bench::percentile(redraw150, 0.99) < kTargetReloadMs));
                std::printf("  menu step to shown:   %s   target median < %.0f ms: %s\n",
                    bench::spread(stepMs, "ms", 2, "steps").c_str(), kTargetStepMs,
                    verdict(!stepMs.empty() && bench::median(stepMs) < kTargetStepMs));
                std::printf("  steps not shown in 2 s: %d\n", timedOut);
                const int distinctSteps = distinct - distinctBefore;
                std::printf("  live-view frames during the %zu steps (%.1f s): delivered %d (new pictures %d, repeats %d), "
                            "shown %d, lost %d   target none lost: %s\n",
                    stepMs.size() + std::size_t(timedOut), stepSeconds, deliveredSteps, distinctSteps,
                    deliveredSteps - distinctSteps, shownSteps, lost, verdict(lost == 0));
                std::printf("  (%s)\n", bench::loadNow().c_str());
                result = timedOut == 0 ? 0 : 1;
            }
            screen.stopLV();
            pumpUntil([&] { return !camera->liveView().iSLiveViewStatusON; }, 10s);
            road.reset(); // its queue ends after its last write, before the module goes
            app.connectedDeviceDetails.reset();
            controller->disConnectDevice();
        }
        controller->freeSDK();
        controller.reset();
        center.removeObserver(onFrame);
        solvane::bridge::HvManager::console = &std::cout;
    }
    bench::stop(sim);
    std::filesystem::remove_all(home);
    bench::printLoad("at the end");
    return result;
}
