// Quitting as a desktop session's logout does it (SIGTERM to the shipped
// program, started as a process of its own on the test's desktop) and as the
// window manager closes the window: each quit hands the camera back and ends
// with status 0, promptly, every time, also while an interval series runs,
// and also for a program started with no X server at all (offscreen).
#include "UserDisplay.h"

#include "ResponderSupport.h"
#include "TransportTestSupport.h"
#include "app/settings/OptionsModal.h"
#include "app/settings/SettingsStore.h"
#include "platform/folders/Folders.h"
#include "simulator/core/CameraCore.h"
#include "simulator/ptpip/PtpIpResponder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::uint16_t kGetDevicePropValue = 0x1015;
constexpr std::uint16_t kSessionNotOpen = 0x2003;
// A quit hands the camera back and ends well within this; the sanitizer
// build's program runs slower throughout.
#if defined(__SANITIZE_ADDRESS__)
constexpr auto kQuitBound = 4s;
#else
constexpr auto kQuitBound = 2s;
#endif

// The program's environment: the test's own, but under the sanitizers without
// the leak check at exit and with fast unwinding (the user tests' settings for
// telling leaks apart), whose scan of a whole heap would be timed as the quit.
// The in-process user tests check the program's leaks. Offscreen, the program
// learns of no display server: its windows are Qt's offscreen ones.
std::vector<std::string> programEnvironment(bool offscreen, const std::vector<std::string>& extra = {})
{
    std::vector<std::string> env(extra);
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        const bool display = v.starts_with("DISPLAY=") || v.starts_with("WAYLAND_DISPLAY=")
                             || v.starts_with("QT_QPA_PLATFORM=");
        if (!(offscreen && display))
            env.emplace_back(v);
    }
    if (offscreen)
        env.emplace_back("QT_QPA_PLATFORM=offscreen");
#if defined(__SANITIZE_ADDRESS__)
    const std::string key = "ASAN_OPTIONS=";
    auto it = std::find_if(env.begin(), env.end(), [&](const std::string& v) { return v.rfind(key, 0) == 0; });
    if (it == env.end())
        it = env.insert(env.end(), key);
    *it += ":detect_leaks=0:fast_unwind_on_malloc=1";
#endif
    return env;
}

