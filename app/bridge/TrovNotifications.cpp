#include "TrovNotifications.h"

#include "FrameHandoff.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

namespace solvane::bridge {
namespace {

// Static initialisation runs on the main thread.
const std::thread::id kMainThread = std::this_thread::get_id();

liveview::FrameHandoff& liveViewHandoff()
{
    static liveview::FrameHandoff handoff(
        [](std::function<void()> show) { platform::RunLoop::main().post(std::move(show)); }, kMainThread,
        std::chrono::seconds(2));
    return handoff;
}

void postOnMain(std::string name, platform::UserInfo userInfo = {})
{
    platform::RunLoop::main().post([name = std::move(name), userInfo = std::move(userInfo)] {
        platform::NotificationCenter::defaultCenter().post(name, nullptr, userInfo);
    });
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
    postOnMain(kAsyncShootingFailed, {{kDataKey, result}});
}

bool SendLVData(std::shared_ptr<const LiveViewFrame> frame)
{
    return liveViewHandoff().deliver([frame = std::move(frame)] {
        platform::NotificationCenter::defaultCenter().post(kLiveViewData, nullptr, {{kDataKey, frame}});
    });
}

void closeLiveViewHandoff() { liveViewHandoff().close(); }

void reopenLiveViewHandoff() { liveViewHandoff().reopen(); }

} // namespace solvane::bridge
