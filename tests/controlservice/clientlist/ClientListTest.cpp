/*
 * Exercises the client list that processes share through a System V memory segment, from creation
 * and access rights to concurrent updates. Each test opens the list under its own set of keys,
 * changes it through the list's methods and reads it back with Entries and GetClientEvent. Some
 * tests also attach the raw segment, to plant or damage what the list will find. Others fork a
 * child, to leave an entry of an ended process behind or to compete for the same segment. Segments
 * outlive the objects and processes that use them, so the fixture removes them after each test.
 */
#include "CHVSharedMemoryAccess.h"

#include <gtest/gtest.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// Keys of each test's own; the test runs in an IPC namespace of its own too.
ClientListKeys keysFor(int test)
{
    ClientListKeys keys;
    // Sets lie four apart and use three keys each, so they never overlap: test 1 gets 0x5104 to
    // 0x5106, test 2 starts at 0x5108.
    keys.clientList = 0x5100 + test * 4;
    keys.cameraList = 0x5101 + test * 4;
    keys.cameraList2 = 0x5102 + test * 4;
    return keys;
}

void removeSegment(key_t key)
{
    // Size 0 without IPC_CREAT only looks the key up. A key without a segment gives -1 and is
    // skipped, so sweeping unused keys does no harm.
    const int id = ::shmget(key, 0, 0);
    if (id >= 0)
        ::shmctl(id, IPC_RMID, nullptr);
}

class ClientList : public ::testing::Test {
protected:
    void TearDown() override
    {
        // All sets are swept, not just the finished test's. The bound has to stay above the
        // highest number given to keysFor, which is 7.
        for (int test = 0; test < 8; ++test) {
            const ClientListKeys keys = keysFor(test);
            removeSegment(keys.clientList);
            removeSegment(keys.cameraList);
            removeSegment(keys.cameraList2);
        }
    }
};

// Runs the body in a forked child and waits for it, so on return the child is reaped and its
// process id no longer names a running process. The body is a plain function pointer, so a lambda
// passed here cannot capture.
int runChild(int (*body)(const ClientListKeys&), const ClientListKeys& keys)
{
    const pid_t child = ::fork();
    // _exit leaves without returning into the test runner or running the exit handlers inherited
    // from the parent.
    if (child == 0)
        ::_exit(body(keys));
    int status = 0;
    ::waitpid(child, &status, 0);
    // 100 stands for a child that a signal ended, apart from the 0 and 1 the body returns.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

} // namespace

TEST_F(ClientList, FreshListIsEmptyAndPrivate)
{
    const ClientListKeys keys = keysFor(0);
    CHVSharedMemoryAccess list(keys);
    ASSERT_TRUE(list.isShared());
    EXPECT_TRUE(list.Entries().empty());
    shmid_ds info {};
    ASSERT_EQ(::shmctl(list.segmentId(), IPC_STAT, &info), 0);
    // The mask keeps the permission bits only, as the mode field can carry status flags as well.
    EXPECT_EQ(info.shm_perm.mode & 0777, 0600u);
    EXPECT_EQ(info.shm_segsz, sizeof(ClientListSegment));
}

// A list planted under our key that others may open is not ours: the
// process keeps a list of its own and leaves the planted one untouched.
TEST_F(ClientList, APlantedListOpenToOthersIsNotUsed)
{
    const ClientListKeys keys = keysFor(7);
    // IPC_EXCL makes this fail if the key is already taken, so the open mode is certain to be that
    // of the segment planted here.
    const int planted = ::shmget(keys.clientList, sizeof(ClientListSegment), IPC_CREAT | IPC_EXCL | 0666);
    ASSERT_GE(planted, 0);
    CHVSharedMemoryAccess list(keys);
    EXPECT_FALSE(list.isShared());
    EXPECT_TRUE(list.AddClient(11, "first"));
    // A new segment is filled with zeros, so a count still at 0 after AddClient shows that the
    // entry went elsewhere.
    void* seen = ::shmat(planted, nullptr, SHM_RDONLY);
    ASSERT_NE(seen, reinterpret_cast<void*>(-1));
    ClientListSegment contents {};
    std::memcpy(&contents, seen, sizeof contents);
    ::shmdt(seen);
    EXPECT_EQ(contents.count, 0u);
}

