#include "platform/runloop/WorkQueue.h"

#include "platform/runloop/TaskGroup.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

using namespace std::chrono_literals;

namespace {
// A worker without work for this long ends; the next task starts another.
constexpr auto kIdleExit = 5s;
// How long destroying a queue waits for its tasks.
constexpr auto kStopWait = 10s;
} // namespace

struct WorkQueue::State {
    std::string label;
    unsigned maxThreads = 1;
    bool serial = true;

    std::mutex mutex;
    std::condition_variable workCv;
    std::condition_variable doneCv;
    std::deque<Task> tasks;
    unsigned threads = 0;
    unsigned idle = 0;
    bool closing = false;
    // The destructor joins the workers it ends: a queue destroyed at exit
    // would otherwise return while its last worker is still ending, racing
    // with the rest of the process's teardown. A worker that ends for want
    // of work detaches itself.
    std::map<std::thread::id, std::thread> workers;
    std::vector<std::thread> ended; // left their loop at closing, not yet joined
};

namespace {

thread_local const WorkQueue::State* tCurrentQueue = nullptr;

// Marks the calling thread as running on a queue until the scope ends.
struct CurrentQueueScope {
    explicit CurrentQueueScope(const WorkQueue::State* state) : previous(tCurrentQueue) { tCurrentQueue = state; }
    ~CurrentQueueScope() { tCurrentQueue = previous; }
    const WorkQueue::State* previous;
};

void workerMain(std::shared_ptr<WorkQueue::State> s)
{
    ::pthread_setname_np(::pthread_self(), s->label.substr(0, 15).c_str());
    CurrentQueueScope scope(s.get());
    std::unique_lock lock(s->mutex);
    for (;;) {
        if (!s->tasks.empty()) {
            Task task = std::move(s->tasks.front());
            s->tasks.pop_front();
            lock.unlock();
            task();
            task = nullptr;
            lock.lock();
            continue;
        }
        if (s->closing)
            break;
        ++s->idle;
        const bool woken = s->workCv.wait_for(lock, kIdleExit, [&] { return !s->tasks.empty() || s->closing; });
        --s->idle;
        if (!woken)
            break;
    }
    --s->threads;
    if (auto self = s->workers.find(std::this_thread::get_id()); self != s->workers.end()) {
        if (s->closing)
            s->ended.push_back(std::move(self->second));
        else
            self->second.detach();
        s->workers.erase(self);
    }
    s->doneCv.notify_all();
}

// Joins the workers that have left their loop when it goes out of scope:
// declared before the lock, so outside the state's mutex (a thread's exit
// may still run code that takes it). A worker that the queue's destructor
// gave up on is detached and has nothing to join.
struct JoinEnded {
    std::vector<std::thread> ended;
    void take(WorkQueue::State& s)
    {
        ended = std::move(s.ended);
        s.ended.clear();
    }
    ~JoinEnded()
    {
        for (std::thread& worker : ended)
            if (worker.joinable())
                worker.join();
    }
};

bool enqueue(const std::shared_ptr<WorkQueue::State>& s, Task task)
{
    if (!task)
        return false;
    std::lock_guard lock(s->mutex);
    if (s->closing)
        return false;
    s->tasks.push_back(std::move(task));
    if (s->tasks.size() > s->idle && s->threads < s->maxThreads) {
        ++s->threads;
        try {
            std::thread worker(workerMain, s);
            const std::thread::id id = worker.get_id();
            s->workers.emplace(id, std::move(worker));
        } catch (...) {
            --s->threads;
            s->tasks.pop_back();
            throw;
        }
    }
    s->workCv.notify_one();
    return true;
}

// One thread whose run loop carries the delays of after().
class DelayThread {
public:
    static RunLoop& loop()
    {
        static DelayThread instance;
        return *instance.loop_;
    }

