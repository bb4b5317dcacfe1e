// Live view from the simulated camera through the whole application path:
// `camera-sim` as its own process makes 1024x682 frames at 60 per second;
// the staged Tavmod.so fetches them and hands them to the application's
// bridge (HvManager), whose frame hand-off waits until the main thread has
// shown each one: the live-view screen decodes it, computes the histogram and
// the window paints.
//
// Runs twice, each in a process of its own (the module reads its pause once):
// first at the shipped settings (the module's pause between frames, 30 ms),
// then with a tuned setting, the pause at 0 (SOLVANE_CSL_LIVEVIEW_PASS_MS=0).
// Prints for each, per measuring window and over all windows:
//   delivered/s  frames that reached the main thread ("LiveViewData");
//   shown/s      frames the live-view screen drew (target: every one delivered);
//   main-thread time per frame, median, 99th percentile and number of
//                frames: the time the main thread spends handling events from
//                one frame's arrival to the next one's (the frame's
//                notifications, decode, histogram and the window's paint),
//                idle time left out;
//   CPU: the main thread's per shown frame, and the whole process's in cores.
// The machine's load is printed at the start and the end.
//
// With --overlays it then measures the same with every overlay of the screen
// on (focus and subject frames from a camera reporting 12 subjects, grid,
// virtual horizon, highlight marks, histogram, navigator), the picture first
// at 1024x682 and then in a window of 1920x1080, again at the shipped pause
// first and at pause 0.
//
// The application finds network cameras on PTP-IP's port 15740 only, so run
// it in a network namespace of its own, and in an IPC namespace too (the
// module's System V keys are machine-wide, so runs beside each other collide):
//   unshare -rni -- sh -c 'ip link set lo up && exec liveview-bench [seconds] [windows] [--overlays]'
// Not a test: run it by hand.

#include "AppController.h"
#include "BenchProcess.h"
#include "HvManager.h"
#include "LiveViewScreen.h"
#include "LiveViewWindowController.h"
#include "TrovNotifications.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/QtRunLoop.h"

#include <QApplication>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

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

constexpr std::uint16_t kPtpIpPort = 15740;
constexpr int kCameraFps = 60;
constexpr double kTargetMainMs = 4;
constexpr double kTargetCores = 0.25;

double processCpuMs()
{
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double threadCpuMs()
{
    timespec t {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Turns the main run loop (and Qt's events with it) until done() or the limit.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() >= deadline)
            return false;
        platform::RunLoop::main().runOnce(20ms);
    }
    return true;
}

// Tells pictures apart by their length and last bytes.
std::uint64_t pictureKey(const std::vector<std::uint8_t>& jpeg)
{
    std::uint64_t h = 1469598103934665603ull ^ jpeg.size();
    for (std::size_t i = jpeg.size() - std::min<std::size_t>(jpeg.size(), 256); i < jpeg.size(); ++i)
        h = (h ^ jpeg[i]) * 1099511628211ull;
    return h;
}

// The application object that times every event the main thread handles:
// all of the main thread's work (run-loop sources, paints, timers) arrives as
// an event. Each outermost event's span goes to `onBusy`.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (depth_++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --depth_;
            return handled;
        }
        const auto started = Clock::now();
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        if (onBusy)
            onBusy(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        return handled;
    }
    std::function<void(double)> onBusy;

private:
    int depth_ = 0;
};

struct Window {
    double seconds = 0;
    int delivered = 0, distinct = 0, shown = 0;
    double mainCpuMs = 0, processCpuMs = 0;
    std::vector<double> mainMs;
};

const char* verdict(bool met) { return met ? "met" : "MISSED"; }


// What a run draws: the bare picture, or every overlay in a window of a size.
struct Mode {
    bool overlays = false;
    int width = 0, height = 0;
};

// "plain", or the window size "WxH" with every overlay on.
Mode parseMode(const std::string& text)
{
    Mode m;
    if (std::sscanf(text.c_str(), "%dx%d", &m.width, &m.height) == 2 && m.width > 0 && m.height > 0)
        m.overlays = true;
    return m;
}

