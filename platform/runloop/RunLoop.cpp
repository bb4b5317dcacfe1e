#include "platform/runloop/RunLoop.h"

#include "platform/runloop/RunLoopBackend.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace detail {

struct LoopSource {
    std::weak_ptr<RunLoop::Impl> loop;
    bool isTimer = true;
    // Written under the loop's mutex, read anywhere.
    std::atomic<bool> active {true};
    // Owner thread only: the callback is on the stack.
    bool running = false;

    // Timer; deadline, seq and scheduled are guarded by the loop's mutex.
    Clock::time_point deadline {};
    std::uint64_t seq = 0;
    bool scheduled = false;
    std::chrono::nanoseconds interval {0}; // 0: one-shot
    Task timerCallback;

    // Descriptor watch.
    int fd = -1;
    FdEvents events = 0;
    std::function<void(FdEvents)> fdCallback;
};

} // namespace detail

using SourcePtr = std::shared_ptr<detail::LoopSource>;

struct RunLoop::Impl {
    explicit Impl(int owner) : ownerTid(owner)
    {
        wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (wakeFd < 0)
            throw std::system_error(errno, std::generic_category(), "eventfd");
    }
    ~Impl() { ::close(wakeFd); }

    void wake()
    {
        if (wakePending.exchange(true))
            return;
        const std::uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(wakeFd, &one, sizeof one);
    }

    void drainWake()
    {
        wakePending.store(false);
        std::uint64_t value = 0;
        [[maybe_unused]] ssize_t n = ::read(wakeFd, &value, sizeof value);
    }

    // Takes the source out of the loop; the returned pointer is released by
    // the caller outside the lock, since dropping a callback may post again.
    SourcePtr removeSource(detail::LoopSource& source)
    {
        SourcePtr removed;
        std::lock_guard lock(mutex);
        source.active = false;
        if (source.isTimer) {
            if (source.scheduled) {
                auto it = timers.find({source.deadline, source.seq});
                if (it != timers.end()) {
                    removed = std::move(it->second);
                    timers.erase(it);
                }
                source.scheduled = false;
            }
        } else {
            auto it = std::find_if(watches.begin(), watches.end(),
                                   [&](const SourcePtr& w) { return w.get() == &source; });
            if (it != watches.end()) {
                removed = std::move(*it);
                watches.erase(it);
            }
        }
        return removed;
    }

    // Caller holds the mutex.
    void scheduleLocked(const SourcePtr& timer, Clock::time_point when)
    {
        timer->deadline = when;
        timer->seq = nextSeq++;
        timer->scheduled = true;
        timers.emplace(TimerKey {when, timer->seq}, timer);
    }

    RunLoopBackend& currentBackend() { return backend ? *backend : pollBackend; }

    bool fireTimer();
    bool runPost();
    bool fireWatch(const std::vector<pollfd>& fds, const std::vector<SourcePtr>& polled);

    const int ownerTid;
    int wakeFd = -1;
    std::atomic<bool> wakePending {false};
    std::atomic<bool> stopRequested {false};

    std::mutex mutex;
    bool finished = false;
    std::deque<Task> posts;
    using TimerKey = std::pair<Clock::time_point, std::uint64_t>;
    std::map<TimerKey, SourcePtr> timers;
    std::vector<SourcePtr> watches;
    std::uint64_t nextSeq = 0;

    // Owner thread only.
    PollBackend pollBackend;
    std::unique_ptr<RunLoopBackend> backend;
    int backendDepth = 0;
    unsigned rotation = 0;
    std::size_t fdRotation = 0;
};

namespace {

// Clears a flag when a callback returns or throws.
struct FlagGuard {
    explicit FlagGuard(bool& f) : flag(f) { flag = true; }
    ~FlagGuard() { flag = false; }
    bool& flag;
};

Clock::time_point addSaturating(Clock::time_point base, std::chrono::nanoseconds delta)
{
    if (delta <= 0ns)
        return base;
    const auto room = Clock::time_point::max() - base;
    if (delta >= room)
        return Clock::time_point::max();
    return base + std::chrono::duration_cast<Clock::duration>(delta);
}

int threadId() { return static_cast<int>(::gettid()); }

} // namespace

bool RunLoop::Impl::fireTimer()
{
    SourcePtr timer;
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (timers.empty() || timers.begin()->first.first > Clock::now())
                return false;
            timer = std::move(timers.begin()->second);
            timers.erase(timers.begin());
            timer->scheduled = false;
        }
        if (timer->active)
            break;
    }
    {
        FlagGuard running(timer->running);
        timer->timerCallback();
    }
    if (timer->interval <= 0ns) {
        std::lock_guard lock(mutex);
        timer->active = false;
        timer->timerCallback = nullptr;
        return true;
    }
    const auto now = Clock::now();
    auto next = timer->deadline + timer->interval;
    if (next <= now) {
        const auto missed = (now - timer->deadline) / timer->interval;
        next = timer->deadline + (missed + 1) * timer->interval;
    }
    std::lock_guard lock(mutex);
    if (timer->active && !finished)
        scheduleLocked(timer, next);
    return true;
}