class QuitUser : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& display = usertest::UserDisplay::instance();
        ASSERT_TRUE(display.failure().empty()) << display.failure();
        ASSERT_NO_FATAL_FAILURE(serveCamera());
    }
    // The staged program and the paired camera it finds on loopback.
    void serveCamera()
    {
        program = fs::path(transporttest::env("SOLVANE_STAGE_DIR")) / "bin" / "Solvane";
        ASSERT_TRUE(fs::exists(program)) << program;
        core = std::make_unique<sim::CameraCore>(
            sim::CameraModel::load(transporttest::sourceDir() + "/simulator/models/Y20.json"));
        ASSERT_NO_FATAL_FAILURE(serveLink());
        transporttest::announceCamera("5AF0A1B2");
        transporttest::pairCamera({"5AF0A1B2"});
        // Each test finds the pictures folder empty: the home is the test program's.
        fs::remove_all(pictures());
        fs::create_directories(pictures());
        output = fs::path(transporttest::env("SOLVANE_TEST_TMP")) / "program.out";
    }
    // The camera's link, its faults as given; the camera's state is kept across links.
    void serveLink(const sim::FaultOptions& faults = {})
    {
        responder = transporttest::startResponder(*core, faults);
        ASSERT_TRUE(responder);
    }
    void TearDown() override
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (responder)
            responder->stop();
    }

    void start()
    {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(out, 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out, 1);
        posix_spawn_file_actions_adddup2(&actions, out, 2);
        const std::string path = program.string();
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        std::vector<std::string> env = programEnvironment(offscreen, extraEnvironment);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(out);
        ASSERT_EQ(spawned, 0);
    }
    // The main window's title names the camera once it is connected and read.
    bool connected() const
    {
        const auto titles = usertest::UserDisplay::instance().windowTitles();
        return std::find(titles.begin(), titles.end(), "Y 20") != titles.end();
    }
    bool sessionOpen() { return core->handle({kGetDevicePropValue, 0, {0x5001}}, nullptr).code != kSessionNotOpen; }
    // Whether the program ended within the limit; its status then.
    bool ended(std::chrono::milliseconds limit, int& status)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        do {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return true;
            }
            std::this_thread::sleep_for(5ms);
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }
    std::string said() const
    {
        std::ifstream in(output);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Whether `done` came within the limit, looked at as the program goes on.
    static bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= until)
                return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }
    // The program started and its camera connected, its session open.
    void startConnected()
    {
        ASSERT_NO_FATAL_FAILURE(start());
        const auto until = std::chrono::steady_clock::now() + 30s;
        while (!(connected() && sessionOpen()) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(connected()) << "the program did not connect the camera\n" << said();
    }
    // SIGTERM, as a logout sends it: the program ends within the bound with
    // status 0 and the camera released. How long it took.
    std::chrono::milliseconds logOut()
    {
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(::kill(pid, SIGTERM), 0);
        return expectEnd(asked);
    }
    // The quit asked at `asked` ended the program within the bound with
    // status 0 and the camera released. How long it took.
    std::chrono::milliseconds expectEnd(std::chrono::steady_clock::time_point asked)
    {
        int status = 0;
        const bool quit = ended(10s, status);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
        EXPECT_TRUE(quit) << "the program did not end\n" << said();
        if (!quit)
            return took;
        EXPECT_LT(took, kQuitBound) << took.count() << " ms\n" << said();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << said();
        EXPECT_FALSE(sessionOpen()) << "the camera was not released\n" << said();
        return took;
    }

    fs::path pictures() const { return fs::path(transporttest::env("HOME")) / "Pictures"; }
    // The received pictures whose receipt is over (one on its way has a hidden name).
    std::size_t jpegs() const
    {
        std::size_t n = 0;
        for (const auto& e : fs::recursive_directory_iterator(pictures()))
            n += e.is_regular_file() && jpeg(e.path()) && e.path().filename().string()[0] != '.';
        return n;
    }
    static bool jpeg(const fs::path& file)
    {
        std::string extension = file.extension().string();
        for (char& c : extension)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return extension == ".jpg";
    }
    // After the end: no receipt left half-done (a hidden file on its way)
    // and every picture whole, from its start marker to its end marker.
    void expectPicturesWhole() const
    {
        for (const auto& e : fs::recursive_directory_iterator(pictures())) {
            if (!e.is_regular_file())
                continue;
            const std::string name = e.path().filename().string();
            EXPECT_NE(name[0], '.') << "a receipt was left behind: " << e.path();
            if (!jpeg(e.path()))
                continue;
            std::ifstream in(e.path(), std::ios::binary);
            const std::string bytes {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_TRUE(bytes.size() > 4 && bytes.starts_with("\xFF\xD8") && bytes.ends_with("\xFF\xD9"))
                << e.path() << " is cut (" << bytes.size() << " bytes)";
        }
    }

    // An interval series of many shots a few seconds apart, as the restore
    // record of the last run gives the interval timer dialog: running long
    // after any quit of the test.
    static constexpr int kSeriesShots = 20;
    static void recordLongSeries()
    {
        // The folders a fresh record names, as the program's first run has them.
        solvane::settings::RestoreContext context;
        context.picturesFolder = platform::folders::picturesFolder().string();
        context.documentsFolder = platform::folders::documentsFolder().string();
        auto record = solvane::settings::RestoreModal::fresh(context);
        record.intervalNoOfShoot = kSeriesShots;
        record.intervalSecond = 3;
        fs::create_directories(platform::folders::productPreferencesFolder());
        ASSERT_TRUE(solvane::settings::restoreStore().createWriteFile(record));
    }
    // A left click of the real pointer at a point of a window's content; the
    // pointer rests there first, as a hand's does.
    void clickIn(std::uint64_t window, QPoint at)
    {
        auto& display = usertest::UserDisplay::instance();
        const QPoint spot = display.contentRect(window).topLeft() + at;
        display.moveTo(spot);
        display.clickAt(spot);
    }
    // The program started on that record and the series started as the user
    // does it: the interval timer cell of the main window clicked, then the
    // dialog's ON; returns once two of its pictures have landed.
    void startSeries()
    {
        ASSERT_NO_FATAL_FAILURE(recordLongSeries());
        ASSERT_NO_FATAL_FAILURE(startConnected());
        auto& display = usertest::UserDisplay::instance();
        // Where the main window (at the normal display size) and the
        // dialog draw the two controls.
        const QPoint intervalCell(40, 935), onButton(143, 216);
        const std::string dialogTitle = "Interval timer shooting";
        const auto dialog = [&] { return display.windowTitled(dialogTitle); };
        // The cell takes clicks once the camera's settings are read.
        for (int i = 0; i < 10 && !dialog(); ++i) {
            clickIn(display.windowTitled("Y 20"), intervalCell);
            waitFor([&] { return dialog() != 0; }, 5s);
        }
        ASSERT_NE(dialog(), 0u) << "the interval timer cell opened no dialog\n" << said();
        ASSERT_EQ(jpegs(), 0u);
        clickIn(dialog(), onButton);
        ASSERT_TRUE(waitFor([&] { return jpegs() >= 2; }, 60s)) << "no series of pictures came\n" << said();
    }
    // Waits until the receipt of a picture starts in the pictures folder (its
    // hidden file made there); false at the limit.
    bool receiptStarts(std::chrono::milliseconds limit) const
    {
        const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (watch < 0 || inotify_add_watch(watch, pictures().c_str(), IN_CREATE) < 0) {
            if (watch >= 0)
                ::close(watch);
            return false;
        }
        bool started = false;
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!started && std::chrono::steady_clock::now() < until) {
            pollfd p {watch, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            alignas(inotify_event) char buffer[4096];
            const auto n = ::read(watch, buffer, sizeof buffer);
            for (auto at = buffer; n > 0 && at < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                started = started || (e->len > 0 && e->name[0] == '.');
                at += sizeof(inotify_event) + e->len;
            }
        }
        ::close(watch);
        return started;
    }
    // Once the program ended: what had landed is there and whole, and the
    // series was cut short.
    void expectSeriesCut(std::size_t landed)
    {
        expectPicturesWhole();
        EXPECT_GE(jpegs(), landed) << "pictures of the series were lost\n" << said();
        EXPECT_LT(jpegs(), std::size_t(kSeriesShots)) << "the series ran to its end";
    }

    // Asks the window manager to close the main window (Alt+F4 on it, picked
    // first) and expects the prompt end; how long it took. A window the test
    // already knows is the main one is taken as it is: just after an alert
    // goes, a second client of the same title can stand first in the list.
    std::chrono::milliseconds closeMainWindow(std::uint64_t window = 0)
    {
        auto& display = usertest::UserDisplay::instance();
        if (!window)
            window = display.windowTitled("Y 20");
        display.activate(window);
        EXPECT_TRUE(waitFor([&] { return display.activeWindow() == window; }, 10s))
            << "the main window is not active; windows: " << testing::PrintToString(display.windowTitles());
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_TRUE(display.pressKey("F4", Qt::AltModifier));
        return expectEnd(asked);
    }
    // The camera switched off and on again, as a camera whose process is
    // killed and started anew: the program connects it again by itself.
    void restartCamera()
    {
        responder->stop();
        ASSERT_TRUE(waitFor([&] { return !connected(); }, 20s)) << "the program did not see the camera go\n" << said();
        ASSERT_NO_FATAL_FAILURE(serveLink());
        ASSERT_TRUE(waitFor([&] { return connected() && sessionOpen(); }, 30s))
            << "the program did not connect the camera again\n" << said();
    }

    fs::path program;
    fs::path output;
    bool offscreen = false;
    std::vector<std::string> extraEnvironment;
    pid_t pid = -1;
    std::unique_ptr<sim::CameraCore> core;
    std::unique_ptr<sim::PtpIpResponder> responder;
};

// The program started where there is no X server: no desktop, nothing the
// test could read windows from, so the camera tells of the connection.
class OffscreenQuitUser : public QuitUser {
protected:
    void SetUp() override
    {
        offscreen = true;
        ASSERT_NO_FATAL_FAILURE(serveCamera());
        // A first start: nothing left by a start before in the test's home.
        fs::remove_all(preferences());
    }
    // Started, its camera's session open; fails the test at once when the
    // program ends on the way.
    void startOnCamera()
    {
        ASSERT_NO_FATAL_FAILURE(start());
        int status = 0;
        bool gone = false;
        ASSERT_TRUE(waitFor([&] { return (gone = ended(0ms, status)) || sessionOpen(); }, 30s))
            << "the program did not connect the camera\n" << said();
        ASSERT_FALSE(gone) << "the program ended before it connected the camera, status " << status << "\n" << said();
    }
    static fs::path preferences() { return fs::path(transporttest::env("XDG_CONFIG_HOME")) / "Halvo" / "Solvane"; }
};

} // namespace

