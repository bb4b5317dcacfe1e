// A setting written from a dialog, through the whole application path, while
// live view runs: `camera-sim` as its own process (live view at 60 frames per
// second), the staged Tavmod.so, the bridge, the camera's write road and the
// dialogs. Silent shooting is switched 100 times, 50 ms apart, from one of
// three open silent-shooting dialogs (an AE-lock dialog open beside them);
// each write is timed from the press until the camera has taken it, the value read back
// is in the model and every open dialog shows it.
//
// Prints, at the shipped settings and then with the module's live-view pause
// at 0 (each in a process of its own):
//   press to shown in every dialog: median, 99th percentile, writes;
//   the press itself on the main thread (it never waits for the camera);
//   each step of the road: the press to the road's first camera call (the
//   hand-over to the camera's queue), every camera call the road makes in
//   turn (the write, with any read the bridge makes before it, and the read
//   back), and in each call the camera transactions the module makes in it
//   (each by its operation and property), the transactions of the module's
//   other threads meanwhile (the camera carries one at a time) and the rest
//   of the call (the module's own work), the last call to the value in the
//   model (the hop to the main thread), and the model to every dialog
//   showing it;
//   live view during the writes: frames delivered, shown, lost (delivered
//   but never shown) and new pictures per second.
// The machine's load is printed at the start and the end.
//
// The application finds network cameras on PTP-IP's port 15740 only, so run
// it in a network namespace of its own, and in an IPC namespace too (the
// module's System V keys are machine-wide, so runs beside each other collide):
//   unshare -rni -- sh -c 'ip link set lo up && exec setting-write-bench [writes]'
// Not a test: run it by hand.

#include "../../tests/app/liveview/window/TestScreenHost.h"
#include "../../tests/app/shared/CameraLinkDouble.h"
#include "../../tests/app/panes/settingpane/DialogCameraDouble.h"
#include "../../tests/app/panes/settingpane/WriteRoadHostDouble.h"
#include "BenchProcess.h"
#include "app/bridge/AppController.h"
#include "app/model/DeviceDetails.h"
#include "app/bridge/HvManager.h"
#include "app/bridge/TrovNotifications.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/camera/CameraRoad.h"
#include "app/panes/settingpane/view/OnOffDialogVC.h"
#include "app/shared/Constants.h"
#include "app/utilities/UndoRedoStacks.h"

#include "../../tests/app/shared/FakeAppDelegate.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/QtRunLoop.h"
#include "HvDriverEntry.h"
#include "ptp/PtpCodes.h"

#include <QApplication>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <type_traits>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The module's camera transactions as the driver's entry sees them: this
// program defines the entry itself and exports it, so the module's calls
// reach it first and are passed on to the driver's.
namespace transactions {
struct Done {
    std::uint16_t code = 0;
    std::uint32_t property = 0; // the first parameter
    pid_t thread = 0;
    std::chrono::steady_clock::time_point started, ended;
};
std::mutex mutex;
std::vector<Done> done;

// The transactions made on `thread` between `from` and `to`, in order.
std::vector<Done> madeIn(pid_t thread, std::chrono::steady_clock::time_point from,
    std::chrono::steady_clock::time_point to)
{
    std::lock_guard lock(mutex);
    std::vector<Done> in;
    for (const Done& d : done)
        if (d.thread == thread && d.started >= from && d.ended <= to)
            in.push_back(d);
    return in;
}

// How long transactions of other threads (live view, the event check) took
// between `from` and `to`: the camera carries one at a time, so a call of
// `thread` waits for them.
double othersMs(pid_t thread, std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    std::lock_guard lock(mutex);
    std::chrono::steady_clock::duration sum {};
    for (const Done& d : done)
        if (d.thread != thread && d.ended > from && d.started < to)
            sum += std::min(d.ended, to) - std::max(d.started, from);
    return std::chrono::duration<double, std::milli>(sum).count();
}

void forget()
{
    std::lock_guard lock(mutex);
    done.clear();
}
} // namespace transactions