bool RunLoop::Impl::runPost()
{
    Task task;
    {
        std::lock_guard lock(mutex);
        if (posts.empty())
            return false;
        task = std::move(posts.front());
        posts.pop_front();
    }
    task();
    return true;
}

bool RunLoop::Impl::fireWatch(const std::vector<pollfd>& fds, const std::vector<SourcePtr>& polled)
{
    const std::size_t n = polled.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t index = (fdRotation + i) % n;
        const short revents = fds[index + 1].revents;
        const SourcePtr& watch = polled[index];
        if (revents == 0 || !watch->active || watch->running)
            continue;
        FdEvents ready = 0;
        if (revents & POLLIN)
            ready |= kFdReadable;
        if (revents & POLLOUT)
            ready |= kFdWritable;
        if (revents & (POLLERR | POLLHUP | POLLNVAL))
            ready |= kFdError;
        fdRotation = index + 1;
        FlagGuard running(watch->running);
        watch->fdCallback(ready);
        return true;
    }
    return false;
}

RunLoopBackend::~RunLoopBackend() = default;

bool PollBackend::wait(std::span<pollfd> fds, std::optional<std::chrono::nanoseconds> timeout, bool)
{
    timespec ts {};
    timespec* limit = nullptr;
    if (timeout) {
        const auto ns = std::max<std::int64_t>(0, timeout->count());
        ts.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        ts.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        limit = &ts;
    }
    if (::ppoll(fds.data(), fds.size(), limit, nullptr) < 0) {
        // EINTR and friends: report nothing ready; the loop checks its deadline.
        for (pollfd& p : fds)
            p.revents = 0;
    }
    return false;
}

void LoopSourceHandle::cancel()
{
    if (!source_)
        return;
    source_->active = false;
    if (auto loop = source_->loop.lock()) {
        SourcePtr removed = loop->removeSource(*source_);
        loop->wake();
    }
}

bool LoopSourceHandle::isActive() const { return source_ && source_->active; }

LoopSourceHandle::LoopSourceHandle(std::shared_ptr<detail::LoopSource> source) : source_(std::move(source)) {}

// Each thread's loop lives as long as the thread; its end drops what is pending.
struct ThreadLoopHolder {
    std::shared_ptr<RunLoop> loop;
    ~ThreadLoopHolder()
    {
        if (loop)
            loop->finish();
    }
};

namespace {
thread_local ThreadLoopHolder tThreadLoop;
}

RunLoop::RunLoop(Key, int ownerTid) : impl_(std::make_shared<Impl>(ownerTid)) {}

RunLoop::~RunLoop() = default;

std::shared_ptr<RunLoop> RunLoop::create(int ownerTid) { return std::make_shared<RunLoop>(Key {}, ownerTid); }

RunLoop& RunLoop::main()
{
    static ThreadLoopHolder holder {create(static_cast<int>(::getpid()))};
    return *holder.loop;
}

RunLoop& RunLoop::current()
{
    if (isMainThread())
        return main();
    if (!tThreadLoop.loop)
        tThreadLoop.loop = create(threadId());
    return *tThreadLoop.loop;
}

bool RunLoop::isMainThread() { return threadId() == static_cast<int>(::getpid()); }

bool RunLoop::isCurrent() const { return threadId() == impl_->ownerTid; }

bool RunLoop::post(Task task)
{
    if (!task)
        return false;
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->finished)
            return false;
        impl_->posts.push_back(std::move(task));
    }
    impl_->wake();
    return true;
}

Timer RunLoop::postAfter(std::chrono::nanoseconds delay, Task task) { return addTimer(delay, std::move(task)); }

Timer RunLoop::addTimer(std::chrono::nanoseconds delay, Task callback)
{
    auto timer = std::make_shared<detail::LoopSource>();
    timer->loop = impl_;
    timer->timerCallback = std::move(callback);
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->finished || !timer->timerCallback) {
            timer->active = false;
            return Timer(timer);
        }
        impl_->scheduleLocked(timer, addSaturating(Clock::now(), delay));
    }
    impl_->wake();
    return Timer(timer);
}