// One measurement in this process, at the pause its environment gives.
int measure(int argc, char** argv, int seconds, int windows, const Mode& mode, const std::string& label)
{
    const std::string home = bench::privateHome("liveview-bench");
    bench::announceCamera(kPtpIpPort);

    std::vector<std::string> simArguments {
        SOLVANE_CAMERA_SIM, "--port", std::to_string(kPtpIpPort), "--live-view-fps", std::to_string(kCameraFps)};
    if (mode.overlays)
        simArguments.insert(simArguments.end(), {"--live-view-faces", "12"});
    bench::Child sim = bench::spawnCamera(simArguments, kPtpIpPort);
    if (sim.pid < 0) {
        std::filesystem::remove_all(home);
        return 1;
    }

    int result = 1;
    std::vector<Window> figures;
    {
        TimedApplication app(argc, argv);
        platform::ui::QtMainRunLoop qtLoop;
        std::ostringstream console;
        solvane::bridge::HvManager::console = &console;
        auto& center = platform::NotificationCenter::defaultCenter();

        // Main-thread time per frame: the event that brings a frame and every
        // event after it (its paint among them) up to the next frame's.
        int delivered = 0, distinct = 0;
        std::uint64_t lastPicture = 0;
        bool frameArrived = false;
        double frameBusyMs = -1; // -1: no frame yet
        std::vector<double> mainMs;
        app.onBusy = [&](double ms) {
            if (frameArrived) {
                if (frameBusyMs >= 0)
                    mainMs.push_back(frameBusyMs);
                frameBusyMs = 0;
                frameArrived = false;
            }
            if (frameBusyMs >= 0)
                frameBusyMs += ms;
        };
        const auto onArrival = center.addObserver(solvane::bridge::kLiveViewData, nullptr,
            [&](const platform::Notification& n) {
                frameArrived = true;
                ++delivered;
                // The module may fetch faster than the camera makes pictures.
                const auto* frame = n.find<std::shared_ptr<const solvane::bridge::LiveViewFrame>>(
                    solvane::bridge::kDataKey);
                const std::uint64_t picture = frame && *frame ? pictureKey((*frame)->image) : 0;
                distinct += picture != lastPicture;
                lastPicture = picture;
            });

        auto controller = std::make_unique<solvane::bridge::AppController>();
        std::shared_ptr<solvane::bridge::DeviceDetails> camera;
        const auto fail = [&](const char* what) {
            std::fprintf(stderr, "%s\n%s", what, console.str().c_str());
        };
        if (!controller->loadHvModule() || !controller->initializeSDK())
            fail("cannot load or initialise the module");
        else if (!pumpUntil([&] { return controller->enumDevices() && !controller->devices().empty(); }, 20s))
            fail("the camera was not found");
        else if (camera = controller->devices().front(); !controller->connectDevice(camera->ID).connected)
            fail("cannot connect the camera");
        else {
            solvane::liveview::LiveViewWindowController window(false);
            if (mode.overlays) {
                auto& s = window.state;
                s.isFocusAreaDisplayOnLV = s.isGridDisplayOnLV = s.isLevelBarDisplayOnLV = true;
                s.isHighLightDispalyOnLV = s.isHistogramDispalyOnLV = s.isZoomNavigationDisplayOnLV = true;
                window.resize(mode.width, mode.height);
            }
            window.show();
            solvane::liveview::LiveViewScreen screen(
                window, [&] { return controller.get(); }, [&] { return camera; });
            screen.startLV(true);
            if (!pumpUntil([&] { return screen.framesShown() >= 30; }, 20s)) {
                fail("no live view");
            } else {
                // One run of the application's loop; a timer closes each window.
                int deliveredBefore = delivered, distinctBefore = distinct, shownBefore = screen.framesShown();
                double cpuBefore = threadCpuMs(), processBefore = processCpuMs();
                auto started = Clock::now();
                mainMs.clear();
                QTimer windowEnd;
                QObject::connect(&windowEnd, &QTimer::timeout, &app, [&] {
                    Window f;
                    f.seconds = std::chrono::duration<double>(Clock::now() - started).count();
                    f.mainCpuMs = threadCpuMs() - cpuBefore;
                    f.processCpuMs = processCpuMs() - processBefore;
                    f.delivered = delivered - deliveredBefore;
                    f.distinct = distinct - distinctBefore;
                    f.shown = screen.framesShown() - shownBefore;
                    f.mainMs.swap(mainMs);
                    figures.push_back(std::move(f));
                    if (int(figures.size()) == windows)
                        app.quit();
                    deliveredBefore = delivered, distinctBefore = distinct, shownBefore = screen.framesShown();
                    cpuBefore = threadCpuMs();
                    processBefore = processCpuMs();
                    started = Clock::now();
                });
                windowEnd.start(std::chrono::seconds(seconds));
                app.exec();
                result = 0;
            }
            screen.stopLV();
            pumpUntil([&] { return !camera->iSLiveViewStatusON; }, 10s);
            controller->disConnectDevice();
        }
        controller->freeSDK();
        controller.reset();
        center.removeObserver(onArrival);
        solvane::bridge::HvManager::console = &std::cout;
    }
    bench::stop(sim);
    std::filesystem::remove_all(home);
    if (result != 0)
        return result;

    if (mode.overlays)
        std::printf("live view through the application with every overlay, window %dx%d, %s, camera %d frames/s at "
                    "1024x682\n", mode.width, mode.height, label.c_str(), kCameraFps);
    else
        std::printf("live view through the application, %s, camera %d frames/s at 1024x682\n", label.c_str(),
                    kCameraFps);
    std::vector<double> deliveredFps, distinctFps, shownFps, cpuPerFrame, cores, allMainMs;
    for (const Window& f : figures) {
        deliveredFps.push_back(double(f.delivered) / f.seconds);
        distinctFps.push_back(double(f.distinct) / f.seconds);
        shownFps.push_back(double(f.shown) / f.seconds);
        cpuPerFrame.push_back(f.shown > 0 ? f.mainCpuMs / f.shown : 0);
        cores.push_back(f.processCpuMs / 1000 / f.seconds);
        allMainMs.insert(allMainMs.end(), f.mainMs.begin(), f.mainMs.end());
        std::printf("  %.1f s: delivered %.1f/s (new pictures %.1f/s), shown %.1f/s, main thread per frame median "
                    "%.2f ms, 99th %.2f ms, CPU %.2f ms per shown frame, process %.3f cores\n",
                    f.seconds, deliveredFps.back(), distinctFps.back(), shownFps.back(), bench::median(f.mainMs),
                    bench::percentile(f.mainMs, 0.99), cpuPerFrame.back(), cores.back());
    }
    const double delivered = bench::median(deliveredFps), shown = bench::median(shownFps);
    std::printf("over %zu windows of %d s:\n", figures.size(), seconds);
    std::printf("  frames delivered per second:      %s\n", bench::spread(deliveredFps, "/s", 1, "windows").c_str());
    std::printf("  of them new pictures per second:  %s\n", bench::spread(distinctFps, "/s", 1, "windows").c_str());
    std::printf("  frames shown per second:          %s   target every frame delivered: %s\n",
                bench::spread(shownFps, "/s", 1, "windows").c_str(), verdict(shown >= delivered - 0.5));
    std::printf("  main-thread time per frame:       %s   target 99th < %.0f ms: %s\n",
                bench::spread(allMainMs, "ms", 2, "frames").c_str(), kTargetMainMs,
                verdict(!allMainMs.empty() && bench::percentile(allMainMs, 0.99) < kTargetMainMs));
    std::printf("  main-thread CPU per shown frame:  %s\n", bench::spread(cpuPerFrame, "ms", 2, "windows").c_str());
    std::printf("  CPU of the whole process:         %s   target < %.2f core: %s\n",
                bench::spread(cores, "cores", 3, "windows").c_str(), kTargetCores, verdict(bench::median(cores) < kTargetCores));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("SOLVANE_STAGE_DIR", SOLVANE_STAGE_ROOT, 0);
    if (argc == 6 && std::string(argv[1]) == "--once")
        return measure(argc, argv, std::atoi(argv[2]), std::atoi(argv[3]), parseMode(argv[4]), argv[5]);
    std::vector<std::string> rest(argv + 1, argv + argc);
    const bool overlays = std::erase(rest, std::string("--overlays")) > 0;
    const int seconds = rest.size() > 0 ? std::clamp(std::atoi(rest[0].c_str()), 1, 600) : 5;
    const int windows = rest.size() > 1 ? std::clamp(std::atoi(rest[1].c_str()), 1, 50) : 5;
    bench::printLoad("at the start");
    bool passed = bench::runAtShippedPauseAndZero({"--once", std::to_string(seconds), std::to_string(windows), "plain"});
    // The picture at 1024x682 (the window adds its bars: 224 points), then a window of 1920x1080.
    for (const char* size : {"1024x906", "1920x1080"}) {
        if (overlays)
            passed = bench::runAtShippedPauseAndZero({"--once", std::to_string(seconds), std::to_string(windows), size})
                && passed;
    }
    bench::printLoad("at the end");
    return passed ? 0 : 1;
}
