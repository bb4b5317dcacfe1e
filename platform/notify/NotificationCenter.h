#pragma once

#include "platform/PlatformExport.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

using UserInfo = std::map<std::string, std::any, std::less<>>;

struct Notification {
    std::string name;
    // Identity only: observers may filter on it, nobody dereferences it here.
    const void* object = nullptr;
    UserInfo userInfo;

    // The value under `key` when it is there and of type T, else nullptr.
    template <class T>
    const T* find(std::string_view key) const
    {
        auto it = userInfo.find(key);
        return it == userInfo.end() ? nullptr : std::any_cast<T>(&it->second);
    }
};

// Named notifications within the process. Observers are called synchronously
// on the posting thread, in the order they were added; no lock is held while
// they run, so they may post, add or remove observers.
//
// After removeObserver() returns the observer is not called again, with one
// exception: a call that another thread's post has already started may still
// be running. Callbacks that reach objects with a shorter life should hold
// them weakly.
class SLV_PLATFORM_API NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;
    // 0 is never a valid id.
    using ObserverId = std::uint64_t;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& defaultCenter();

    // `object` nullptr observes the name from any object. `owner` tags the
    // observer for removeObservers(owner). Returns 0 for an empty name or callback.
    ObserverId addObserver(std::string name, const void* object, Callback callback,
                           const void* owner = nullptr);
    void removeObserver(ObserverId id);
    void removeObservers(const void* owner);

    void post(const Notification& notification) const;
    void post(std::string name, const void* object = nullptr, UserInfo userInfo = {}) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