extern "C" HVD_RESULT HvDriverMacOSXEntry(uint32_t command, HVD_REQUEST* request, HVD_CONTEXT* context)
{
    if (command != HVD_SEL_EXECUTE_IO || request == nullptr)
        return bench::passToDriver("setting-write-bench", command, request, context);
    transactions::Done d;
    if (const auto* block = reinterpret_cast<const HVD_PTP_BLOCK*>(request->Word[6])) {
        d.code = block->Code;
        d.property = block->Count > 0 ? block->Param[0] : 0;
    }
    d.thread = ::gettid();
    d.started = std::chrono::steady_clock::now();
    const HVD_RESULT result = bench::passToDriver("setting-write-bench", command, request, context);
    d.ended = std::chrono::steady_clock::now();
    std::lock_guard lock(transactions::mutex);
    transactions::done.push_back(d);
    return result;
}

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using namespace solvane;
using namespace solvane::settingpane;
using namespace solvane::camera;

constexpr std::uint16_t kPtpIpPort = 15740;
constexpr int kCameraFps = 60;
constexpr double kTargetMedianMs = 2;
constexpr int kWarmUpWrites = 5;
// Between two writes, as a hand presses: live view runs on meanwhile.
constexpr auto kBetweenWrites = 50ms;

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Turns the main run loop, Qt's events with it, until done() or the limit.
bool turnUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() >= deadline)
            return false;
        platform::RunLoop::main().runOnce(1ms);
    }
    return true;
}

// One camera call of the road, as the bridge was asked it, with its start and end.
struct CameraCall {
    std::string name;
    pid_t thread = 0;
    Clock::time_point started, ended;
};

// The bridge's camera calls, each noted as the road makes it (on its queue).
class TimedCamera final : public solvane::camera::CameraWriter {
public:
    explicit TimedCamera(solvane::camera::CameraWriter& camera)
        : c_(camera)
    {
    }
    // The calls since the last take, in order. Any thread.
    std::vector<CameraCall> take()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(calls_, {});
    }
    bool setBoolCapability(std::int32_t n, bool v) override { return timed("set (bool)", [&] { return c_.setBoolCapability(n, v); }); }
    bool setUnsignedIntCapability(std::int32_t n, std::uint32_t v) override
    {
        return timed("set (unsigned)", [&] { return c_.setUnsignedIntCapability(n, v); });
    }
    bool setEnumCapability(std::int32_t n, std::int32_t i) override
    {
        return timed("set (enumeration, with the bridge's read before it)", [&] { return c_.setEnumCapability(n, i); });
    }
    std::int32_t getBoolCapability(std::int32_t n) override { return timed("read (bool)", [&] { return c_.getBoolCapability(n); }); }
    std::int32_t getUnsignedIntCapability(std::int32_t n) override
    {
        return timed("read (unsigned)", [&] { return c_.getUnsignedIntCapability(n); });
    }
    std::int32_t getEnumCapability(std::int32_t n, std::vector<std::string>* texts) override
    {
        return timed("read (enumeration)", [&] { return c_.getEnumCapability(n, texts); });
    }
    bool setRangeCapability(std::int32_t n, double v) override { return timed("set (range)", [&] { return c_.setRangeCapability(n, v); }); }
    bridge::HvTROVRange getRangeCapability(std::int32_t n) override { return timed("read (range)", [&] { return c_.getRangeCapability(n); }); }
    bool setSkinToneBalanceDataSet(const bridge::HVSkinToneBalanceDataSet& d) override { return c_.setSkinToneBalanceDataSet(d); }
    bridge::HVSkinToneBalanceDataSet getSkinToneBalanceDataSet(std::uint32_t mode) override { return c_.getSkinToneBalanceDataSet(mode); }
    bool setStringStepCapability(std::int32_t n, double steps, std::uint32_t direction) override
    {
        return c_.setStringStepCapability(n, steps, direction);
    }
    bridge::HvTROVStringStep getStringStepCapability(std::int32_t n) override { return c_.getStringStepCapability(n); }
    bool SetSavePath(const std::string& image, const std::string& movie, bool used) override { return c_.SetSavePath(image, movie, used); }
    bool setPointCapability(std::int32_t n, std::int32_t x, std::int32_t y) override { return c_.setPointCapability(n, x, y); }
    bool checkSetAFTrackingPointCapability(std::int32_t n) const override { return c_.checkSetAFTrackingPointCapability(n); }
    bool setAFTrackingPointCapability(std::int32_t n, std::int32_t x, std::int32_t y, std::uint32_t mode) override
    {
        return c_.setAFTrackingPointCapability(n, x, y, mode);
    }
    bool setOperation(std::int32_t n) override { return c_.setOperation(n); }
    bool setSetPowerZoomDrive(std::uint32_t c, std::uint32_t d, std::uint32_t s) override { return c_.setSetPowerZoomDrive(c, d, s); }
    void disConnectDevice() override { c_.disConnectDevice(); }
    void readOperations() override { c_.readOperations(); }

