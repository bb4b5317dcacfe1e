// Solvane: starts, finds the camera, connects and keeps it in step until it
// quits (its main window, its status item's menu, SIGINT or SIGTERM), then
// hands the camera back.
#include "app/shared/AppLog.h"
#include "app/shell/Program.h"
#include "app/shell/ProgramEntry.h"

#include "platform/runloop/RunLoop.h"

#include <QApplication>

#include <csignal>
#include <cstdlib>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

bool haveDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* v = std::getenv(name); v && *v)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (!haveDisplay()) {
        solvane::applog::error("no display to show on (DISPLAY and WAYLAND_DISPLAY are unset).");
        return 2;
    }
    // Signals arrive as a readable descriptor on the main loop.
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    const int signalFd = signalfd(-1, &blocked, SFD_CLOEXEC | SFD_NONBLOCK);

    solvane::shell::routeToolkitLinesToTheLog();
    std::string language = solvane::shell::Program::prepare();
    QApplication qapp(argc, argv);
    solvane::shell::Program program(qapp, std::move(language));
    program.start();

    auto watch = platform::RunLoop::main().watchFd(signalFd, platform::kFdReadable, [&](platform::FdEvents) {
        signalfd_siginfo info{};
        while (::read(signalFd, &info, sizeof info) == sizeof info) {
        }
        qapp.quit();
    });
    qapp.exec();
    watch.cancel();
    if (!program.finish())
        solvane::shell::endWhileTheModuleRuns(1);
    ::close(signalFd);
    return 0;
}
