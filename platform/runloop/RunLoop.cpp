#include "platform/runloop/RunLoop.h"

#include "platform/runloop/RunLoopBackend.h"

#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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
    // Cleared under the loop's mutex, read anywhere.
    std::atomic<bool> active {true};
    // Set while the callback is on the stack; for watches under the loop's mutex.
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

namespace {

// epoll tags of the loop's own descriptors; watched descriptors use their number.
constexpr std::uint64_t kWakeTag = std::uint64_t(1) << 32;
constexpr std::uint64_t kTimerTag = kWakeTag + 1;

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

// The kernel's ids, asked once per thread and once per process: a loop
// checks its owner on every turn. A forked child asks again.
thread_local int tCachedTid = 0;
std::atomic<int> cachedPid {0};

void forgetIdsInChild()
{
    tCachedTid = 0;
    cachedPid.store(0);
}

int threadId()
{
    if (tCachedTid == 0) {
        static const bool hooked = ::pthread_atfork(nullptr, nullptr, forgetIdsInChild) == 0;
        (void)hooked;
        tCachedTid = static_cast<int>(::gettid());
    }
    return tCachedTid;
}

int processId()
{
    int pid = cachedPid.load(std::memory_order_relaxed);
    if (pid == 0) {
        threadId(); // hooks the fork handler first
        pid = static_cast<int>(::getpid());
        cachedPid.store(pid, std::memory_order_relaxed);
    }
    return pid;
}

// Owns a descriptor made by one of the loop's system calls.
class OwnedFd {
public:
    OwnedFd(int fd, const char* what) : fd_(fd)
    {
        if (fd_ < 0)
            throw std::system_error(errno, std::generic_category(), what);
    }
    ~OwnedFd() { ::close(fd_); }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::uint32_t epollEventsFor(FdEvents events)
{
    std::uint32_t out = 0;
    if (events & kFdReadable)
        out |= EPOLLIN;
    if (events & kFdWritable)
        out |= EPOLLOUT;
    return out;
}

FdEvents fdEventsFrom(std::uint32_t epollEvents)
{
    FdEvents out = 0;
    if (epollEvents & EPOLLIN)
        out |= kFdReadable;
    if (epollEvents & EPOLLOUT)
        out |= kFdWritable;
    if (epollEvents & (EPOLLERR | EPOLLHUP))
        out |= kFdError;
    return out;
}

} // namespace

struct RunLoop::Impl {
    explicit Impl(int owner) : ownerTid(owner)
    {
        epoll_event wake {EPOLLIN, {.u64 = kWakeTag}};
        epoll_event timer {EPOLLIN, {.u64 = kTimerTag}};
        ::epoll_ctl(epollFd, EPOLL_CTL_ADD, wakeFd, &wake);
        ::epoll_ctl(epollFd, EPOLL_CTL_ADD, timerFd, &timer);
    }

    void wake()
    {
        if (wakePending.exchange(true))
            return;
        const std::uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(wakeFd, &one, sizeof one);
    }

    // The wake descriptor stays readable while posts wait. It is read only
    // once the loop has seen it ready: a post being made now shows there on
    // the next look. Caller holds the mutex.
    void drainWakeLocked()
    {
        if (!posts.empty() || !wakeSeen)
            return;
        wakeSeen = false;
        wakePending.store(false);
        std::uint64_t value = 0;
        [[maybe_unused]] ssize_t n = ::read(wakeFd, &value, sizeof value);
    }

    // Keeps the timer descriptor due no later than the earliest deadline. A
    // timer cancelled or fired leaves it where it was while it is still
    // ahead: the loop then wakes once for nothing and aims again, which costs
    // less than aiming on every add and cancel of a transaction's timeout.
    // Once it has gone off it is aimed at once (re-arming also clears its
    // readiness), or disarmed when no timer is left. Caller holds the mutex.
    void rearmLocked()
    {
        const bool any = !timers.empty();
        const auto earliest = any ? timers.begin()->first.first : Clock::time_point::max();
        if (armed) {
            if (earliest >= armedFor && armedFor > Clock::now())
                return;
            if (any && earliest == armedFor)
                return; // due now: firing it aims again
        } else if (!any) {
            return;
        }
        armed = any;
        armedFor = earliest;
        itimerspec expiry {};
        if (any) {
            const auto ns = std::max<std::int64_t>(
                1, std::chrono::duration_cast<std::chrono::nanoseconds>(earliest.time_since_epoch()).count());
            expiry.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            expiry.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        }
        ::timerfd_settime(timerFd, TFD_TIMER_ABSTIME, &expiry, nullptr);
    }