    ~DelayThread()
    {
        loop_->stop();
        thread_.join();
    }

private:
    DelayThread()
    {
        std::promise<std::shared_ptr<RunLoop>> started;
        auto future = started.get_future();
        thread_ = std::thread([&started] {
            ::pthread_setname_np(::pthread_self(), "solvane-delay");
            RunLoop& loop = RunLoop::current();
            started.set_value(loop.shared());
            loop.run();
        });
        loop_ = future.get();
    }

    std::shared_ptr<RunLoop> loop_;
    std::thread thread_;
};

} // namespace

WorkQueue::WorkQueue(std::string label, Kind kind, unsigned maxThreads) : state_(std::make_shared<State>())
{
    state_->label = std::move(label);
    state_->serial = kind == Kind::serial;
    if (state_->serial)
        state_->maxThreads = 1;
    else
        state_->maxThreads = maxThreads > 0 ? maxThreads : std::max(2u, std::thread::hardware_concurrency());
}

WorkQueue::~WorkQueue()
{
    JoinEnded joined;
    std::unique_lock lock(state_->mutex);
    state_->closing = true;
    state_->workCv.notify_all();
    // A task that destroys its own queue must not wait for itself.
    const unsigned self = isCurrent() ? 1 : 0;
    state_->doneCv.wait_for(lock, kStopWait, [&] { return state_->threads <= self; });
    // The workers still running (past the wait, or this one) finish on their own.
    for (auto& [id, worker] : state_->workers)
        worker.detach();
    joined.take(*state_);
}

WorkQueue& WorkQueue::global()
{
    static WorkQueue queue("solvane-global", Kind::concurrent);
    return queue;
}

bool WorkQueue::async(Task task) { return enqueue(state_, std::move(task)); }

bool WorkQueue::async(TaskGroup& group, Task task)
{
    if (!task)
        return false;
    group.enter();
    TaskGroup held = group;
    const bool queued = enqueue(state_, [held, task = std::move(task)]() mutable {
        struct Leave {
            TaskGroup& group;
            ~Leave() { group.leave(); }
        } leave {held};
        task();
    });
    if (!queued)
        group.leave();
    return queued;
}

void WorkQueue::sync(const Task& task)
{
    if (!task)
        return;
    // On a serial queue the worker reaches our turn, then waits while the
    // caller runs the task.
    struct Turn {
        std::mutex mutex;
        std::condition_variable cv;
        bool started = false;
        bool done = false;
    };
    std::shared_ptr<Turn> turn;
    if (state_->serial && !isCurrent()) {
        turn = std::make_shared<Turn>();
        const bool queued = enqueue(state_, [turn] {
            std::unique_lock lock(turn->mutex);
            turn->started = true;
            turn->cv.notify_all();
            turn->cv.wait(lock, [&] { return turn->done; });
        });
        if (queued) {
            std::unique_lock lock(turn->mutex);
            turn->cv.wait(lock, [&] { return turn->started; });
        } else {
            turn.reset(); // a queue being destroyed: run now rather than wait forever
        }
    }
    struct Finish {
        Turn* turn;
        ~Finish()
        {
            if (!turn)
                return;
            std::lock_guard lock(turn->mutex);
            turn->done = true;
            turn->cv.notify_all();
        }
    } finish {turn.get()};
    CurrentQueueScope scope(state_.get());
    task();
}

Timer WorkQueue::after(std::chrono::nanoseconds delay, Task task)
{
    if (!task)
        return Timer();
    return DelayThread::loop().addTimer(delay, [post = poster(), task = std::move(task)]() mutable {
        post(std::move(task));
    });
}

bool WorkQueue::isCurrent() const { return tCurrentQueue == state_.get(); }

const std::string& WorkQueue::label() const { return state_->label; }

std::function<bool(Task)> WorkQueue::poster() const
{
    return [weak = std::weak_ptr<State>(state_)](Task task) {
        auto state = weak.lock();
        return state && enqueue(state, std::move(task));
    };
}

} // namespace platform