private:
    template <class Call>
    std::invoke_result_t<Call> timed(const char* name, Call call)
    {
        const auto started = Clock::now();
        auto result = call();
        const auto ended = Clock::now();
        std::lock_guard lock(mutex_);
        calls_.push_back({name, ::gettid(), started, ended});
        return result;
    }
    solvane::camera::CameraWriter& c_;
    std::mutex mutex_;
    std::vector<CameraCall> calls_;
};

struct Figures {
    std::vector<double> shownMs;
    std::vector<double> pressMs;
    // The road's steps of every write whose calls came in the same order.
    std::vector<std::pair<std::string, std::vector<double>>> steps;
    int delivered = 0, shown = 0, distinct = 0;
    double seconds = 0;
};

bool showsValue(const OnOffDialogVC& d, std::int32_t value)
{
    const bool on = value == 1;
    return d.ONButton().isOn() == on && d.OFFButton().isOn() == !on;
}

// A camera just listed may refuse its first sessions while it settles: it
// is asked again, within a bound.
bool connectFirst(bridge::AppController& controller, std::shared_ptr<bridge::DeviceDetails>& camera)
{
    const auto deadline = Clock::now() + 20s;
    do {
        camera = controller.devices().front();
        if (controller.connectDevice(camera->ID).connected)
            return true;
    } while (Clock::now() < deadline
        && turnUntil([&] { return controller.enumDevices() && !controller.devices().empty(); }, 5s));
    return false;
}

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// "STC_GetDevicePropDesc 0xD0B4": a transaction by its operation and property.
std::string transactionName(const transactions::Done& d)
{
    const auto operation = solvane::ptp::operationName(d.code);
    char text[96];
    if (operation)
        std::snprintf(text, sizeof text, "%.*s 0x%04X", int(operation->size()), operation->data(), unsigned(d.property));
    else
        std::snprintf(text, sizeof text, "0x%04X 0x%04X", unsigned(d.code), unsigned(d.property));
    return text;
}

// One write's road, step by step; kept when its calls came as the first write's did.
void noteSteps(Figures& out, Clock::time_point pressed, const std::vector<CameraCall>& calls, Clock::time_point inModel,
    Clock::time_point shown)
{
    std::vector<std::pair<std::string, double>> steps {{"press .. the road's first camera call (the queue's hand-over)",
        msBetween(pressed, calls.front().started)}};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (i > 0)
            steps.push_back({"  between the calls", msBetween(calls[i - 1].ended, calls[i].started)});
        const double callMs = msBetween(calls[i].started, calls[i].ended);
        steps.push_back({"camera call: " + calls[i].name, callMs});
        double inTransactions = 0;
        for (const auto& d : transactions::madeIn(calls[i].thread, calls[i].started, calls[i].ended)) {
            const double ms = msBetween(d.started, d.ended);
            inTransactions += ms;
            steps.push_back({"  in it the camera's " + transactionName(d), ms});
        }
        const double othersMs = transactions::othersMs(calls[i].thread, calls[i].started, calls[i].ended);
        steps.push_back({"  in it other threads' transactions (live view, event checks)", othersMs});
        steps.push_back({"  in it the rest (the module's own work)", callMs - inTransactions - othersMs});
    }
    steps.push_back({"last call .. the value in the model (the hop to the main thread)", msBetween(calls.back().ended, inModel)});
    steps.push_back({"the model .. every dialog showing it", msBetween(inModel, shown)});
    if (out.steps.empty())
        for (const auto& [name, ms] : steps)
            out.steps.push_back({name, {}});
    if (out.steps.size() != steps.size())
        return;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (out.steps[i].first != steps[i].first)
            return;
    for (std::size_t i = 0; i < steps.size(); ++i)
        out.steps[i].second.push_back(steps[i].second);
}

