// Solvane: starts, finds the camera, connects and keeps it in step until it is
// told to stop (SIGINT or SIGTERM), then hands the camera back.
#include "AppDelegate.h"

#include "platform/runloop/RunLoop.h"

#include <csignal>
#include <cstdio>
#include <sys/signalfd.h>
#include <unistd.h>

int main()
{
    // Signals arrive as a readable descriptor on the main loop.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    const int signalFd = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);

    auto& loop = platform::RunLoop::main();
    solvane::shell::AppDelegate delegate;
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();
    if (!delegate.isSDKIntialize)
        std::fprintf(stderr, "Solvane: the camera module is not available; running without a camera.\n");
    else if (const auto& camera = delegate.state().connectedDeviceDetails)
        std::fprintf(stderr, "Solvane: connected to %s.\n", solvane::bridge::DeviceDetails::text(camera->Name).c_str());

    // Cameras that come later are looked for every few seconds until one is connected.
    platform::Timer poll = loop.addRepeatingTimer(std::chrono::seconds(3), [&] {
        if (delegate.state().connectedDeviceDetails)
            return;
        delegate.cameraDetected();
        if (const auto& camera = delegate.state().connectedDeviceDetails)
            std::fprintf(stderr, "Solvane: connected to %s.\n",
                solvane::bridge::DeviceDetails::text(camera->Name).c_str());
    });

    auto watch = loop.watchFd(signalFd, platform::kFdReadable, [&](platform::FdEvents) {
        signalfd_siginfo info{};
        while (::read(signalFd, &info, sizeof info) == sizeof info) {
        }
        loop.stop();
    });
    loop.run();
    poll.cancel();
    watch.cancel();
    delegate.saveOptionJsonFile();
    delegate.saveRestoreJsonFile();
    const bool released = delegate.applicationWillTerminate();
    ::close(signalFd);
    return released ? 0 : 1;
}
