// Solvane: starts, finds the camera, connects and keeps it in step until it is
// told to stop (SIGINT or SIGTERM), then hands the camera back.
#include "AppDelegate.h"

#include "platform/notify/NotificationCenter.h"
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
    // Each camera connected, now or when the browsers report one later.
    solvane::bridge::DeviceDetails* announced = nullptr;
    platform::NotificationCenter::ObserverId connectedObserver = platform::NotificationCenter::defaultCenter().addObserver(
        solvane::shell::kDeviceConnectionNotif, nullptr, [&](const platform::Notification&) {
            const auto& camera = delegate.state().connectedDeviceDetails;
            if (camera && camera.get() != announced) {
                announced = camera.get();
                std::fprintf(stderr, "Solvane: connected to %s.\n", solvane::bridge::DeviceDetails::text(camera->Name).c_str());
            }
        });

    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();
    if (!delegate.isSDKIntialize)
        std::fprintf(stderr, "Solvane: the camera module is not available; running without a camera.\n");

    auto watch = loop.watchFd(signalFd, platform::kFdReadable, [&](platform::FdEvents) {
        signalfd_siginfo info{};
        while (::read(signalFd, &info, sizeof info) == sizeof info) {
        }
        loop.stop();
    });
    loop.run();
    platform::NotificationCenter::defaultCenter().removeObserver(connectedObserver);
    watch.cancel();
    delegate.saveOptionJsonFile();
    delegate.saveRestoreJsonFile();
    const bool released = delegate.applicationWillTerminate();
    ::close(signalFd);
    return released ? 0 : 1;
}
