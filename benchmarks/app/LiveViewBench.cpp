// Live view from the simulated camera through the whole application path:
// `camera-sim` as its own process makes 1024x682 frames at 60 per second
// (`--camera WxH` another size, up to 4096 a side);
// the staged Tavmod.so fetches them and hands them to the application's
// bridge (HvManager), whose frame hand-off waits until the main thread has
// shown each one: the live-view screen decodes it, computes the histogram and
// the window paints.
//
// Runs twice, each in a process of its own (the module reads its pause once):
// first at the shipped settings (the module's pause between frames, 30 ms),
// then with a tuned setting, the pause at 0 (SOLVANE_CSL_LIVEVIEW_PASS_MS=0).
// Prints for each, per measuring window and over all windows:
//   delivered/s  frames that reached the main thread ("LiveViewData"), apart
//                as new pictures and repeats (the module fetches faster than
//                the camera makes pictures, and a repeat is the last picture
//                again with a fresh header);
//   new pictures shown/s, against the camera's rate: the camera makes
//                `kCameraFps` pictures a second, and the share of them that
//                reached the screen is the headline (target: every one, in
//                every window). The camera's count is its own: each picture
//                is told by its place in the camera's ring of pictures (the
//                bench makes the same ring), so a window counts the camera's
//                pictures after the last one shown before it up to the last
//                one it showed;
//   repeats shown/s apart (a repeat shows no new picture), and the repeats
//                stopped as the module handed them over, before the main
//                thread: the main thread's CPU per repeat is also given per
//                repeat fetched, the stopped ones counted at nothing;
//   main-thread time per new picture (the headline), median, 99th percentile
//                and number of frames, and per repeat apart: the time the main
//                thread spends handling events from one frame's arrival to the
//                next one's (the frame's notifications, the overlays and the
//                window's paint), idle time left out, each frame on its own
//                when one event brings several;
//   CPU: the main thread's per new picture and per repeat apart (from the
//                frame's arrival to the next one's, as the time above), and
//                the whole process's in cores.
// The machine's load is printed at the start and the end, and the last
// minute's load beside every figure (other work on the machine moves them).
//
// The windows start after a warm-up of `kWarmUp` past the first 30 pictures
// shown: in live view's first seconds the allocator's arenas and the
// toolkit's caches settle (up to about a MiB of resident memory, at 3840x2560
// with every overlay), and from then on the memory stays where it is but for
// one step the warm-up leaves: the toolkit's painting buffers on the frame
// threads (its stroker's and rasterizer's, kept per thread) grow to the
// largest histogram curve they have drawn, about 0.1-0.2 MiB over the first
// two or three minutes with every overlay, then no more (600 s runs). The
// growth bound's slack takes it. The resident memory is taken at the first
// window's start and the last one's end.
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

#include "../../tests/app/liveview/window/TestScreenHost.h"
#include "../../tests/app/shared/CameraLinkDouble.h"
#include "BenchProcess.h"
#include "app/bridge/AppController.h"
#include "app/model/DeviceDetails.h"
#include "app/bridge/HvManager.h"
#include "app/bridge/TrovNotifications.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/model/liveview/frames/LiveViewImage.h"
#include "app/model/liveview/frames/RepeatStop.h"
#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/QtRunLoop.h"
#include "simulator/core/LiveViewSource.h"

#include <QApplication>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::uint16_t kPtpIpPort = 15740;
constexpr int kCameraFps = 60;
constexpr double kTargetMainMs = 4;
// The whole process at pause 0: the bare picture, and with every overlay on.
constexpr double kTargetCores = 0.25, kTargetCoresOverlays = 0.5;
// The process's resident memory may grow from the first window's start to
// the last one's end by this much (the allocator's and caches' steps, the
// toolkit's painting buffers among them) and a
// byte for each frame delivered: anything kept per frame grows past it.
constexpr double kGrowthSlackKiB = 256, kGrowthBytesPerFrame = 1;
constexpr auto kWarmUp = std::chrono::seconds(10);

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

