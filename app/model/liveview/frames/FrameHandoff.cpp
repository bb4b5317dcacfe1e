#include "app/model/liveview/frames/FrameHandoff.h"

#include <utility>

namespace solvane::liveview {

// One delivery's state, shared with the posted task so a task that runs after
// its delivery gave up finds it cancelled instead of a dead stack frame.
struct FrameHandoff::Slot {
    bool started = false;
    bool done = false;
    bool cancelled = false;
};

FrameHandoff::FrameHandoff(Post postToMain, std::thread::id mainThread, std::chrono::milliseconds bound)
    : post_(std::move(postToMain))
    , main_(mainThread)
    , bound_(bound)
    , mutex_(std::make_shared<std::mutex>())
    , cv_(std::make_shared<std::condition_variable>())
    , closed_(std::make_shared<bool>(false))
{
}

FrameHandoff::~FrameHandoff() { close(); }

bool FrameHandoff::deliver(std::function<void()> show)
{
    if (std::this_thread::get_id() == main_) {
        {
            std::lock_guard lock(*mutex_);
            if (*closed_)
                return false;
        }
        show();
        return true;
    }
    auto slot = std::make_shared<Slot>();
    {
        std::lock_guard lock(*mutex_);
        if (*closed_)
            return false;
    }
    post_([slot, mutex = mutex_, cv = cv_, show = std::move(show)] {
        {
            std::lock_guard lock(*mutex);
            if (slot->cancelled)
                return;
            slot->started = true;
        }
        show();
        {
            std::lock_guard lock(*mutex);
            slot->done = true;
        }
        cv->notify_all();
    });
    std::unique_lock lock(*mutex_);
    cv_->wait_for(lock, bound_, [&] { return slot->done || (*closed_ && !slot->started); });
    // A task not yet started never runs; one that has started owns what it shows.
    slot->cancelled = !slot->started;
    return slot->done;
}

void FrameHandoff::close()
{
    {
        std::lock_guard lock(*mutex_);
        *closed_ = true;
    }
    cv_->notify_all();
}

void FrameHandoff::reopen()
{
    std::lock_guard lock(*mutex_);
    *closed_ = false;
}

} // namespace solvane::liveview
