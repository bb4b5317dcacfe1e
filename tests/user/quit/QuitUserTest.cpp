// Quitting as a desktop session's logout does it (SIGTERM to the shipped
// program, started as a process of its own on the test's desktop): each quit
// hands the camera back and ends with status 0, promptly, every time.
#include "UserDisplay.h"

#include "TransportTestSupport.h"
#include "simulator/core/CameraCore.h"
#include "simulator/ptpip/PtpIpResponder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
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
// The in-process user tests check the program's leaks.
std::vector<std::string> programEnvironment()
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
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
        program = fs::path(transporttest::env("SOLVANE_STAGE_DIR")) / "bin" / "Solvane";
        ASSERT_TRUE(fs::exists(program)) << program;
        core = std::make_unique<sim::CameraCore>(
            sim::CameraModel::load(transporttest::sourceDir() + "/simulator/models/Y20.json"));
        sim::ResponderOptions options;
        options.ioTimeoutMs = 3000;
        responder = std::make_unique<sim::PtpIpResponder>(*core, options);
        std::string error;
        ASSERT_TRUE(responder->start(error)) << error;
        transporttest::announceCamera("5AF0A1B2");
        transporttest::pairCamera({"5AF0A1B2"});
        fs::create_directories(fs::path(transporttest::env("HOME")) / "Pictures");
        output = fs::path(transporttest::env("SOLVANE_TEST_TMP")) / "program.out";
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
        std::vector<std::string> env = programEnvironment();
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

    fs::path program;
    fs::path output;
    pid_t pid = -1;
    std::unique_ptr<sim::CameraCore> core;
    std::unique_ptr<sim::PtpIpResponder> responder;
};

} // namespace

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
    const fs::path pictures = fs::path(transporttest::env("HOME")) / "Pictures";
    const auto jpegs = [&] {
        std::size_t n = 0;
        for (const auto& e : fs::recursive_directory_iterator(pictures))
            n += e.is_regular_file() && e.path().extension() == ".jpg" && e.path().filename().string()[0] != '.';
        return n;
    };
    ASSERT_EQ(jpegs(), 0u);
    ASSERT_TRUE(usertest::UserDisplay::instance().pressKey("1", Qt::ControlModifier));
    std::this_thread::sleep_for(50ms);
    logOut();
    EXPECT_EQ(jpegs(), 1u) << "the release's picture was lost\n" << said();
}