// The writes and the live view, in this process.
bool run(int writes, Figures& out)
{
    std::ostringstream console;
    bridge::HvManager::console = &console;
    auto& center = platform::NotificationCenter::defaultCenter();
    FakeAppDelegate appDelegate; // the buttons' font rule reads the display size
    appDelegate.view150 = false;

    int delivered = 0, distinct = 0;
    std::uint64_t lastPicture = 0;
    const auto frames = center.addObserver(std::string(Constants::liveViewDataNotif), nullptr, [&](const platform::Notification& n) {
        ++delivered;
        const auto* f = n.find<std::shared_ptr<const bridge::LiveViewFrame>>(bridge::kDataKey);
        const std::uint64_t picture = f && *f ? bench::pictureKey((*f)->image) : 0;
        distinct += picture != lastPicture;
        lastPicture = picture;
    });

    auto controller = std::make_unique<bridge::AppController>();
    std::shared_ptr<bridge::DeviceDetails> camera;
    bool ok = false;
    const auto fail = [&](const char* what) { std::fprintf(stderr, "%s\n%s", what, console.str().c_str()); };
    if (!controller->loadHvModule() || !controller->initializeSDK()) {
        fail("cannot load or initialise the module");
    } else if (!turnUntil([&] { return controller->enumDevices() && !controller->devices().empty(); }, 20s)) {
        fail("the camera was not found");
    } else if (!connectFirst(*controller, camera)) {
        fail("cannot connect the camera");
    } else {
        liveview::LiveViewWindowController window(false);
        window.show();
        TestScreenHost host;
        BridgeLinkDouble screenLink([&] { return controller.get(); });
        liveview::LiveViewScreen screen(window, host, screenLink, controller.get(), [&] { return camera; });
        screen.startLV(true);

        utilities::UndoRedoStacks stacks;
        UndoListsOf<utilities::UndoRedoStacks> undo(stacks);
        // The camera's one road as the application has it: the menu's.
        TimedCamera menuCamera(*controller);
        solvane::camera::CameraRoad road(&menuCamera, &undo, settingpanetest::roadHost([&] { return camera; }), "camera");
        DialogContext context = settingpanetest::fakeContext();
        settingpanetest::fakeCamera(context).modelOf = [&] { return camera; };
        settingpanetest::fakeCamera(context).capabilityOf = [&](std::int32_t n) { return controller->mapCapValue(n); };
        settingpanetest::fakeCamera(context).settable = [&](std::int64_t cap) { return controller->CheckCapability(cap, 4); };
        settingpanetest::fakeCamera(context).inMovie = [&] { return controller->isMovieMode.load(); };
        settingpanetest::fakeCamera(context).submits = [&](SettingWrite w) { road.submit(std::move(w)); };

        std::vector<std::unique_ptr<OnOffDialogVC>> silent;
        for (const char* layout : {"SilentShootingVC", "SilentShootingVC", "SilentShootingVC150"}) {
            silent.push_back(makeSettingDialog<OnOffDialogVC>(silentShootingDialog(), layout, context));
            silent.back()->show();
        }
        auto ael = makeSettingDialog<OnOffDialogVC>(aelOnDialog(), "AELONVC", context);
        ael->show();

        if (!turnUntil([&] { return screen.framesShown() >= 30; }, 20s)) {
            fail("no live view");
        } else {
            const auto writeOnce = [&](bool record) {
                const std::int32_t target = camera->exposure().photoShootingMode == 1 ? 0 : 1;
                menuCamera.take();
                transactions::forget();
                const auto pressed = Clock::now();
                silent.front()->ONOFFButtonAction(target == 1 ? kOnTag : kOffTag);
                const double pressMs = msSince(pressed);
                std::optional<Clock::time_point> inModel;
                const bool everywhere = turnUntil([&] {
                    if (!inModel && camera->exposure().photoShootingMode == target)
                        inModel = Clock::now();
                    return inModel
                        && std::all_of(silent.begin(), silent.end(), [&](const auto& d) { return showsValue(*d, target); });
                }, 10s);
                const auto shown = Clock::now();
                if (record) {
                    out.pressMs.push_back(pressMs);
                    out.shownMs.push_back(std::chrono::duration<double, std::milli>(shown - pressed).count());
                    const std::vector<CameraCall> calls = menuCamera.take();
                    if (everywhere && !calls.empty())
                        noteSteps(out, pressed, calls, *inModel, shown);
                }
                return everywhere;
            };
            ok = true;
            for (int i = 0; i < kWarmUpWrites && ok; ++i)
                ok = writeOnce(false);
            const int deliveredBefore = delivered, shownBefore = screen.framesShown(), distinctBefore = distinct;
            const auto started = Clock::now();
            for (int i = 0; i < writes && ok; ++i) {
                ok = writeOnce(true);
                turnUntil([] { return false; }, kBetweenWrites);
            }
            // Frames in flight at the end are given their time to be shown.
            turnUntil([] { return false; }, 100ms);
            out.seconds = msSince(started) / 1000;
            out.delivered = delivered - deliveredBefore;
            out.shown = screen.framesShown() - shownBefore;
            out.distinct = distinct - distinctBefore;
            if (!ok)
                fail("a write did not show in every dialog within 10 s");
        }
        silent.clear();
        ael.reset();
        screen.stopLV();
        turnUntil([&] { return !camera->liveView().iSLiveViewStatusON; }, 10s);
        controller->disConnectDevice();
    }
    controller->freeSDK();
    controller.reset();
    center.removeObserver(frames);
    bridge::HvManager::console = &std::cout;
    return ok;
}