Timer RunLoop::addRepeatingTimer(std::chrono::nanoseconds interval, Task callback)
{
    constexpr std::chrono::nanoseconds kShortestInterval = 100us;
    interval = std::max(interval, kShortestInterval);
    auto timer = std::make_shared<detail::LoopSource>();
    timer->loop = impl_;
    timer->interval = interval;
    timer->timerCallback = std::move(callback);
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->finished || !timer->timerCallback) {
            timer->active = false;
            return Timer(timer);
        }
        impl_->scheduleLocked(timer, addSaturating(Clock::now(), interval));
    }
    impl_->wake();
    return Timer(timer);
}

FdWatch RunLoop::watchFd(int fd, FdEvents events, std::function<void(FdEvents)> callback)
{
    auto watch = std::make_shared<detail::LoopSource>();
    watch->loop = impl_;
    watch->isTimer = false;
    watch->fd = fd;
    watch->events = events;
    watch->fdCallback = std::move(callback);
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->finished || fd < 0 || !watch->fdCallback) {
            watch->active = false;
            return FdWatch(watch);
        }
        impl_->watches.push_back(watch);
    }
    impl_->wake();
    return FdWatch(watch);
}

RunLoop::RunResult RunLoop::runOnce(std::chrono::nanoseconds timeout, bool allowUserInput)
{
    return runUntil(addSaturating(Clock::now(), timeout), allowUserInput, false);
}

RunLoop::RunResult RunLoop::run()
{
    for (;;) {
        const RunResult result = runUntil(Clock::time_point::max(), true, true);
        if (result == RunResult::stopped) {
            impl_->stopRequested = false;
            return result;
        }
        if (result == RunResult::wrongThread)
            return result;
    }
}

void RunLoop::stop()
{
    impl_->stopRequested = true;
    impl_->wake();
}

bool RunLoop::setBackend(std::unique_ptr<RunLoopBackend> backend)
{
    if (!isCurrent() || impl_->backendDepth > 0)
        return false;
    impl_->backend = std::move(backend);
    return true;
}

RunLoop::RunResult RunLoop::runUntil(Clock::time_point deadline, bool allowUserInput, bool stopAware)
{
    Impl& d = *impl_;
    if (!isCurrent())
        return RunResult::wrongThread;
    std::vector<pollfd> fds;
    std::vector<SourcePtr> polled;
    for (;;) {
        if (stopAware && d.stopRequested)
            return RunResult::stopped;
        const auto now = Clock::now();
        bool workReady = false;
        auto wakeAt = deadline;
        fds.assign(1, pollfd {d.wakeFd, POLLIN, 0});
        polled.clear();
        {
            std::lock_guard lock(d.mutex);
            workReady = !d.posts.empty();
            if (!d.timers.empty()) {
                const auto first = d.timers.begin()->first.first;
                workReady = workReady || first <= now;
                wakeAt = std::min(wakeAt, first);
            }
            for (const SourcePtr& watch : d.watches) {
                if (watch->running)
                    continue;
                short events = 0;
                if (watch->events & kFdReadable)
                    events |= POLLIN;
                if (watch->events & kFdWritable)
                    events |= POLLOUT;
                fds.push_back(pollfd {watch->fd, events, 0});
                polled.push_back(watch);
            }
        }
        std::optional<std::chrono::nanoseconds> timeout;
        if (workReady)
            timeout = 0ns;
        else if (wakeAt != Clock::time_point::max())
            timeout = std::max<std::chrono::nanoseconds>(0ns, wakeAt - now);

        bool backendEvent = false;
        {
            ++d.backendDepth;
            struct DepthGuard {
                int& depth;
                ~DepthGuard() { --depth; }
            } guard {d.backendDepth};
            backendEvent = d.currentBackend().wait(fds, timeout, allowUserInput);
        }
        if (fds[0].revents != 0)
            d.drainWake();

        for (unsigned k = 0; k < 3; ++k) {
            const unsigned kind = (d.rotation + k) % 3;
            const bool handled = kind == 0 ? d.fireTimer() : kind == 1 ? d.runPost() : d.fireWatch(fds, polled);
            if (handled) {
                d.rotation = (kind + 1) % 3;
                return RunResult::handledSource;
            }
        }
        if (backendEvent)
            return RunResult::handledSource;
        if (stopAware && d.stopRequested)
            return RunResult::stopped;
        if (Clock::now() >= deadline)
            return RunResult::timedOut;
    }
}

void RunLoop::finish()
{
    std::deque<Task> posts;
    std::map<Impl::TimerKey, SourcePtr> timers;
    std::vector<SourcePtr> watches;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->finished = true;
        posts.swap(impl_->posts);
        timers.swap(impl_->timers);
        watches.swap(impl_->watches);
        for (auto& entry : timers) {
            entry.second->active = false;
            entry.second->scheduled = false;
        }
        for (auto& watch : watches)
            watch->active = false;
    }
}

} // namespace platform
