#pragma once

#include "platform/runloop/RunLoopBackend.h"
#include "platform/ui/UiExport.h"

#include <memory>

namespace platform::ui {

// Joins the main run loop and Qt's event loop, both ways:
//   - while Qt's loop runs (QApplication::exec, a modal dialog), the run
//     loop's descriptor is watched and its sources run on the main thread,
//     so RunLoop::main().post and notification observers that hop to the
//     main queue are serviced;
//   - while code waits on the main run loop (runOnce), Qt's events are
//     processed inside the wait (without user input when the waiter says so),
//     so windows keep painting during the module's synchronous calls.
//
// Create it on the main thread after the QApplication and keep it for as long
// as the application runs; destruction restores the poll backend.
class SLV_UI_API QtMainRunLoop {
public:
    QtMainRunLoop();
    ~QtMainRunLoop();
    QtMainRunLoop(const QtMainRunLoop&) = delete;
    QtMainRunLoop& operator=(const QtMainRunLoop&) = delete;

    // False when it was not made on the main thread or the loop refused the backend.
    bool isInstalled() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// For the span of a modal run started by one of the main loop's own sources
// (an alert on a camera's notice): the loop's other sources run inside it,
// as they do in a modal run started from Qt's events, so a notice that comes
// meanwhile (the camera's loss) is not held until the modal run ends.
class SLV_UI_API MainLoopInsideModal {
public:
    MainLoopInsideModal();
    ~MainLoopInsideModal();
    MainLoopInsideModal(const MainLoopInsideModal&) = delete;
    MainLoopInsideModal& operator=(const MainLoopInsideModal&) = delete;

private:
    std::shared_ptr<QtMainRunLoop::State> state_;
};

// The backend alone, for a loop that Qt's loop does not drive. Runs
// QAbstractEventDispatcher::processEvents on the loop's thread, which must
// have a Qt event dispatcher (the main thread of a QCoreApplication).
class SLV_UI_API QtRunLoopBackend final : public RunLoopBackend {
public:
    QtRunLoopBackend();
    explicit QtRunLoopBackend(std::shared_ptr<QtMainRunLoop::State> state);
    ~QtRunLoopBackend() override;
    bool wait(int loopFd, std::optional<std::chrono::nanoseconds> timeout, bool allowUserInput) override;

private:
    std::shared_ptr<QtMainRunLoop::State> state_;
};

} // namespace platform::ui