// The first start of a fresh home on the offscreen platform (a headless
// check, a remote session without X): the program connects the camera, and a
// logout ends it with status 0, the camera handed back and its restore and
// options files written by the quit.
TEST_F(OffscreenQuitUser, AFirstStartWithoutADisplayServerConnectsAndALogoutWritesItsFiles)
{
    ASSERT_NO_FATAL_FAILURE(startOnCamera());
    // The first reads of the camera settle and the start's windows come and go.
    std::this_thread::sleep_for(2s);
    int status = 0;
    ASSERT_FALSE(ended(0ms, status)) << "the program ended while connected, status " << status << "\n" << said();
    // Whatever the start wrote goes: what is found after was written by the quit.
    for (const char* file : {"restore.json", "options.json"})
        fs::remove(preferences() / file);
    logOut();
    for (const char* file : {"restore.json", "options.json"}) {
        const fs::path written = preferences() / file;
        EXPECT_TRUE(fs::is_regular_file(written) && fs::file_size(written) > 0) << file << " was not written\n" << said();
    }
}

TEST_F(QuitUser, TwentyLogoutsInARowEachReleaseTheCameraAndExitZeroWithinTwoSeconds)
{
    for (int run = 1; run <= 20; ++run) {
        SCOPED_TRACE("quit " + std::to_string(run));
        ASSERT_NO_FATAL_FAILURE(startConnected());
        const auto took = logOut();
        std::printf("quit %d: %lld ms\n", run, static_cast<long long>(took.count()));
        if (HasFailure())
            return;
    }
}