// The application object that times every event the main thread handles:
// all of the main thread's work (run-loop sources, paints, timers) arrives as
// an event. One event may hold several frames (the run loop's notifier runs
// many sources in one), so an event's span can be split where a frame
// arrives: `split` hands over the time since the event began or the last
// split, and the rest of the outermost event's span goes to `onBusy`.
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
        spanStart_ = Clock::now();
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        if (onBusy)
            onBusy(std::chrono::duration<double, std::milli>(Clock::now() - spanStart_).count());
        return handled;
    }
    // In ms; 0 outside an event.
    double split()
    {
        if (depth_ == 0)
            return 0;
        const auto now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - spanStart_).count();
        spanStart_ = now;
        return ms;
    }
    std::function<void(double)> onBusy;

private:
    int depth_ = 0;
    Clock::time_point spanStart_;
};

struct Window {
    double seconds = 0;
    int delivered = 0, distinct = 0, shownNew = 0, shownRepeats = 0;
    // Repeats stopped as they arrived from the module, before the main thread.
    long stopped = 0;
    // The camera's pictures after the last one shown before the window, up
    // to the last one shown in it.
    long made = 0;
    double processCpuMs = 0;
    // Main-thread CPU of the new pictures' spans and of the repeats'.
    double newCpuMs = 0, repeatCpuMs = 0;
    // Main-thread time per frame, for new pictures and for repeats: how many,
    // the median and the 99th percentile.
    struct Times {
        std::size_t count = 0;
        double median = 0, p99 = 0;
    } newMs, repeatMs;
    std::string load;
    // The process's memory at the window's end.
    struct Memory {
        double residentMiB = 0;
        // The allocator's: what its blocks hold, and what it has mapped for them.
        double heapInUseMiB = 0, heapMappedMiB = 0;
        // The frame path's buffers made so far: pixels and frames' bytes.
        std::uint64_t pixelBuffers = 0, byteBuffers = 0;
    } memory;
};