    // Registers `fd` for what its watches want. Running watches stay in
    // unless a nested run has found them ready (heldOut): left in, they would
    // keep that run spinning. Caller holds the mutex.
    void updateFdLocked(int fd)
    {
        auto entry = fds.find(fd);
        if (entry == fds.end())
            return;
        std::uint32_t want = 0;
        bool anyIdle = false;
        for (const SourcePtr& watch : entry->second.watches) {
            if (watch->active && (!watch->running || !entry->second.heldOut)) {
                anyIdle = true;
                want |= epollEventsFor(watch->events);
            }
        }
        // Error and hang-up are reported even for an empty mask, so a
        // descriptor nobody waits on now is taken out entirely.
        if (!anyIdle) {
            if (entry->second.registered)
                ::epoll_ctl(epollFd, EPOLL_CTL_DEL, fd, nullptr);
            entry->second.registered = false;
            entry->second.mask = 0;
            if (entry->second.watches.empty())
                fds.erase(entry);
            return;
        }
        if (entry->second.registered && entry->second.mask == want)
            return;
        epoll_event ev {want, {.u64 = static_cast<std::uint64_t>(static_cast<unsigned>(fd))}};
        int rc = -1;
        if (entry->second.registered)
            rc = ::epoll_ctl(epollFd, EPOLL_CTL_MOD, fd, &ev);
        if (rc != 0)
            rc = ::epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &ev);
        if (rc != 0 && errno == EEXIST)
            rc = ::epoll_ctl(epollFd, EPOLL_CTL_MOD, fd, &ev);
        entry->second.registered = rc == 0;
        entry->second.mask = rc == 0 ? want : 0;
    }