// A logout the moment the shutter was released (its global key): the
// release's picture lands before the camera is handed back, and the program
// still ends with status 0 promptly.
TEST_F(QuitUser, ALogoutRightAfterAReleaseKeepsItsPictureAndExitsZero)
{
    ASSERT_NO_FATAL_FAILURE(startConnected());
    // The connection's first reads settle before the key is pressed.
    std::this_thread::sleep_for(2s);
    ASSERT_EQ(jpegs(), 0u);
    ASSERT_TRUE(usertest::UserDisplay::instance().pressKey("1", Qt::ControlModifier));
    std::this_thread::sleep_for(50ms);
    logOut();
    EXPECT_EQ(jpegs(), 1u) << "the release's picture was lost\n" << said();
}

// A logout while an interval series runs, the moment a picture of it is on
// its way in: the series ends with the program, which hands the camera back
// and exits with status 0 promptly; the pictures that came are kept whole and
// the one on its way lands whole or leaves nothing.
TEST_F(QuitUser, ALogoutDuringAnIntervalSeriesEndsItAndKeepsItsPictures)
{
    ASSERT_NO_FATAL_FAILURE(startSeries());
    ASSERT_TRUE(receiptStarts(30s)) << "no further picture of the series came\n" << said();
    const auto landed = jpegs();
    const auto took = logOut();
    expectSeriesCut(landed);
    std::printf("quit after %zu pictures: %lld ms, %zu kept\n", landed, static_cast<long long>(took.count()), jpegs());
}

// The window manager's own close (Alt+F4 on the main window) while an
// interval series waits for its next shot: the same prompt end.
TEST_F(QuitUser, TheWindowManagersCloseDuringAnIntervalSeriesEndsItAndKeepsItsPictures)
{
    ASSERT_NO_FATAL_FAILURE(startSeries());
    auto& display = usertest::UserDisplay::instance();
    const auto window = display.windowTitled("Y 20");
    // The series' dialog has the focus: the user picks the main window first.
    display.activate(window);
    ASSERT_TRUE(waitFor([&] { return display.activeWindow() == window; }, 10s)) << "the main window is not active";
    const auto landed = jpegs();
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(display.pressKey("F4", Qt::AltModifier));
    const auto took = expectEnd(asked);
    expectSeriesCut(landed);
    std::printf("close after %zu pictures: %lld ms, %zu kept\n", landed, static_cast<long long>(took.count()), jpegs());
}

