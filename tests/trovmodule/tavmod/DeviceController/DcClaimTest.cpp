// The shared device list between processes: a camera is claimed by exactly
// one of several processes that try at once, a holder that died leaves it
// free, and a segment of another user's is never used.

#include <gtest/gtest.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DcInternal.h"

namespace {

class DcClaimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Private keys: this test may run beside others that use the defaults.
        key = 0x5DC00000 + (::getpid() & 0xFFFF);
        ::setenv("SOLVANE_CAMERA_LIST2_KEY", std::to_string(key).c_str(), 1);
    }
    void TearDown() override
    {
        CloseSharedDeviceList();
        const int id = ::shmget(key, 0, 0);
        if (id >= 0)
            ::shmctl(id, IPC_RMID, nullptr);
        ::unsetenv("SOLVANE_CAMERA_LIST2_KEY");
    }
    key_t key = 0;
};

TEST_F(DcClaimTest, OneProcessWinsTheCamera)
{
    ASSERT_EQ(CreateSharedMemoryMutex(), 0u);
    const int id = ::shmget(key, 0, 0);
    ASSERT_GE(id, 0);
    shmid_ds info{};
    ASSERT_EQ(::shmctl(id, IPC_STAT, &info), 0);
    EXPECT_EQ(info.shm_perm.mode & 0777, 0600u);

    DcDevInfo list{};
    list.ulCount = 1;
    list.aulDevID[0] = 7;
    UpdateSharedDeviceList(list);

    // Each process reports its answer and stays alive, holding what it won,
    // until the parent has looked. Nothing below returns early while they
    // wait: a failure must not leave them (and the test) hanging.
    int answers[2];
    int hold[2];
    ASSERT_EQ(::pipe(answers), 0);
    ASSERT_EQ(::pipe(hold), 0);
    constexpr int kProcesses = 8;
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(hold[1]);
            const char won = ClaimSharedDevice(7) ? 1 : 0;
            char ignored = 0;
            const bool told = ::write(answers[1], &won, 1) == 1;
            const bool released = ::read(hold[0], &ignored, 1) == 0;
            ::_exit(told && released ? 0 : 1);
        }
        if (child < 0)
            break;
        children.push_back(child);
    }
    EXPECT_EQ(children.size(), size_t{kProcesses});
    ::close(hold[0]);
    ::close(answers[1]); // a child that ends without answering ends the read
    int winners = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        char won = 0;
        EXPECT_EQ(::read(answers[0], &won, 1), 1);
        winners += won;
    }
    EXPECT_EQ(winners, 1);
    uint8_t availability = 1;
    uint32_t holder = 0;
    EXPECT_TRUE(getDeviceAvailabilityAndPID(7, availability, holder));
    EXPECT_EQ(availability, 0);
    EXPECT_NE(holder, 0u);
    EXPECT_FALSE(ClaimSharedDevice(7));
    ::close(hold[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ::close(answers[0]);
    ReleaseSharedDevice(7);
    EXPECT_TRUE(ClaimSharedDevice(7));
    EXPECT_FALSE(ClaimSharedDevice(8)); // not listed
}

TEST_F(DcClaimTest, AHolderThatDiedLeavesTheCameraFree)
{
    ASSERT_EQ(CreateSharedMemoryMutex(), 0u);
    DcDevInfo list{};
    list.ulCount = 1;
    list.aulDevID[0] = 7;
    UpdateSharedDeviceList(list);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(ClaimSharedDevice(7) ? 0 : 1);  // ends without giving it back
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    uint8_t availability = 0;
    uint32_t holder = 1;
    ASSERT_TRUE(getDeviceAvailabilityAndPID(7, availability, holder));
    EXPECT_EQ(availability, 1);
    EXPECT_EQ(holder, 0u);
    EXPECT_TRUE(ClaimSharedDevice(7));
}

TEST_F(DcClaimTest, AListedCameraKeepsItsHolderAcrossUpdates)
{
    ASSERT_EQ(CreateSharedMemoryMutex(), 0u);
    DcDevInfo list{};
    list.ulCount = 2;
    list.aulDevID[0] = 1;
    list.aulDevID[1] = 2;
    UpdateSharedDeviceList(list);
    ASSERT_TRUE(ClaimSharedDevice(2));
    list.ulCount = 200; // a count past the list's room is cut to it
    list.aulDevID[0] = 2;
    list.aulDevID[1] = 3;
    UpdateSharedDeviceList(list);
    uint8_t availability = 1;
    uint32_t holder = 0;
    ASSERT_TRUE(getDeviceAvailabilityAndPID(2, availability, holder));
    EXPECT_EQ(availability, 0);
    EXPECT_EQ(holder, static_cast<uint32_t>(::getpid()));
    ASSERT_TRUE(getDeviceAvailabilityAndPID(3, availability, holder));
    EXPECT_EQ(availability, 1);
    EXPECT_FALSE(getDeviceAvailabilityAndPID(1, availability, holder));
}

// A segment another process planted under the key, open to everybody, is
// neither used nor written: the process works on a list of its own.
TEST_F(DcClaimTest, APlantedSegmentOpenToOthersIsLeftForAListOfOurOwn)
{
    const int planted = ::shmget(key, 10248, IPC_CREAT | IPC_EXCL | 0666);
    ASSERT_GE(planted, 0);
    EXPECT_EQ(CreateSharedMemoryMutex(), 0u);
    DcDevInfo list{};
    list.ulCount = 1;
    list.aulDevID[0] = 7;
    UpdateSharedDeviceList(list);
    EXPECT_TRUE(ClaimSharedDevice(7));
    void* seen = ::shmat(planted, nullptr, SHM_RDONLY);
    ASSERT_NE(seen, reinterpret_cast<void*>(-1));
    const auto* bytes = static_cast<const unsigned char*>(seen);
    EXPECT_TRUE(std::all_of(bytes, bytes + 10248, [](unsigned char b) { return b == 0; }));
    ::shmdt(seen);
}

} // namespace
