#include "platform/ui/QtRunLoop.h"

#include "platform/runloop/RunLoop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <poll.h>

#include <cstdint>

namespace platform::ui {

namespace {

bool fdReadable(int fd)
{
    pollfd p {fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLERR | POLLHUP)) != 0;
}

// Sources run per activation before Qt gets its turn again, so a flood of
// posts cannot starve painting and input.
constexpr int kSourcesPerActivation = 64;

} // namespace

namespace {
// The state of the main loop's joining, while one is installed.
std::weak_ptr<QtMainRunLoop::State>& installedMain()
{
    static std::weak_ptr<QtMainRunLoop::State> state;
    return state;
}
} // namespace

struct QtMainRunLoop::State {
    std::unique_ptr<QSocketNotifier> notifier;
    int waitDepth = 0;       // > 0 while a wait() of ours is inside processEvents
    std::uint64_t activations = 0; // activations of the notifier seen by waits
    bool draining = false;
    bool installed = false;

    void onActivated()
    {
        ++activations;
        if (waitDepth > 0 || draining)
            return; // the run loop's own wait dispatches
        draining = true;
        notifier->setEnabled(false);
        auto& loop = RunLoop::main();
        for (int i = 0; i < kSourcesPerActivation && fdReadable(loop.readyFd()); ++i) {
            if (loop.runOnce(std::chrono::nanoseconds::zero()) != RunLoop::RunResult::handledSource)
                break;
        }
        if (notifier)
            notifier->setEnabled(true);
        draining = false;
    }
};

QtRunLoopBackend::QtRunLoopBackend() : state_(std::make_shared<QtMainRunLoop::State>()) {}

QtRunLoopBackend::QtRunLoopBackend(std::shared_ptr<QtMainRunLoop::State> state) : state_(std::move(state)) {}

QtRunLoopBackend::~QtRunLoopBackend() = default;

bool QtRunLoopBackend::wait(int loopFd, std::optional<std::chrono::nanoseconds> timeout, bool allowUserInput)
{
    // The loop has work: hand back at once rather than run Qt's handlers nested.
    if (fdReadable(loopFd))
        return false;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    if (!dispatcher)
        return PollBackend().wait(loopFd, timeout, allowUserInput);

    QEventLoop::ProcessEventsFlags flags =
        allowUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;

    // Something has to wake Qt's loop when the run loop gets work: the shared
    // notifier of the main loop, or one of our own for any other descriptor.
    std::unique_ptr<QSocketNotifier> own;
    QSocketNotifier* watch = state_->notifier.get();
    if (!watch || watch->socket() != loopFd) {
        own = std::make_unique<QSocketNotifier>(loopFd, QSocketNotifier::Read);
        QObject::connect(own.get(), &QSocketNotifier::activated, [s = state_.get()] { ++s->activations; });
        watch = own.get();
    }
    const bool wasEnabled = watch->isEnabled();
    watch->setEnabled(true);

    bool timerFired = false;
    QTimer timer;
    if (!timeout) {
        flags |= QEventLoop::WaitForMoreEvents;
    } else if (timeout->count() > 0) {
        // Qt's timers count milliseconds; round up so a short wait does not spin.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*timeout);
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [&timerFired] { timerFired = true; });
        timer.start(int(std::min<std::int64_t>(ms.count(), INT32_MAX)));
        flags |= QEventLoop::WaitForMoreEvents;
    }

    const std::uint64_t before = state_->activations;
    ++state_->waitDepth;
    const bool processed = dispatcher->processEvents(flags);
    --state_->waitDepth;
    timer.stop();
    if (!own)
        watch->setEnabled(wasEnabled);
    const bool ours = timerFired || state_->activations != before;
    return processed && !ours;
}

QtMainRunLoop::QtMainRunLoop() : state_(std::make_shared<State>())
{
    if (!RunLoop::isMainThread() || !QCoreApplication::instance())
        return;
    auto& loop = RunLoop::main();
    state_->notifier = std::make_unique<QSocketNotifier>(loop.readyFd(), QSocketNotifier::Read);
    QObject::connect(state_->notifier.get(), &QSocketNotifier::activated,
                     [s = state_.get()] { s->onActivated(); });
    state_->installed = loop.setBackend(std::make_unique<QtRunLoopBackend>(state_));
    if (!state_->installed)
        state_->notifier.reset();
    else
        installedMain() = state_;
}

QtMainRunLoop::~QtMainRunLoop()
{
    if (state_->installed)
        RunLoop::main().setBackend(nullptr);
    state_->notifier.reset();
    if (installedMain().lock() == state_)
        installedMain().reset();
}

MainLoopInsideModal::MainLoopInsideModal()
{
    if (!RunLoop::isMainThread())
        return;
    state_ = installedMain().lock();
    if (!state_ || !state_->notifier || !state_->draining) {
        state_.reset();
        return; // no source of the loop is running: Qt's loop drains it already
    }
    // The source that started the modal run is still in its drain: the
    // nested run drains afresh.
    state_->draining = false;
    state_->notifier->setEnabled(true);
}

MainLoopInsideModal::~MainLoopInsideModal()
{
    if (!state_)
        return;
    // Back to the source's drain, which enables the notifier when it ends.
    state_->draining = true;
    if (state_->notifier)
        state_->notifier->setEnabled(false);
}

bool QtMainRunLoop::isInstalled() const { return state_->installed; }

} // namespace platform::ui