// The window manager's close after the roads a session takes: the camera
// gone and back, a release the full disk refuses (its alert answered). Each
// ends as promptly as a close right after the start.
TEST_F(QuitUser, TheWindowManagersCloseAfterACameraRestartOrAStorageFullRefusalIsPrompt)
{
    const struct {
        const char* road;
        bool restart;
        bool storageFull;
    } roads[] = {{"camera restarted", true, false}, {"storage full", false, true}};
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        // Any real volume has less free than this: the save folder counts as full.
        extraEnvironment = r.storageFull ? std::vector<std::string> {"SOLVANE_CSL_MIN_FREE_BYTES=18000000000000000000"}
                                         : std::vector<std::string> {};
        ASSERT_NO_FATAL_FAILURE(startConnected());
        auto& display = usertest::UserDisplay::instance();
        // The connection's first reads settle before the user acts.
        std::this_thread::sleep_for(2s);
        if (r.storageFull) {
            const auto main = display.windowTitled("Y 20");
            display.activate(main);
            ASSERT_TRUE(waitFor([&] { return display.activeWindow() == main; }, 10s));
            ASSERT_TRUE(display.pressKey("1", Qt::ControlModifier));
            // The alert: a window of the program's beside the main one, answered by its default button.
            ASSERT_TRUE(waitFor([&] { return display.activeWindow() != main && display.activeWindow() != 0; }, 20s))
                << "no alert came\n" << said();
            ASSERT_TRUE(display.pressKey("Return"));
            ASSERT_TRUE(waitFor([&] { return display.activeWindow() == main; }, 10s)) << "the alert stayed";
        }
        if (r.restart) {
            ASSERT_NO_FATAL_FAILURE(restartCamera());
        }
        const auto took = closeMainWindow();
        std::printf("close after %s: %lld ms\n", r.road, static_cast<long long>(took.count()));
        if (HasFailure())
            return;
    }
}

// The window manager's close after the roads of another session: a settings
// file saved through its panel, the load panel with its file-name list shown
// and left, the options window opened and closed, a release whose picture is
// handed to the chosen application, and live view with spot white balance,
// left open. Every window the roads showed but live view is gone, and the
// close is prompt.
TEST_F(QuitUser, TheWindowManagersCloseAfterThePanelsTheOptionsTheHandOffAndSpotWhiteBalanceIsPrompt)
{
    // The application the pictures go to: it leaves a mark of each one.
    const fs::path handedOff = fs::path(transporttest::env("SOLVANE_TEST_TMP")) / "handed-off";
    const fs::path apps = fs::path(transporttest::env("XDG_DATA_HOME")) / "applications";
    fs::create_directories(apps);
    // The later tests' programs start without either.
    struct Leave {
        fs::path entry;
        ~Leave()
        {
            fs::remove(entry);
            fs::remove(platform::folders::productPreferencesFolder() / "options.json");
        }
    } leave {apps / "solvane-quit-viewer.desktop"};
    std::ofstream(leave.entry)
        << "[Desktop Entry]\nType=Application\nName=Quit Viewer\nExec=/usr/bin/touch " << handedOff.string() << " %f\n";
    auto options = solvane::settings::OptionsModal::defaults();
    auto& list = options.Transfer.image_TransferApp_Array;
    list.insert(list.end() - 1, "solvane-quit-viewer.desktop");
    options.Transfer.image_transfer = "solvane-quit-viewer.desktop";
    fs::create_directories(platform::folders::productPreferencesFolder());
    ASSERT_TRUE(solvane::settings::optionsStore().createWriteFile(options));

    ASSERT_NO_FATAL_FAILURE(startConnected());
    auto& display = usertest::UserDisplay::instance();
    // The connection's first reads settle before the user acts.
    std::this_thread::sleep_for(2s);
    const auto main = display.windowTitled("Y 20");
    const auto windows = display.windowTitles().size();
    const auto activateMain = [&] {
        display.activate(main);
        return waitFor([&] { return display.activeWindow() == main; }, 10s);
    };
    // Opens a window by the main window's key, presses the keys given in it
    // and leaves it by the last; the main window is active again after.
    struct Key {
        const char* sym;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    const auto road = [&](const char* what, const char* key, const std::vector<Key>& keys) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(activateMain());
        ASSERT_TRUE(display.pressKey(key, Qt::ControlModifier));
        ASSERT_TRUE(waitFor([&] { return display.activeWindow() != main && display.activeWindow() != 0; }, 10s))
            << "no window came\n" << said();
        for (const Key& k : keys) {
            std::this_thread::sleep_for(300ms);
            ASSERT_TRUE(display.pressKey(k.sym, k.modifiers));
        }
        ASSERT_TRUE(waitFor([&] { return display.activeWindow() == main; }, 10s)) << "the window stayed\n" << said();
        EXPECT_TRUE(waitFor([&] { return display.windowTitles().size() == windows; }, 5s))
            << "a window was left: " << ::testing::PrintToString(display.windowTitles());
    };
    // The save panel offers a name of its own.
    road("settings file saved", "s", {{"Return"}});
    const auto saved = [&] {
        for (const auto& e : fs::recursive_directory_iterator(transporttest::env("HOME")))
            if (e.path().filename() == "Solvane.hsf")
                return true;
        return false;
    };
    EXPECT_TRUE(waitFor(saved, 5s)) << "no settings file was saved\n" << said();
    // The start of its name typed into the load panel brings up the list of
    // the files it fits: the first Escape closes the list, the second the panel.
    road("load panel left", "o", {{"S", Qt::ShiftModifier}, {"Escape"}, {"Escape"}});
    road("options window", "d", {{"Escape"}});

    ASSERT_TRUE(activateMain());
    ASSERT_TRUE(display.pressKey("1", Qt::ControlModifier));
    EXPECT_TRUE(waitFor([&] { return fs::exists(handedOff); }, 20s)) << "the picture was not handed off\n" << said();

    // Live view from the main window's LV button; in it, the white-balance
    // button and a spot of the picture (where a window of the normal size
    // draws them).
    const QPoint lvButton(56, 105), spotWBButton(430, 1015), spot(1000, 315);
    const auto liveView = [&] {
        for (auto w : display.stacking())
            if (w != main && display.contentRect(w).width() > 1000)
                return w;
        return std::uint64_t(0);
    };
    // The button takes clicks again once the picture's receipt is over.
    for (int i = 0; i < 6 && !liveView(); ++i) {
        clickIn(main, lvButton);
        waitFor([&] { return liveView() != 0; }, 3s);
    }
    ASSERT_TRUE(liveView() != 0) << "live view did not open\n" << said();
    std::this_thread::sleep_for(1s);
    clickIn(liveView(), spotWBButton);
    std::this_thread::sleep_for(500ms);
    clickIn(liveView(), spot);
    std::this_thread::sleep_for(1s);

    ASSERT_TRUE(activateMain());
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(display.pressKey("F4", Qt::AltModifier));
    const auto took = expectEnd(asked);
    std::printf("close after the panels, the options, the hand-off and spot white balance: %lld ms\n",
                static_cast<long long>(took.count()));
}