int measure(int argc, char** argv, int writes, const std::string& label)
{
    const std::string home = bench::privateHome("setting-write-bench");
    bench::announceCamera(kPtpIpPort);
    bench::Child sim = bench::spawnCamera(
        {SOLVANE_CAMERA_SIM, "--port", std::to_string(kPtpIpPort), "--live-view-fps", std::to_string(kCameraFps)},
        kPtpIpPort);
    bool ok = false;
    Figures f;
    if (sim.pid > 0) {
        QApplication app(argc, argv);
        platform::ui::QtMainRunLoop qtLoop;
        ok = run(writes, f);
    }
    bench::stop(sim);
    std::filesystem::remove_all(home);
    if (!ok)
        return 1;

    const int lost = std::max(0, f.delivered - f.shown);
    std::printf("a dialog's write while live view runs, %s, camera %d frames/s at 1024x682, 3 dialogs showing it\n",
        label.c_str(), kCameraFps);
    std::printf("  press to shown in every dialog:   %s   target median < %.0f ms: %s\n",
        bench::spread(f.shownMs, "ms", 2, "writes").c_str(), kTargetMedianMs,
        bench::median(f.shownMs) < kTargetMedianMs ? "met" : "MISSED");
    std::printf("  the press on the main thread:     %s\n", bench::spread(f.pressMs, "ms", 3, "writes").c_str());
    std::printf("  the road, step by step (%s):\n", bench::loadNow().c_str());
    bench::printSteps("    ", f.steps, 2);
    std::printf("  live view during the writes:      %.1f s, delivered %d (%.1f/s), shown %d, lost %d   target none "
                "lost: %s; of them new pictures %.1f/s, repeats %.1f/s\n",
        f.seconds, f.delivered, f.delivered / f.seconds, f.shown, lost, lost == 0 ? "met" : "MISSED",
        f.distinct / f.seconds, (f.delivered - f.distinct) / f.seconds);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("SOLVANE_STAGE_DIR", SOLVANE_STAGE_ROOT, 0);
    if (argc == 4 && std::string(argv[1]) == "--once")
        return measure(argc, argv, std::atoi(argv[2]), argv[3]);
    const int writes = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 10000) : 100;
    bench::printLoad("at the start");
    const bool passed = bench::runAtShippedPauseAndZero({"--once", std::to_string(writes)});
    bench::printLoad("at the end");
    return passed ? 0 : 1;
}
