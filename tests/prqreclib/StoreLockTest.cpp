// Writers in several processes take turns on the store's lock file.
#include "PRQRecLib.h"
#include "StoreFixture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

PRQRecRecord record(const std::string& item)
{
    // Zeroing first matters: setField adds no terminator, so the bytes after a short text must
    // already be 0.
    PRQRecRecord r{};
    setField(r.item, sizeof r.item, item);
    setField(r.version, sizeof r.version, "100 ");
    return r;
}

// A child that holds the store's lock until its pipe closes or `hold` ends.
class LockHolder {
public:
    LockHolder(const std::string& lockPath, std::chrono::milliseconds hold)
    {
        // The child sends a byte on `ready` once it has the lock; the parent closes its end of
        // `release` to let it go.
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0644);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
                ::_exit(1);
            (void)!::write(ready[1], "x", 1);
            // Nothing is ever written to `release`. The poll ends when the parent's end closes,
            // which works because the child closed its own copy, or after `hold` milliseconds.
            // Exiting then drops the lock.
            pollfd wait{release[0], POLLIN, 0};
            ::poll(&wait, 1, static_cast<int>(hold.count()));
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char byte;
        // Blocks until the child has the lock. If the child exits without it, the read returns 0
        // because the parent has already closed its copy of the write end, and locked_ stays
        // false.
        locked_ = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~LockHolder()
    {
        // Must come before waitpid, or the parent would sit out the rest of `hold`.
        if (release_ >= 0)
            ::close(release_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    bool locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

}  // namespace

class StoreLock : public StoreFixture {
protected:
    std::string lockPath() const { return store_.string() + ".lock"; }
    void TearDown() override { ::unsetenv("SOLVANE_PRQREC_LOCK_TIMEOUT_MS"); }
};

TEST_F(StoreLock, WriterWaitsForTheHolder)
{
    // The child's open creates the lock file but not its folder, and no write has come before it
    // here.
    std::filesystem::create_directories(store_.parent_path());
    LockHolder holder(lockPath(), std::chrono::milliseconds(400));
    ASSERT_TRUE(holder.locked());
    const auto start = std::chrono::steady_clock::now();
    PRQRecRecord r = record("Item");
    EXPECT_EQ(PRQRecWrite("G", &r), 1);
    // Below the 400 ms hold, since the child's wait starts a little before the clock is read.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(PRQRecGetCount("G"), 1);
}

TEST_F(StoreLock, WriterGivesUpAfterItsTimeoutAndChangesNothing)
{
    PRQRecRecord first = record("First");
    ASSERT_EQ(PRQRecWrite("G", &first), 1);
    const std::string before = fileBytes();
    ::setenv("SOLVANE_PRQREC_LOCK_TIMEOUT_MS", "100", 1);
    // Far longer than the 10 seconds allowed below, so a writer that waited for the holder instead
    // of its 100 ms timeout would fail the test.
    LockHolder holder(lockPath(), std::chrono::seconds(20));
    ASSERT_TRUE(holder.locked());

    const auto start = std::chrono::steady_clock::now();
    PRQRecRecord r = record("Second");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(PRQRecWrite("G", &r), 0);
    EXPECT_EQ(PRQRecDelete("G", "First"), 0);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("PRQRecLib2: failed to write to file"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(fileBytes(), before);
    // Readers need no lock.
    EXPECT_EQ(PRQRecGetCount("G"), 1);
}

TEST_F(StoreLock, ConcurrentWritersLoseNoRecord)
{
    constexpr int kWriters = 3;
    constexpr int kRecords = 20;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        // Each child leaves through _exit, so it never returns into the test runner; its exit
        // status carries any failed write back to the parent.
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failures = 0;
            for (int i = 0; i < kRecords; ++i) {
                PRQRecRecord r = record("w" + std::to_string(w) + "-" + std::to_string(i));
                failures += PRQRecWrite("G", &r) != 1;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Item names differ by writer and index, so 3 writers with 20 records each must leave 60. Two
    // writers that both started from the same old file would leave fewer.
    EXPECT_EQ(PRQRecGetCount("G"), kWriters * kRecords);
}

TEST_F(StoreLock, ConcurrentThreadsLoseNoRecord)
{
    constexpr int kThreads = 4;
    constexpr int kRecords = 10;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < kRecords; ++i) {
                PRQRecRecord r = record("t" + std::to_string(t) + "-" + std::to_string(i));
                // Threads only add to the atomic counter; the main thread checks it after joining
                // them all.
                failures += PRQRecWrite("G", &r) != 1;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(PRQRecGetCount("G"), kThreads * kRecords);
}