// The link cut halfway through a picture's transfer, the camera keeping its
// state: the transfer's alert comes and is left up, and under it the program
// sees the camera go and connects it again by itself. Then a logout with the
// alert still up, or the window manager's close once it is answered, ends
// the program promptly.
TEST_F(QuitUser, ALinkCutDuringATransferIsSeenUnderItsAlertAndTheQuitAfterIsPrompt)
{
    const struct {
        const char* road;
        bool answered;
    } roads[] = {{"logout under the alert", false}, {"close after the alert", true}};
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        responder->stop();
        sim::FaultOptions faults;
        // Past every read of the connection's start, short of a picture.
        faults.dropAfterBytes = 100000;
        ASSERT_NO_FATAL_FAILURE(serveLink(faults));
        ASSERT_NO_FATAL_FAILURE(startConnected());
        auto& display = usertest::UserDisplay::instance();
        // The connection's first reads settle before the user acts.
        std::this_thread::sleep_for(2s);
        const auto main = display.windowTitled("Y 20");
        display.activate(main);
        ASSERT_TRUE(waitFor([&] { return display.activeWindow() == main; }, 10s));
        ASSERT_TRUE(display.pressKey("1", Qt::ControlModifier));
        const auto alert = [&] { return display.activeWindow() != main && display.activeWindow() != 0; };
        ASSERT_TRUE(waitFor(alert, 20s)) << "no alert came\n" << said();
        // The camera dropped the cut link's session; the program opens a new one.
        ASSERT_TRUE(waitFor([&] { return !sessionOpen(); }, 10s)) << "the camera kept the cut link's session";
        EXPECT_TRUE(waitFor([&] { return sessionOpen() && connected(); }, 30s))
            << "the program did not connect the camera again under the alert\n" << said();
        ASSERT_TRUE(alert()) << "the alert went by itself";
        std::chrono::milliseconds took {};
        if (r.answered) {
            ASSERT_TRUE(display.pressKey("Return"));
            ASSERT_TRUE(waitFor([&] { return display.activeWindow() == main; }, 10s)) << "the alert stayed";
            took = closeMainWindow(main);
        } else {
            took = logOut();
        }
        std::printf("%s: %lld ms\n", r.road, static_cast<long long>(took.count()));
        if (HasFailure())
            return;
    }
}