    // Caller holds the mutex.
    void scheduleLocked(const SourcePtr& timer, Clock::time_point when)
    {
        timer->deadline = when;
        timer->seq = nextSeq++;
        timer->scheduled = true;
        timers.emplace(TimerKey {when, timer->seq}, timer);
        rearmLocked();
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
                rearmLocked();
            }
            return removed;
        }
        auto entry = fds.find(source.fd);
        if (entry != fds.end()) {
            auto& list = entry->second.watches;
            auto it = std::find_if(list.begin(), list.end(), [&](const SourcePtr& w) { return w.get() == &source; });
            if (it != list.end()) {
                removed = std::move(*it);
                list.erase(it);
            }
            updateFdLocked(source.fd);
        }
        return removed;
    }

    RunLoopBackend& currentBackend() { return backend ? *backend : pollBackend; }

    // Ready watched descriptors, without blocking.
    void harvest(std::vector<std::pair<int, FdEvents>>& ready)
    {
        std::array<epoll_event, 64> events {};
        const int n = ::epoll_wait(epollFd, events.data(), static_cast<int>(events.size()), 0);
        takeReady(events.data(), n, ready);
    }

    // The plain wait: one system call both waits and says what is ready.
    // False where the kernel lacks it; the poll backend then waits.
    bool waitAndHarvest(std::optional<std::chrono::nanoseconds> timeout, std::vector<std::pair<int, FdEvents>>& ready)
    {
        static std::atomic<bool> lacking {false};
        if (lacking.load(std::memory_order_relaxed))
            return false;
        timespec ts {};
        if (timeout) {
            const auto ns = std::max<std::int64_t>(0, timeout->count());
            ts.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            ts.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        }
        std::array<epoll_event, 64> events {};
        const int n = ::epoll_pwait2(epollFd, events.data(), static_cast<int>(events.size()), timeout ? &ts : nullptr,
                                     nullptr);
        if (n < 0 && errno == ENOSYS) {
            lacking.store(true, std::memory_order_relaxed);
            return false;
        }
        // EINTR and friends need no care: the loop checks its deadline and waits again.
        takeReady(events.data(), n, ready);
        return true;
    }

    // Ready watched descriptors out of what epoll reported.
    void takeReady(const epoll_event* reported, int n, std::vector<std::pair<int, FdEvents>>& ready)
    {
        ready.clear();
        bool wakeReady = false;
        for (int i = 0; i < n; ++i) {
            const std::uint64_t tag = reported[i].data.u64;
            if (tag == kWakeTag)
                wakeReady = true;
            else if (tag != kTimerTag)
                ready.emplace_back(static_cast<int>(tag), fdEventsFrom(reported[i].events));
        }
        if (wakeReady) {
            std::lock_guard lock(mutex);
            wakeSeen = true;
        }
        if (ready.empty())
            return;
        // A descriptor stays registered while its watch runs (no system call
        // for each callback); a nested run that finds it ready for nobody
        // else holds the running watches out until they return.
        std::lock_guard lock(mutex);
        for (const auto& [fd, events] : ready) {
            auto entry = fds.find(fd);
            if (entry == fds.end() || entry->second.heldOut)
                continue;
            const auto& watches = entry->second.watches;
            const bool running = std::any_of(watches.begin(), watches.end(), [](const SourcePtr& w) { return w->running; });
            const bool taken = std::any_of(watches.begin(), watches.end(), [events = events](const SourcePtr& w) {
                return w->active && !w->running && (events & (w->events | kFdError)) != 0;
            });
            if (running && !taken) {
                entry->second.heldOut = true;
                updateFdLocked(fd);
            }
        }
    }

    bool fireTimer();
    bool runPost();
    bool fireWatch(const std::vector<std::pair<int, FdEvents>>& ready);

    const int ownerTid;
    const OwnedFd epollHolder {::epoll_create1(EPOLL_CLOEXEC), "epoll_create1"};
    const OwnedFd wakeHolder {::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC), "eventfd"};
    const OwnedFd timerHolder {::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC), "timerfd_create"};
    const int epollFd = epollHolder.get();
    const int wakeFd = wakeHolder.get();
    const int timerFd = timerHolder.get();
    std::atomic<bool> wakePending {false};
    bool wakeSeen = true; // guarded by the mutex: the wake descriptor was last seen ready
    std::atomic<bool> stopRequested {false};

    struct FdEntry {
        std::vector<SourcePtr> watches;
        bool registered = false;
        std::uint32_t mask = 0;
        bool heldOut = false; // running watches left out of the mask
    };

    std::mutex mutex;
    bool finished = false;
    std::deque<Task> posts;
    using TimerKey = std::pair<Clock::time_point, std::uint64_t>;
    std::map<TimerKey, SourcePtr> timers;
    bool armed = false; // the timer descriptor is set to go off at armedFor
    Clock::time_point armedFor {};
    std::map<int, FdEntry> fds;
    std::uint64_t nextSeq = 0;

    // Owner thread only.
    PollBackend pollBackend;
    std::unique_ptr<RunLoopBackend> backend;
    int backendDepth = 0;
    unsigned rotation = 0;
    std::size_t fdRotation = 0;
};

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
            rearmLocked();
        }
        if (timer->active)
            break;
    }
    {
        FlagGuard running(timer->running);
        timer->timerCallback();
    }
    if (timer->interval <= 0ns) {
        Task spent;
        {
            std::lock_guard lock(mutex);
            timer->active = false;
            spent = std::move(timer->timerCallback);
            timer->timerCallback = nullptr;
        }
        // Destroyed outside the lock: what the callback captured may cancel
        // sources of this loop while it goes.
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

bool RunLoop::Impl::fireWatch(const std::vector<std::pair<int, FdEvents>>& ready)
{
    const std::size_t n = ready.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t index = (fdRotation + i) % n;
        const auto [fd, events] = ready[index];
        SourcePtr watch;
        FdEvents delivered = 0;
        {
            std::lock_guard lock(mutex);
            auto entry = fds.find(fd);
            if (entry == fds.end())
                continue;
            for (const SourcePtr& candidate : entry->second.watches) {
                delivered = events & (candidate->events | kFdError);
                if (candidate->active && !candidate->running && delivered != 0) {
                    watch = candidate;
                    break;
                }
            }
            if (!watch)
                continue;
            watch->running = true;
        }
        fdRotation = index + 1;
        struct Release {
            Impl& loop;
            SourcePtr& watch;
            ~Release()
            {
                std::lock_guard lock(loop.mutex);
                watch->running = false;
                auto entry = loop.fds.find(watch->fd);
                if (entry == loop.fds.end())
                    return;
                const auto& watches = entry->second.watches;
                if (std::none_of(watches.begin(), watches.end(), [](const SourcePtr& w) { return w->running; }))
                    entry->second.heldOut = false;
                loop.updateFdLocked(watch->fd);
            }
        } release {*this, watch};
        watch->fdCallback(delivered);
        return true;
    }
    return false;
}

RunLoopBackend::~RunLoopBackend() = default;

bool PollBackend::wait(int loopFd, std::optional<std::chrono::nanoseconds> timeout, bool)
{
    timespec ts {};
    timespec* limit = nullptr;
    if (timeout) {
        const auto ns = std::max<std::int64_t>(0, timeout->count());
        ts.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        ts.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        limit = &ts;
    }
    pollfd p {loopFd, POLLIN, 0};
    // EINTR and friends need no care: the loop checks its deadline and waits again.
    ::ppoll(&p, 1, limit, nullptr);
    return false;
}