// The steps build on each other: later checks rely on the entries, their order and the factors
// left by earlier ones.
TEST_F(ClientList, Operations)
{
    CHVSharedMemoryAccess list(keysFor(1));
    EXPECT_TRUE(list.AddClient(11, "first"));
    EXPECT_TRUE(list.AddClient(22));
    EXPECT_TRUE(list.AddClient(33));
    // Process id 0 reports success without taking an entry; the size of 2 below confirms it.
    EXPECT_TRUE(list.AddClient(0));  // ignored
    list.RemoveClient(22);
    list.RemoveClient(44);  // not listed
    auto entries = list.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].processId, 11);
    EXPECT_STREQ(entries[0].clientName, "first");
    EXPECT_EQ(entries[1].processId, 33);

    // 200 characters are cut to 63 when stored, rather than refused or run into the next field.
    const std::string longText(200, 'x');
    EXPECT_TRUE(list.SetClientDevice(11, 5, longText.c_str(), "second"));
    EXPECT_TRUE(list.SetClientDevice(55, 6));  // a new entry
    entries = list.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].deviceId, 5);
    EXPECT_EQ(std::strlen(entries[0].firstText), 63u);
    EXPECT_STREQ(entries[0].secondText, "second");
    EXPECT_EQ(entries[2].processId, 55);
    EXPECT_EQ(entries[2].deviceId, 6);

    // The change raises the flag for both clients read below, but only the one named, 11, gets the
    // factor 1; 33 reads 0.
    list.SignalDeviceInfoChanged(1, 11, 1);
    bool flag = false;
    int32_t factor = -1;
    ASSERT_TRUE(list.GetClientEvent(11, flag, factor));
    EXPECT_TRUE(flag);
    EXPECT_EQ(factor, 1);
    ASSERT_TRUE(list.GetClientEvent(33, flag, factor));
    EXPECT_TRUE(flag);
    EXPECT_EQ(factor, 0);
    // A value the list would not produce here shows that a failed lookup leaves the output alone.
    factor = 9;
    EXPECT_FALSE(list.GetClientEvent(99, flag, factor));
    EXPECT_EQ(factor, 9);

    list.ClearClientEvent(11, 0, 3);  // a stored factor stays unless 0 is given
    ASSERT_TRUE(list.GetClientEvent(11, flag, factor));
    EXPECT_FALSE(flag);
    EXPECT_EQ(factor, 1);
    list.ClearClientEvent(11, 0, 0);
    ASSERT_TRUE(list.GetClientEvent(11, flag, factor));
    EXPECT_EQ(factor, 0);

    // Process id 0 matches no entry, so the factor 2 is stored for nobody and 11 still reads 0.
    list.SignalDeviceInfoChanged(1, 0, 2);  // nobody's own change
    ASSERT_TRUE(list.GetClientEvent(11, flag, factor));
    EXPECT_EQ(factor, 0);
}

TEST_F(ClientList, FullListRefusesMore)
{
    CHVSharedMemoryAccess list(keysFor(2));
    for (int32_t pid = 1; pid <= static_cast<int32_t>(kClientListCapacity); ++pid)
        ASSERT_TRUE(list.AddClient(pid));
    EXPECT_FALSE(list.AddClient(1000));
    EXPECT_FALSE(list.SetClientDevice(1001, 3));
    EXPECT_EQ(list.Entries().size(), kClientListCapacity);
    // Process 64 was added by the loop above, so this needs no free entry.
    EXPECT_TRUE(list.SetClientDevice(64, 3));  // an existing entry still changes
}

TEST_F(ClientList, CountOutOfRangeIsNotTrusted)
{
    CHVSharedMemoryAccess list(keysFor(3));
    ASSERT_TRUE(list.AddClient(::getpid()));
    // A second attachment to the same segment lets the test change the count behind the list's
    // back.
    void* raw = ::shmat(list.segmentId(), nullptr, 0);
    ASSERT_NE(raw, reinterpret_cast<void*>(-1));
    static_cast<ClientListSegment*>(raw)->count = 100000;
    EXPECT_TRUE(list.Entries().empty());
    bool flag = true;
    int32_t factor = 0;
    EXPECT_FALSE(list.GetClientEvent(::getpid(), flag, factor));
    // Adding starts over from an empty list, so the count becomes 1 and not 100001.
    EXPECT_TRUE(list.AddClient(7));
    EXPECT_EQ(static_cast<ClientListSegment*>(raw)->count, 1u);
    ::shmdt(raw);
}

