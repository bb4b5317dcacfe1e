#include "platform/notify/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct Observer {
    NotificationCenter::ObserverId id = 0;
    std::string name;
    const void* object = nullptr;
    const void* owner = nullptr;
    NotificationCenter::Callback callback;
    // Cleared under the centre's lock; checked just before each call.
    std::atomic<bool> active {true};
};

using ObserverPtr = std::shared_ptr<Observer>;

} // namespace

struct NotificationCenter::Impl {
    // Unlinks one observer; the caller holds the mutex.
    ObserverPtr unlinkLocked(ObserverId id)
    {
        auto found = byId.find(id);
        if (found == byId.end())
            return nullptr;
        ObserverPtr observer = std::move(found->second);
        byId.erase(found);
        observer->active = false;
        auto list = byName.find(observer->name);
        if (list != byName.end()) {
            std::erase(list->second, observer);
            if (list->second.empty())
                byName.erase(list);
        }
        return observer;
    }

    mutable std::mutex mutex;
    ObserverId nextId = 1;
    std::unordered_map<ObserverId, ObserverPtr> byId;
    std::unordered_map<std::string, std::vector<ObserverPtr>> byName;
};

NotificationCenter::NotificationCenter() : impl_(std::make_unique<Impl>()) {}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::ObserverId NotificationCenter::addObserver(std::string name, const void* object,
                                                               Callback callback, const void* owner)
{
    if (name.empty() || !callback)
        return 0;
    auto observer = std::make_shared<Observer>();
    observer->name = std::move(name);
    observer->object = object;
    observer->owner = owner;
    observer->callback = std::move(callback);
    std::lock_guard lock(impl_->mutex);
    observer->id = impl_->nextId++;
    impl_->byName[observer->name].push_back(observer);
    impl_->byId.emplace(observer->id, observer);
    return observer->id;
}

void NotificationCenter::removeObserver(ObserverId id)
{
    ObserverPtr removed; // outlives the lock: the callback is released unlocked
    std::lock_guard lock(impl_->mutex);
    removed = impl_->unlinkLocked(id);
}

void NotificationCenter::removeObservers(const void* owner)
{
    if (!owner)
        return;
    std::vector<ObserverPtr> removed; // outlives the lock: callbacks are released unlocked
    std::lock_guard lock(impl_->mutex);
    std::vector<ObserverId> ids;
    for (const auto& [id, observer] : impl_->byId) {
        if (observer->owner == owner)
            ids.push_back(id);
    }
    for (ObserverId id : ids)
        removed.push_back(impl_->unlinkLocked(id));
}

void NotificationCenter::post(const Notification& notification) const
{
    std::vector<ObserverPtr> targets;
    {
        std::lock_guard lock(impl_->mutex);
        auto list = impl_->byName.find(notification.name);
        if (list == impl_->byName.end())
            return;
        for (const ObserverPtr& observer : list->second) {
            if (!observer->object || observer->object == notification.object)
                targets.push_back(observer);
        }
    }
    for (const ObserverPtr& observer : targets) {
        if (observer->active)
            observer->callback(notification);
    }
}

void NotificationCenter::post(std::string name, const void* object, UserInfo userInfo) const
{
    post(Notification {std::move(name), object, std::move(userInfo)});
}

} // namespace platform
