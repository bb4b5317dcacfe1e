// The shooting hot keys reserved on an X server of the test's own (Xvfb) and
// pressed with xdotool, which sends them as another client would.
#include "app/panes/shutter/ShootingHotKeys.h"

#include "platform/runloop/RunLoop.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace solvane::panes;
using namespace solvane::settings;
using namespace std::chrono_literals;

extern char** environ;

namespace {

pid_t spawn(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    return pid;
}

int run(const std::vector<std::string>& args)
{
    const pid_t pid = spawn(args);
    int status = -1;
    if (pid > 0)
        waitpid(pid, &status, 0);
    return status;
}

class HotKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists("/usr/bin/Xvfb") || !std::filesystem::exists("/usr/bin/xdotool"))
            GTEST_SKIP() << "Xvfb and xdotool are needed";
        // Xvfb picks a free display itself and writes its number to the pipe, so
        // tests running side by side never share (or steal) a server; no reset
        // when our probe connection closes, or the next connection can be refused.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        xvfb = spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-nolisten", "tcp", "-screen", "0",
                      "640x480x24"});
        close(fds[1]);
        ASSERT_GT(xvfb, 0);
        std::string number;
        pollfd pfd{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&pfd, 1, 5000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display = ":" + number;
        setenv("DISPLAY", display.c_str(), 1);
        if (Display* d = XOpenDisplay(display.c_str())) {
            XCloseDisplay(d);
            return;
        }
        FAIL() << "Xvfb did not start on " << display;
    }
    void TearDown() override
    {
        // Gone before its server.
        app.reset();
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
        }
    }
    // Gives a key that should reach nothing the time to arrive.
    static void settle()
    {
        for (int i = 0; i < 10; ++i)
            platform::RunLoop::main().runOnce(50ms);
    }
    static bool pumpUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 100 && !done(); ++i)
            platform::RunLoop::main().runOnce(50ms);
        return done();
    }
    // The program's windows on a Qt platform ("xcb": on the test's server).
    void showOn(const char* platform)
    {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", platform, 1);
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    std::string display;
    pid_t xvfb = 0;
    std::unique_ptr<QGuiApplication> app;
};

template <class R>
R shortcut(const char* key, bool cmd, bool shift, bool alt)
{
    R r;
    r.*R::kSwitch = 1;
    r.alt_range = key;
    r.cmd_check = cmd;
    r.shift_check = shift;
    r.alt_check = alt;
    r.ctrl_check = 0;
    return r;
}

} // namespace

TEST_F(HotKeys, SystemWideKeysReachTheirActions)
{
    showOn("xcb");
    auto facility = HotKeyFacility::x11();
    ASSERT_TRUE(facility->available());
    ShootingHotKeys keys(*facility);
    int releases = 0, afs = 0, movies = 0;
    keys.onRelease = [&] { ++releases; };
    keys.onAF = [&] { ++afs; };
    keys.onMovie = [&] { ++movies; };
    ShortcutKeyModal options;
    options.Photography = shortcut<PhotographyModal>("P", true, true, false);
    options.AF = shortcut<AFModal>("a", true, false, true);
    options.Video = shortcut<VideoModal>("space", false, true, false);
    keys.shortcutKeyDown(options);
    EXPECT_TRUE(keys.registered(0) && keys.registered(1) && keys.registered(2));

    ASSERT_EQ(run({"/usr/bin/xdotool", "key", "ctrl+shift+p"}), 0);
    EXPECT_TRUE(pumpUntil([&] { return releases == 1; }));
    ASSERT_EQ(run({"/usr/bin/xdotool", "key", "ctrl+alt+a"}), 0);
    EXPECT_TRUE(pumpUntil([&] { return afs == 1; }));
    ASSERT_EQ(run({"/usr/bin/xdotool", "key", "shift+space"}), 0);
    EXPECT_TRUE(pumpUntil([&] { return movies == 1; }));
    // Another combination reaches nothing.
    ASSERT_EQ(run({"/usr/bin/xdotool", "key", "ctrl+p"}), 0);
    settle();
    EXPECT_EQ(releases, 1);

    // Removed while the options window is open: the keys are free again.
    keys.shortCutKeyRemove();
    EXPECT_FALSE(keys.registered(0));
    ASSERT_EQ(run({"/usr/bin/xdotool", "key", "ctrl+shift+p"}), 0);
    settle();
    EXPECT_EQ(releases, 1);

    // A shortcut switched off or naming no key registers nothing.
    options.Photography->photography_check = 0;
    options.AF = shortcut<AFModal>("NoSuchKey", true, false, false);
    keys.shortcutKeyDown(options);
    EXPECT_FALSE(keys.registered(0));
    EXPECT_FALSE(keys.registered(1));
    EXPECT_TRUE(keys.registered(2));
}

// With the windows elsewhere (a headless start on the offscreen platform) the
// keys are not taken from the desktop $DISPLAY names: the owner falls back to
// the application's own keys.
TEST_F(HotKeys, WindowsOffTheDisplayReserveNoKeysOnIt)
{
    showOn("offscreen");
    EXPECT_FALSE(HotKeyFacility::x11()->available());
}

TEST(HotKeysWithoutDisplay, FacilityIsUnavailable)
{
    unsetenv("DISPLAY");
    auto facility = HotKeyFacility::x11();
    EXPECT_FALSE(facility->available());
    ShootingHotKeys keys(*facility);
    ShortcutKeyModal options;
    options.Photography = shortcut<PhotographyModal>("P", true, true, false);
    keys.shortcutKeyDown(options);
    EXPECT_FALSE(keys.registered(0));
}
