// A client process that ends with the SDK still open: one that never frees
// it, one whose free is refused because a movie is being recorded, and one
// that frees and opens it again. The module's objects are destroyed at exit;
// its threads must not run on into them, and what it keeps for the process
// is released. One that freed it ends with nothing more to release. The client is this test program started again (the camera stays in
// this process); it ends slowly, as on a loaded machine, so that a thread
// left running meets the module's objects after their destruction.
#include <gtest/gtest.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "SdkClient.h"
#include "SimulatedCamera.h"

extern char** environ;

using namespace sdkclient;

namespace {

constexpr const char* kRoleVariable = "SDK_EXIT_TEST_CLIENT";
constexpr uint32_t kLockCamera = 0x8141;
constexpr uint32_t kLiveViewSelector = 0x8334;

bool seen(const ClientLog& log, uint32_t event)
{
    return std::find(log.events.begin(), log.events.end(), event) != log.events.end();
}

int clientSteps(SdkClient& sdk, const std::string& role);

// The client's part; its exit status tells how far it came (0: all done).
// It ends by exit, without unwinding: the client's destructor would free the SDK.
[[noreturn]] void runClient(const std::string& role)
{
    // Registered before the module exists, so it runs after the module's
    // objects are gone.
    std::atexit([] { std::this_thread::sleep_for(std::chrono::milliseconds(600)); });
    SdkClient sdk;
    std::exit(clientSteps(sdk, role));
}

int clientSteps(SdkClient& sdk, const std::string& role)
{
    std::string error;
    std::vector<tagHvTROVCapInfo> caps;
    if (!sdk.load(error) || sdk.openFirstCamera(&caps) != 0)
        return 10;
    if (sdk.setBoolean(kLockCamera, true) != 0 || sdk.startLiveView() != 0)
        return 11;
    if (role == "movie") {
        int32_t selected = -1;
        for (int attempt = 0; attempt < 100 && selected != 0; ++attempt) {
            sdk.waitUntil([](ClientLog&) { return false; }, std::chrono::milliseconds(100));
            selected = sdk.setEnumIndex(kLiveViewSelector, 1);
        }
        const std::filesystem::path folder = freshFolder("exit-movie");
        if (selected != 0 || sdk.setSavePaths(folder, folder) != 0 || sdk.startMovie(folder) != 0 ||
            !sdk.waitUntil([](ClientLog& l) { return seen(l, kHvTROVEvent_StartMovieRecord); }, std::chrono::seconds(10)))
            return 12;
        // A free during a movie is refused: the process ends with the module open.
        if (sdk.free() == 0)
            return 13;
    } else if (role == "freed" || role == "reopened") {
        sdk.waitUntil([](ClientLog&) { return false; }, std::chrono::milliseconds(300));
        if (sdk.free() != 0)
            return 14;
        if (role == "reopened" && sdk.openFirstCamera(&caps) != 0)
            return 15;
    } else {
        sdk.waitUntil([](ClientLog&) { return false; }, std::chrono::milliseconds(300));
    }
    return 0;
}

struct Ending {
    int status = -1;
    std::string output;
};

// Starts this program as the client and collects its exit status and output.
Ending runClientProcess(const std::string& role)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string filter = "--gtest_filter=" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                               "." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ::setenv(kRoleVariable, role.c_str(), 1);
    char self[] = "/proc/self/exe";
    std::vector<char*> argv{self, const_cast<char*>(filter.c_str()), nullptr};
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, self, &actions, nullptr, argv.data(), environ) == 0;
    ::unsetenv(kRoleVariable);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    Ending ending;
    if (!spawned) {
        ::close(pipeEnds[0]);
        return ending;
    }
    // Bounded: a client that hangs at exit is a failure too.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
            ::kill(pid, SIGKILL);
            ending.output += "\n(no end within 90 s)";
            break;
        }
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        ending.output.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid)
        ending.status = status;
    return ending;
}

class SdkExit : public ::testing::TestWithParam<const char*> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(Clients, SdkExit, ::testing::Values("connected", "movie", "freed", "reopened"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The client ends normally: no signal, no sanitizer report, no terminate.
TEST_P(SdkExit, EndsCleanlyWithTheModuleStillOpen)
{
    if (const char* role = std::getenv(kRoleVariable))
        runClient(role);
    SimulatedCamera camera{Road::PtpIp};
    std::string error;
    ASSERT_TRUE(camera.start(error)) << error;
    const Ending ending = runClientProcess(GetParam());
    EXPECT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 0)
        << "status " << ending.status << "; output:\n" << ending.output;
    EXPECT_EQ(ending.output.find("AddressSanitizer"), std::string::npos) << ending.output;
    EXPECT_EQ(ending.output.find("ThreadSanitizer"), std::string::npos) << ending.output;
    EXPECT_EQ(ending.output.find("terminate called"), std::string::npos) << ending.output;
}
