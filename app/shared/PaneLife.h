#pragma once

#include "platform/notify/NotificationCenter.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The life of an owner (a screen's controller, the delegate, the capability
// sync) as its queued work sees it: tasks posted to the main loop or a
// background queue, and notification observers, do nothing once the owner is
// gone. Ended on the main thread, where the guarded tasks run.
namespace solvane::panes {

class PaneLife {
public:
    PaneLife() = default;
    // Ends the queued work without waiting for it: a camera call that blocks
    // must never hold up the owner's end.
    ~PaneLife();
    PaneLife(const PaneLife&) = delete;
    PaneLife& operator=(const PaneLife&) = delete;

    void onMain(std::function<void()> task) const;
    void onBackground(std::function<void()> task) const;
    void after(std::chrono::nanoseconds delay, std::function<void()> task) const;
    void observe(const std::string& name, std::function<void(const platform::Notification&)> handler);
    // Removes the observers added so far, for a view that stops listening before its end.
    void stopObserving();
    // For work that may outlive the owner (a camera call that blocks): what it
    // keeps to post to the main loop; those posts run only while the owner lives.
    std::function<void(std::function<void()>)> handOff() const;
    // For a callback others keep and call on the main thread: answers whether
    // the owner still lives.
    std::function<bool()> watch() const;

private:
    std::function<void()> guarded(std::function<void()> task) const;
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
    std::vector<platform::NotificationCenter::ObserverId> observers_;
};

} // namespace solvane::panes
