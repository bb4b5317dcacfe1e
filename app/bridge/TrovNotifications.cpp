#include "TrovNotifications.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

namespace solvane::bridge {
namespace {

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

void SendLVData(std::shared_ptr<const LiveViewFrame> frame)
{
    postOnMain(kLiveViewData, {{kDataKey, std::move(frame)}});
}

} // namespace solvane::bridge