Window::Memory memoryNow()
{
    const struct mallinfo2 heap = ::mallinfo2();
    constexpr double kMiB = 1024.0 * 1024.0;
    return {bench::statusMiB("VmRSS"), double(heap.uordblks + heap.hblkhd) / kMiB,
        double(heap.arena + heap.hblkhd) / kMiB, solvane::liveview::framePixelBuffersMade(),
        solvane::liveview::frameByteBuffersMade()};
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

// The camera plays a ring of pictures in order; the same ring made here
// gives each delivered picture its place, so the number of pictures the
// camera made between two of them is known even when some never arrive.
class CameraRing {
public:
    CameraRing(int width, int height)
    {
        sim::LiveViewSource source(width, height, kCameraFps);
        source.largestJpeg(); // encodes the ring
        for (int place = 0; place < sim::LiveViewSource::kRingSize; ++place)
            places_.emplace(bench::pictureKey(source.jpeg(std::uint32_t(place + 1))), place);
    }
    // Unique keys: otherwise two places cannot be told apart.
    bool usable() const { return places_.size() == std::size_t(sim::LiveViewSource::kRingSize); }
    // The place of a picture in the ring, -1 for one not of it.
    int placeOf(std::uint64_t key) const
    {
        const auto found = places_.find(key);
        return found == places_.end() ? -1 : found->second;
    }
    // The camera's pictures from the one at `from` to the one at `to`
    // (fewer than a ring's length apart).
    static int stepsBetween(int from, int to)
    {
        return (to - from + sim::LiveViewSource::kRingSize) % sim::LiveViewSource::kRingSize;
    }

private:
    std::map<std::uint64_t, int> places_;
};


// What a run draws: the bare picture, or every overlay in a window of a size;
// and the size of the camera's frames.
struct Mode {
    bool overlays = false;
    int width = 0, height = 0;
    int cameraWidth = 1024, cameraHeight = 682;
};

// "plain", or the window size "WxH" with every overlay on; then the camera's "WxH".
Mode parseMode(const std::string& text, const std::string& camera)
{
    Mode m;
    m.overlays = bench::parseSize(text, m.width, m.height);
    bench::parseSize(camera, m.cameraWidth, m.cameraHeight);
    return m;
}

// One measurement in this process, at the pause its environment gives.
int measure(int argc, char** argv, int seconds, int windows, const Mode& mode, const std::string& label)
{
    const std::string home = bench::privateHome("liveview-bench");
    bench::announceCamera(kPtpIpPort);

    std::vector<std::string> simArguments {
        SOLVANE_CAMERA_SIM, "--port", std::to_string(kPtpIpPort), "--live-view-fps", std::to_string(kCameraFps)};
    if (mode.cameraWidth != 1024 || mode.cameraHeight != 682) {
        const auto shipped = std::filesystem::path(SOLVANE_CAMERA_SIM).parent_path() / "camera-sim-models" / "Y20.json";
        const std::string model = bench::cameraModelOfSize(shipped.string(), home, mode.cameraWidth, mode.cameraHeight);
        if (model.empty()) {
            std::fprintf(stderr, "cannot write the camera model\n");
            std::filesystem::remove_all(home);
            return 1;
        }
        simArguments.insert(simArguments.end(), {"--model", model});
    }
    if (mode.overlays)
        simArguments.insert(simArguments.end(), {"--live-view-faces", "12"});
    bench::Child sim = bench::spawnCamera(simArguments, kPtpIpPort);
    if (sim.pid < 0) {
        std::filesystem::remove_all(home);
        return 1;
    }

    int result = 1;
    std::vector<Window> figures;
    figures.reserve(std::size_t(windows));
    // Counted, not kept per frame: the process's memory stays as it was.
    bench::Samples allNew, allRepeat;
    // Resident memory at the first window's start and the last one's end, and the frames between.
    Window::Memory atStart, atEnd;
    long framesBetween = 0;
    int foreignPictures = 0;
    const CameraRing ring(mode.cameraWidth, mode.cameraHeight);
    if (!ring.usable()) {
        std::fprintf(stderr, "the camera's pictures cannot be told apart\n");
        bench::stop(sim);
        std::filesystem::remove_all(home);
        return 1;
    }
    {
        TimedApplication app(argc, argv);
        platform::ui::QtMainRunLoop qtLoop;
        std::ostringstream console;
        solvane::bridge::HvManager::console = &console;
        auto& center = platform::NotificationCenter::defaultCenter();

        // Main-thread time per frame: the busy time from the frame's arrival
        // (this observer, registered before the application's, sees it first)
        // to the next frame's, its paint among it, even when several frames
        // arrive in one event.
        int delivered = 0, distinct = 0, shownNew = 0, shownRepeats = 0;
        std::uint64_t lastPicture = 0;
        bool frameNew = false;
        double frameBusyMs = -1; // -1: no frame yet
        bench::Samples newMs, repeatMs;
        // The main thread's CPU at the last arrival, and the spans' sums.
        double cpuAtArrival = -1, newCpuMs = 0, repeatCpuMs = 0;
        // The camera's count, as the ring places of the delivered pictures
        // add up: the newest delivered, its number, and the number of the
        // last new picture that reached the screen.
        int lastPlace = -1;
        long cameraNumber = 0, frameNumber = 0, lastShownNumber = 0;
        // Whether a frame was drawn is known when the next one arrives (or a
        // window ends): the screen's count has moved since its arrival.
        const solvane::liveview::LiveViewScreen* shownBy = nullptr;
        int shownAtArrival = 0;
        const auto settleShown = [&] {
            if (!shownBy)
                return;
            if (shownBy->framesShown() != shownAtArrival) {
                ++(frameNew ? shownNew : shownRepeats);
                if (frameNew)
                    lastShownNumber = frameNumber;
            }
            shownAtArrival = shownBy->framesShown();
        };
        app.onBusy = [&](double ms) {
            if (frameBusyMs >= 0)
                frameBusyMs += ms;
        };
        const auto onArrival = center.addObserver(std::string(Constants::liveViewDataNotif), nullptr,
            [&](const platform::Notification& n) {
                const double before = app.split();
                const double cpuNow = threadCpuMs();
                if (frameBusyMs >= 0) {
                    (frameNew ? newMs : repeatMs).add(frameBusyMs + before);
                    (frameNew ? newCpuMs : repeatCpuMs) += cpuNow - cpuAtArrival;
                }
                cpuAtArrival = cpuNow;
                frameBusyMs = 0;
                settleShown();
                ++delivered;
                // The module may fetch faster than the camera makes pictures.
                const auto* frame = n.find<std::shared_ptr<const solvane::bridge::LiveViewFrame>>(
                    solvane::bridge::kDataKey);
                const std::uint64_t picture = frame && *frame ? bench::pictureKey((*frame)->image) : 0;
                frameNew = picture != lastPicture;
                distinct += frameNew;
                lastPicture = picture;
                if (frameNew) {
                    const int place = ring.placeOf(picture);
                    if (place < 0)
                        ++foreignPictures;
                    else
                        cameraNumber += lastPlace < 0 ? 1 : CameraRing::stepsBetween(lastPlace, place);
                    lastPlace = place < 0 ? lastPlace : place;
                    frameNumber = cameraNumber;
                }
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
            TestScreenHost host;
            BridgeLinkDouble screenLink([&] { return controller.get(); });
            solvane::liveview::LiveViewScreen screen(
                window, host, screenLink, controller.get(), [&] { return camera; });
            shownBy = &screen;
            shownAtArrival = screen.framesShown();
            screen.startLV(true);
            if (!pumpUntil([&] { return screen.framesShown() >= 30; }, 20s)) {
                fail("no live view");
            } else {
                const auto warm = Clock::now() + kWarmUp;
                pumpUntil([&] { return Clock::now() >= warm; }, kWarmUp + 1s);
                // One run of the application's loop; a timer closes each window.
                settleShown();
                atStart = memoryNow();
                const int deliveredAtStart = delivered;
                int deliveredBefore = delivered, distinctBefore = distinct;
                int shownNewBefore = shownNew, shownRepeatsBefore = shownRepeats;
                long shownNumberBefore = lastShownNumber;
                auto stoppedBefore = solvane::liveview::repeatsStopped();
                double processBefore = processCpuMs();
                auto started = Clock::now();
                newMs.clear();
                repeatMs.clear();
                newCpuMs = repeatCpuMs = 0;
                QTimer windowEnd;
                QObject::connect(&windowEnd, &QTimer::timeout, &app, [&] {
                    settleShown();
                    Window f;
                    f.seconds = std::chrono::duration<double>(Clock::now() - started).count();
                    f.processCpuMs = processCpuMs() - processBefore;
                    f.made = lastShownNumber - shownNumberBefore;
                    f.newCpuMs = std::exchange(newCpuMs, 0);
                    f.repeatCpuMs = std::exchange(repeatCpuMs, 0);
                    f.delivered = delivered - deliveredBefore;
                    f.distinct = distinct - distinctBefore;
                    f.shownNew = shownNew - shownNewBefore;
                    f.shownRepeats = shownRepeats - shownRepeatsBefore;
                    f.stopped = long(solvane::liveview::repeatsStopped() - stoppedBefore);
                    stoppedBefore = solvane::liveview::repeatsStopped();
                    for (auto [times, counted, all] : {std::tuple {&f.newMs, &newMs, &allNew},
                             std::tuple {&f.repeatMs, &repeatMs, &allRepeat}}) {
                        *times = {counted->count(), counted->median(), counted->percentile(0.99)};
                        all->add(*counted);
                        counted->clear();
                    }
                    f.load = bench::loadNow();
                    f.memory = memoryNow();
                    figures.push_back(std::move(f));
                    if (int(figures.size()) == windows) {
                        atEnd = f.memory;
                        framesBetween = delivered - deliveredAtStart;
                        app.quit();
                    }
                    deliveredBefore = delivered, distinctBefore = distinct;
                    shownNewBefore = shownNew, shownRepeatsBefore = shownRepeats;
                    shownNumberBefore = lastShownNumber;
                    processBefore = processCpuMs();
                    started = Clock::now();
                });
                windowEnd.start(std::chrono::seconds(seconds));
                app.exec();
                result = 0;
            }
            shownBy = nullptr;
            screen.stopLV();
            pumpUntil([&] { return !camera->liveView().iSLiveViewStatusON; }, 10s);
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

    const std::string camera = std::to_string(mode.cameraWidth) + "x" + std::to_string(mode.cameraHeight);
    if (mode.overlays)
        std::printf("live view through the application with every overlay, window %dx%d, %s, camera %d frames/s at "
                    "%s\n", mode.width, mode.height, label.c_str(), kCameraFps, camera.c_str());
    else
        std::printf("live view through the application, %s, camera %d frames/s at %s\n", label.c_str(), kCameraFps,
                    camera.c_str());
    const bool atPauseZero = label.find("pause 0") != std::string::npos;
    std::vector<double> stoppedFps, cpuPerFetchedRepeat, deliveredFps, distinctFps, repeatFps, shownNewFps, shownRepeatFps, madeFps, share,
        cpuPerNew, cpuPerRepeat, cores, p99s;
    bool everyPicture = true;
    for (const Window& f : figures) {
        deliveredFps.push_back(double(f.delivered) / f.seconds);
        distinctFps.push_back(double(f.distinct) / f.seconds);
        repeatFps.push_back(double(f.delivered - f.distinct) / f.seconds);
        stoppedFps.push_back(double(f.stopped) / f.seconds);
        const long fetchedRepeats = f.delivered - f.distinct + f.stopped;
        cpuPerFetchedRepeat.push_back(fetchedRepeats == 0 ? 0 : f.repeatCpuMs / double(fetchedRepeats));
        shownNewFps.push_back(double(f.shownNew) / f.seconds);
        shownRepeatFps.push_back(double(f.shownRepeats) / f.seconds);
        madeFps.push_back(double(f.made) / f.seconds);
        share.push_back(f.made > 0 ? 100.0 * f.shownNew / double(f.made) : 0);
        everyPicture = everyPicture && f.made > 0 && f.shownNew == f.made;
        cpuPerNew.push_back(f.newMs.count == 0 ? 0 : f.newCpuMs / double(f.newMs.count));
        cpuPerRepeat.push_back(f.repeatMs.count == 0 ? 0 : f.repeatCpuMs / double(f.repeatMs.count));
        cores.push_back(f.processCpuMs / 1000 / f.seconds);
        p99s.push_back(f.newMs.p99);
        std::printf("  %.1f s: new pictures shown %d of the %ld the camera made (%.1f %%), %.1f/s of the camera's "
                    "%.1f/s, repeats shown %.1f/s, stopped before the main thread %.1f/s; delivered %.1f/s (new %.1f/s, repeats %.1f/s); main thread per "
                    "new picture median %.2f ms, 99th %.2f ms (per repeat: median %.2f, 99th %.2f); main-thread CPU "
                    "per new picture %.2f ms, per repeat %.2f ms; process %.3f cores, %s; at its end resident %.2f MiB, "
                    "heap in use %.2f MiB of %.2f MiB mapped\n",
                    f.seconds, f.shownNew, f.made, share.back(), shownNewFps.back(), madeFps.back(),
                    shownRepeatFps.back(), stoppedFps.back(), deliveredFps.back(), distinctFps.back(), repeatFps.back(),
                    f.newMs.median, p99s.back(), f.repeatMs.median,
                    f.repeatMs.p99, cpuPerNew.back(), cpuPerRepeat.back(), cores.back(),
                    f.load.c_str(), f.memory.residentMiB, f.memory.heapInUseMiB, f.memory.heapMappedMiB);
    }
    if (foreignPictures > 0)
        std::printf("  %d new pictures were not of the camera's ring: the camera's count leaves them out\n",
                    foreignPictures);
    const auto windowsUnder = std::count_if(p99s.begin(), p99s.end(), [](double v) { return v < kTargetMainMs; });
    const double coresTarget = mode.overlays ? kTargetCoresOverlays : kTargetCores;
    const double worstShare = share.empty() ? 0 : *std::min_element(share.begin(), share.end());
    const std::string load = bench::loadNow();
    std::printf("over %zu windows of %d s (%s at the end):\n", figures.size(), seconds, load.c_str());
    std::printf("  new pictures shown per second:    %s   of the camera's %d/s\n",
                bench::spread(shownNewFps, "/s", 1, "windows").c_str(), kCameraFps);
    std::printf("  pictures the camera made per s:   %s   (its own count)\n",
                bench::spread(madeFps, "/s", 1, "windows").c_str());
    // At the shipped pause the module fetches at most about 33 times a second, below the camera's rate.
    if (atPauseZero)
        std::printf("  camera's pictures on the screen:  %s, worst window %.1f %%   target every picture the camera "
                    "made, in every window: %s\n",
                    bench::spread(share, "%", 1, "windows").c_str(), worstShare, verdict(everyPicture));
    else
        std::printf("  camera's pictures on the screen:  %s, worst window %.1f %%\n",
                    bench::spread(share, "%", 1, "windows").c_str(), worstShare);
    std::printf("  main-thread time per new picture: %s   target 99th < %.0f ms: %s\n",
                allNew.spread("ms", 2, "frames").c_str(), kTargetMainMs,
                verdict(!allNew.empty() && allNew.percentile(0.99) < kTargetMainMs));
    std::printf("  99th of each window under %.0f ms: in %ld of %zu windows   target every window: %s\n",
                kTargetMainMs, long(windowsUnder), p99s.size(), verdict(std::size_t(windowsUnder) == p99s.size()));
    std::printf("  main-thread time per repeat:      %s\n", allRepeat.spread("ms", 2, "frames").c_str());
    std::printf("  repeats shown per second:         %s\n",
                bench::spread(shownRepeatFps, "/s", 1, "windows").c_str());
    std::printf("  repeats stopped before the main thread per second: %s\n",
                bench::spread(stoppedFps, "/s", 1, "windows").c_str());
    std::printf("  frames delivered per second:      %s\n", bench::spread(deliveredFps, "/s", 1, "windows").c_str());
    std::printf("    of them new pictures:           %s\n", bench::spread(distinctFps, "/s", 1, "windows").c_str());
    std::printf("    of them repeats:                %s\n", bench::spread(repeatFps, "/s", 1, "windows").c_str());
    std::printf("  main-thread CPU per new picture:  %s   (repeats apart)\n",
                bench::spread(cpuPerNew, "ms", 2, "windows").c_str());
    std::printf("  main-thread CPU per repeat:       %s\n", bench::spread(cpuPerRepeat, "ms", 2, "windows").c_str());
    std::printf("    per repeat fetched, the stopped ones among them: %s\n",
                bench::spread(cpuPerFetchedRepeat, "ms", 3, "windows").c_str());
    if (atPauseZero)
        std::printf("  CPU of the whole process:         %s   target < %.2f core at pause 0: %s\n",
                    bench::spread(cores, "cores", 3, "windows").c_str(), coresTarget,
                    verdict(bench::median(cores) < coresTarget));
    else
        std::printf("  CPU of the whole process:         %s\n", bench::spread(cores, "cores", 3, "windows").c_str());
    const double residentStartMiB = atStart.residentMiB, residentEndMiB = atEnd.residentMiB;
    const double grownKiB = (residentEndMiB - residentStartMiB) * 1024;
    const double boundKiB = kGrowthSlackKiB + kGrowthBytesPerFrame * double(framesBetween) / 1024;
    const bool flat = residentStartMiB > 0 && grownKiB < boundKiB;
    std::printf("  resident memory:                  %.1f MiB at the first window's start (after %lld s of warm-up, which leaves the toolkit's painting buffers up to about 0.2 MiB to grow, inside the slack), "
                "%.1f MiB at the last one's end: %+.0f KiB over %ld frames delivered (%.2f bytes each)   target growth "
                "< %.0f KiB + %.0f byte a frame (%.0f KiB): %s\n",
                residentStartMiB, static_cast<long long>(kWarmUp.count()), residentEndMiB, grownKiB, framesBetween,
                framesBetween > 0 ? grownKiB * 1024 / double(framesBetween) : 0.0, kGrowthSlackKiB,
                kGrowthBytesPerFrame, boundKiB, verdict(flat));
    // What the resident size is made of: a step in the heap's mapped size with its use flat is the allocator's.
    std::printf("    the allocator's heap over the same span: in use %.1f -> %.1f MiB (%+.0f KiB), mapped %.1f -> %.1f MiB "
                "(%+.0f KiB); buffers made for frames in it: %llu for pixels, %llu for frames' bytes\n",
                atStart.heapInUseMiB, atEnd.heapInUseMiB, (atEnd.heapInUseMiB - atStart.heapInUseMiB) * 1024,
                atStart.heapMappedMiB, atEnd.heapMappedMiB, (atEnd.heapMappedMiB - atStart.heapMappedMiB) * 1024,
                static_cast<unsigned long long>(atEnd.pixelBuffers - atStart.pixelBuffers),
                static_cast<unsigned long long>(atEnd.byteBuffers - atStart.byteBuffers));
    std::fflush(stdout);
    return flat ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("SOLVANE_STAGE_DIR", SOLVANE_STAGE_ROOT, 0);
    if (argc == 7 && std::string(argv[1]) == "--once")
        return measure(argc, argv, std::atoi(argv[2]), std::atoi(argv[3]), parseMode(argv[4], argv[5]), argv[6]);
    std::vector<std::string> rest(argv + 1, argv + argc);
    const bool overlays = std::erase(rest, std::string("--overlays")) > 0;
    std::string camera = "1024x682";
    if (const auto at = std::find(rest.begin(), rest.end(), std::string("--camera")); at != rest.end()) {
        int w = 0, h = 0;
        if (at + 1 == rest.end() || !bench::parseSize(*(at + 1), w, h)) {
            std::fprintf(stderr, "usage: liveview-bench [seconds] [windows] [--overlays] [--camera WxH]\n");
            return 2;
        }
        camera = *(at + 1);
        rest.erase(at, at + 2);
    }
    const int seconds = rest.size() > 0 ? std::clamp(std::atoi(rest[0].c_str()), 1, 600) : 5;
    const int windows = rest.size() > 1 ? std::clamp(std::atoi(rest[1].c_str()), 1, 50) : 5;
    bench::printLoad("at the start");
    bool passed = bench::runAtShippedPauseAndZero(
        {"--once", std::to_string(seconds), std::to_string(windows), "plain", camera});
    // The picture at 1024x682 (the window adds its bars: 224 points), then a window of 1920x1080.
    for (const char* size : {"1024x906", "1920x1080"}) {
        if (overlays)
            passed = bench::runAtShippedPauseAndZero(
                         {"--once", std::to_string(seconds), std::to_string(windows), size, camera})
                && passed;
    }
    bench::printLoad("at the end");
    return passed ? 0 : 1;
}