void LoopSourceHandle::cancel()
{
    if (!source_)
        return;
    source_->active = false;
    if (auto loop = source_->loop.lock())
        SourcePtr removed = loop->removeSource(*source_);
}

bool LoopSourceHandle::isActive() const { return source_ && source_->active; }

bool LoopSourceHandle::setEvents(FdEvents events)
{
    if (!source_ || source_->isTimer)
        return false;
    auto loop = source_->loop.lock();
    if (!loop)
        return false;
    std::lock_guard lock(loop->mutex);
    if (!source_->active)
        return false;
    source_->events = events;
    loop->updateFdLocked(source_->fd);
    return true;
}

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
    static ThreadLoopHolder holder {create(processId())};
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

bool RunLoop::isMainThread() { return threadId() == processId(); }

bool RunLoop::isCurrent() const { return threadId() == impl_->ownerTid; }

int RunLoop::readyFd() const { return impl_->epollFd; }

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
    std::lock_guard lock(impl_->mutex);
    if (impl_->finished || !timer->timerCallback)
        timer->active = false;
    else
        impl_->scheduleLocked(timer, addSaturating(Clock::now(), delay));
    return Timer(timer);
}

Timer RunLoop::addRepeatingTimer(std::chrono::nanoseconds interval, Task callback)
{
    constexpr std::chrono::nanoseconds kShortestInterval = 100us;
    auto timer = std::make_shared<detail::LoopSource>();
    timer->loop = impl_;
    timer->interval = std::max(interval, kShortestInterval);
    timer->timerCallback = std::move(callback);
    std::lock_guard lock(impl_->mutex);
    if (impl_->finished || !timer->timerCallback)
        timer->active = false;
    else
        impl_->scheduleLocked(timer, addSaturating(Clock::now(), timer->interval));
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
    std::lock_guard lock(impl_->mutex);
    if (impl_->finished || fd < 0 || !watch->fdCallback) {
        watch->active = false;
        return FdWatch(watch);
    }
    auto& entry = impl_->fds[fd];
    entry.watches.push_back(watch);
    // Register afresh: a number closed and reused behind our back has lost its registration.
    entry.registered = false;
    impl_->updateFdLocked(fd);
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
    std::vector<std::pair<int, FdEvents>> ready;
    for (;;) {
        if (stopAware && d.stopRequested)
            return RunResult::stopped;
        const auto now = Clock::now();
        bool workReady = false;
        {
            std::lock_guard lock(d.mutex);
            d.drainWakeLocked();
            d.rearmLocked(); // a wake for a timer no longer there aims again
            workReady = !d.posts.empty() || (!d.timers.empty() && d.timers.begin()->first.first <= now);
        }
        // Due timers and watched descriptors make the loop descriptor readable by themselves.
        std::optional<std::chrono::nanoseconds> timeout;
        if (workReady)
            timeout = 0ns;
        else if (deadline != Clock::time_point::max())
            timeout = std::max<std::chrono::nanoseconds>(0ns, deadline - now);

        bool backendEvent = false;
        bool harvested = false;
        {
            ++d.backendDepth;
            struct DepthGuard {
                int& depth;
                ~DepthGuard() { --depth; }
            } guard {d.backendDepth};
            harvested = !d.backend && d.waitAndHarvest(timeout, ready);
            if (!harvested)
                backendEvent = d.currentBackend().wait(d.epollFd, timeout, allowUserInput);
        }
        if (!harvested)
            d.harvest(ready);

        for (unsigned k = 0; k < 3; ++k) {
            const unsigned kind = (d.rotation + k) % 3;
            const bool handled = kind == 0 ? d.fireTimer() : kind == 1 ? d.runPost() : d.fireWatch(ready);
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
    std::map<int, Impl::FdEntry> fds;
    std::lock_guard lock(impl_->mutex);
    impl_->finished = true;
    posts.swap(impl_->posts);
    timers.swap(impl_->timers);
    fds.swap(impl_->fds);
    for (auto& entry : timers) {
        entry.second->active = false;
        entry.second->scheduled = false;
    }
    for (auto& [fd, entry] : fds) {
        if (entry.registered)
            ::epoll_ctl(impl_->epollFd, EPOLL_CTL_DEL, fd, nullptr);
        for (auto& watch : entry.watches)
            watch->active = false;
    }
    impl_->rearmLocked();
}

} // namespace platform