// A stale list is emptied in the segment that is there; the camera lists
// beside it stay, in use or not: each start reuses what it finds.
TEST_F(ClientList, StaleListIsEmptiedInPlaceAndCameraListsKept)
{
    const ClientListKeys keys = keysFor(4);
    // A process registers and ends without removing itself.
    ASSERT_EQ(runChild(
                  [](const ClientListKeys& k) {
                      // The entry is added and never removed, so it is still in the segment once
                      // the child has ended.
                      CHVSharedMemoryAccess list(k);
                      return list.AddClient(::getpid()) && list.isShared() ? 0 : 1;
                  },
                  keys),
              0);
    const int clientList = ::shmget(keys.clientList, 0, 0);
    const int idle = ::shmget(keys.cameraList, kCameraListSegmentSize, IPC_CREAT | 0600);
    const int busy = ::shmget(keys.cameraList2, kCameraListSegmentSize, IPC_CREAT | 0600);
    ASSERT_GE(clientList, 0);
    ASSERT_GE(idle, 0);
    ASSERT_GE(busy, 0);
    // The attachment makes this camera list one in use, while the other has none.
    void* attached = ::shmat(busy, nullptr, 0);
    ASSERT_NE(attached, reinterpret_cast<void*>(-1));

    {
        CHVSharedMemoryAccess list(keys);
        ASSERT_TRUE(list.isShared());
        EXPECT_TRUE(list.Entries().empty());
        // The same id proves the segment was emptied and not removed and created again, which
        // would give a new one.
        EXPECT_EQ(list.segmentId(), clientList);
    }
    EXPECT_EQ(::shmget(keys.cameraList, 0, 0), idle);
    EXPECT_EQ(::shmget(keys.cameraList2, 0, 0), busy);
    ::shmdt(attached);

    // Started again and again (the list is stale each time): still the same segments.
    for (int start = 0; start < 3; ++start) {
        CHVSharedMemoryAccess again(keys);
        EXPECT_EQ(again.segmentId(), clientList);
    }
    EXPECT_EQ(::shmget(keys.cameraList, 0, 0), idle);
    EXPECT_EQ(::shmget(keys.cameraList2, 0, 0), busy);

    // A list whose process still runs is live and kept.
    CHVSharedMemoryAccess list(keys);
    ASSERT_TRUE(list.AddClient(::getpid()));
    CHVSharedMemoryAccess second(keys);
    // Opening the list again must not take this process's own entry for a stale one, which would
    // leave 0 entries.
    EXPECT_EQ(second.Entries().size(), 1u);
}

TEST_F(ClientList, TwoProcessesShareOneList)
{
    const ClientListKeys keys = keysFor(5);
    CHVSharedMemoryAccess list(keys);
    const int32_t self = ::getpid();
    // Added before the fork, so the child is sure to find the parent in the first entry.
    ASSERT_TRUE(list.AddClient(self));

    constexpr int kRounds = 300;
    const pid_t child = ::fork();
    if (child == 0) {
        // The child opens the list itself instead of using the object inherited through the fork,
        // as a separate program would.
        CHVSharedMemoryAccess other(keys);
        const int32_t me = ::getpid();
        // The parent's entry comes first (its own rounds may already run).
        const auto entries = other.Entries();
        if (entries.empty() || entries[0].processId != ::getppid())
            ::_exit(2);
        if (!other.AddClient(me) || !other.SetClientDevice(me, 7, "model", "1.0"))
            ::_exit(3);
        other.SignalDeviceInfoChanged(1, me, 1);
        // The child cycles through 20 ids from 1000000 and the parent through 20 from 2000000, so
        // neither removes the other's entries. Each round takes out what it put in, so an extra or
        // missing entry at the end means an update was lost.
        for (int i = 0; i < kRounds; ++i) {
            other.AddClient(1000000 + i % 20);
            other.RemoveClient(1000000 + i % 20);
        }
        ::_exit(0);
    }
    for (int i = 0; i < kRounds; ++i) {
        list.AddClient(2000000 + i % 20);
        list.RemoveClient(2000000 + i % 20);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const auto entries = list.Entries();
    ASSERT_EQ(entries.size(), 2u);  // no update lost, no stray entry left
    EXPECT_EQ(entries[0].processId, self);
    EXPECT_EQ(entries[1].processId, child);
    EXPECT_EQ(entries[1].deviceId, 7);
    EXPECT_STREQ(entries[1].firstText, "model");
    bool flag = false;
    int32_t factor = -1;
    ASSERT_TRUE(list.GetClientEvent(self, flag, factor));
    EXPECT_TRUE(flag);
    // The child signalled with its own id, so the parent sees the flag with factor 0 and the
    // child's entry holds the 1.
    EXPECT_EQ(factor, 0);
    ASSERT_TRUE(list.GetClientEvent(child, flag, factor));
    EXPECT_EQ(factor, 1);
}

TEST_F(ClientList, KeysFromTheEnvironment)
{
    ::setenv("SOLVANE_CLIENT_LIST_KEY", "0x7a01", 1);
    ::setenv("SOLVANE_CAMERA_LIST_KEY", "not a number", 1);
    // Has to run before the variables are unset. Hexadecimal text is accepted, text that is no
    // number falls back to 2278, and the second camera list, for which the test sets nothing, gets
    // 100.
    const ClientListKeys keys = ClientListKeys::fromEnvironment();
    ::unsetenv("SOLVANE_CLIENT_LIST_KEY");
    ::unsetenv("SOLVANE_CAMERA_LIST_KEY");
    EXPECT_EQ(keys.clientList, 0x7a01);
    EXPECT_EQ(keys.cameraList, 2278);
    EXPECT_EQ(keys.cameraList2, 100);
}
