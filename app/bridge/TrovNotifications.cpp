#include "app/bridge/TrovNotifications.h"

#include "app/model/liveview/frames/FrameHandoff.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <deque>
#include <mutex>
#include <utility>

namespace solvane::bridge {
namespace {

// Static initialisation runs on the main thread.
const std::thread::id kMainThread = std::this_thread::get_id();

// Closed at exit but never destroyed: the frame thread may still hand in a
// last frame then, which is refused.
liveview::FrameHandoff& liveViewHandoff()
{
    static auto* handoff = new liveview::FrameHandoff(
        [](std::function<void()> show) { platform::RunLoop::main().post(std::move(show)); }, kMainThread,
        std::chrono::seconds(2));
    static const struct CloseAtExit {
        ~CloseAtExit() { handoff->close(); }
    } closeAtExit;
    return *handoff;
}

// How deep the thread is in module calls.
thread_local int t_moduleCallDepth = 0;

// Reports on their way to the main thread, first in first out.
struct HeldReports {
    std::mutex mutex;
    std::deque<std::pair<std::string, platform::UserInfo>> reports;
};

HeldReports& heldReports()
{
    static auto* held = new HeldReports; // never destroyed: module threads may report late
    return *held;
}

// Deliveries put off because they came inside a module call (main thread only).
std::size_t g_deferredDeliveries = 0;

// Runs on the main thread, one post per report: delivers the oldest report
// waiting. One at a time, so that no report overtakes work posted to the main
// loop before it (a release's start marks before that release's end). Inside
// a module call it delivers nothing; the outermost call posts it again.
void deliverOne()
{
    if (t_moduleCallDepth != 0) {
        ++g_deferredDeliveries;
        return;
    }
    std::pair<std::string, platform::UserInfo> report;
    {
        HeldReports& held = heldReports();
        std::lock_guard lock(held.mutex);
        if (held.reports.empty())
            return;
        report = std::move(held.reports.front());
        held.reports.pop_front();
    }
    platform::NotificationCenter::defaultCenter().post(report.first, nullptr, report.second);
}

void postOnMain(std::string name, platform::UserInfo userInfo = {})
{
    {
        HeldReports& held = heldReports();
        std::lock_guard lock(held.mutex);
        held.reports.emplace_back(std::move(name), std::move(userInfo));
    }
    platform::RunLoop::main().post(&deliverOne);
}

} // namespace

void PostTrovNotification(const std::string& name, std::uint64_t datum)
{
    postOnMain(name, {{kDataKey, datum}});
}

void PostTrovCapabilityNotification(const std::string& name, std::shared_ptr<const tagHvTROVCapInfo> info)
{
    postOnMain(name, {{kDataKey, std::move(info)}});
}

void PostTrovImageNotification(const std::string& name, const std::string& path)
{
    postOnMain(name, {{kDataKey, path}});
}

void PostTrovImageCardNotification(const std::string& name)
{
    postOnMain(name);
}

void PostTrovSkinToneBalanceAdjustChangedNotification(const std::string& name)
{
    postOnMain(name);
}

void PostShootindFailedTrovNotification(std::int32_t result)
{
    applog::toSystemLog("Shooting Failed");
    postOnMain(std::string(Constants::asyncShootingFailedNotif), {{kDataKey, result}});
}

bool SendLVData(std::shared_ptr<const LiveViewFrame> frame)
{
    return liveViewHandoff().deliver([frame = std::move(frame)] {
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::liveViewDataNotif), nullptr, {{kDataKey, frame}});
    });
}

ModuleCallScope::ModuleCallScope() { ++t_moduleCallDepth; }

ModuleCallScope::~ModuleCallScope()
{
    if (--t_moduleCallDepth != 0 || !platform::RunLoop::isMainThread())
        return;
    for (; g_deferredDeliveries > 0; --g_deferredDeliveries)
        platform::RunLoop::main().post(&deliverOne);
}

void closeLiveViewHandoff() { liveViewHandoff().close(); }

void reopenLiveViewHandoff() { liveViewHandoff().reopen(); }

} // namespace solvane::bridge
