// A thread that waits for a usage-log lock it cannot have, as the
// application's opening of the log does in the background, while the
// process exits: the wait ends with the process, and nothing the library
// freed at exit is used after it. Its own program: the order in which a
// process's objects go at exit depends on what it did before.
#include "UlixLocks.h"
#include "Ulix.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int kProduct = 1032;
constexpr int kKind = 12;
constexpr int kTries = 60;
constexpr int kWaitMs = 500;

int g_report = -1;
std::atomic<bool> g_firstTryMade{false};

// Registered before the library makes its objects, so it runs after they
// went: the exit takes this long, and a waiter still at work meets them gone.
void lingerAtExit()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
}

void waitForTheLock()
{
    int status = 0;
    ulix_Lock(&status, kProduct, kKind);
    g_firstTryMade = true;
    for (int tries = 1; status != 0 && tries < kTries; ++tries) {
        int ignored = 0;
        ulix_Wait(&ignored, kWaitMs);
        ulix_Lock(&status, kProduct, kKind);
    }
    const char outcome = status == 0 ? 'L' : 'R';
    [[maybe_unused]] const ssize_t written = ::write(g_report, &outcome, 1);
}

// The child: the waiter in the background, then the exit from the main thread.
[[noreturn]] void exitWhileWaiting(int report)
{
    g_report = report;
    std::atexit(&lingerAtExit);
    std::thread(&waitForTheLock).detach();
    while (!g_firstTryMade) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::exit(0);
}

struct Outcome {
    char waiter = 0; // 'L' locked, 'R' refused, 0 nothing before the process ended
    int status = -1;
};

Outcome runChild()
{
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        exitWhileWaiting(pipeFds[1]);
    }
    ::close(pipeFds[1]);
    Outcome outcome;
    pollfd readable{pipeFds[0], POLLIN, 0};
    if (::poll(&readable, 1, 20000) == 1 && ::read(pipeFds[0], &outcome.waiter, 1) != 1) {
        outcome.waiter = 0;
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

} // namespace

TEST(UsageLogAtExit, AWaiterForALockItCannotHaveEndsWithTheProcess)
{
    int status = 0;
    const fs::path lock = ulixFilePath(&status, kProduct, kKind);
    ASSERT_EQ(status, 0);
    ASSERT_FALSE(lock.empty());
    fs::create_directories(lock.parent_path());
    struct Case {
        const char* name;
        std::function<int()> block; // answers a descriptor to close afterwards, or -1
    };
    const Case cases[] = {
        {"another process holds the lock", [&] {
             const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
             EXPECT_GE(fd, 0);
             EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
             return fd;
         }},
        {"a link sits at the lock's file", [&] {
             fs::create_symlink(lock.parent_path() / "elsewhere", lock);
             return -1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(lock);
        const int held = c.block();
        const Outcome outcome = runChild();
        if (held >= 0) {
            ::close(held);
        }
        EXPECT_EQ(outcome.waiter, 'R') << "the wait ends before the process does";
        EXPECT_EQ(outcome.status, 0);
    }
}
