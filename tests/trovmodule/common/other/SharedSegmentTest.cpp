// A segment found under a fixed key is used only when we made it, still own
// it and nobody else may open it.
#include "HvSharedSegment.h"

#include <gtest/gtest.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr uid_t kUs = 1000;
constexpr uid_t kOther = 1001;

shmid_ds segment(uid_t creator, uid_t owner, mode_t mode)
{
    shmid_ds info{};
    info.shm_perm.cuid = creator;
    info.shm_perm.uid = owner;
    info.shm_perm.mode = mode;
    return info;
}

TEST(SharedSegment, OnlyOurOwnPrivateSegmentIsOurs)
{
    struct Case {
        const char* what;
        uid_t creator;
        uid_t owner;
        mode_t mode;
        bool ours;
    };
    constexpr Case kCases[] = {
        {"made and kept by us", kUs, kUs, 0600, true},
        {"the mode's type bits do not matter", kUs, kUs, 01600, true},
        {"made by another user and handed to us", kOther, kUs, 0600, false},
        {"made by us and handed away", kUs, kOther, 0600, false},
        {"another user's", kOther, kOther, 0600, false},
        {"open to the group", kUs, kUs, 0660, false},
        {"open to everybody", kUs, kUs, 0666, false},
        {"read-only to us", kUs, kUs, 0400, false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(hvsegment::isOurs(segment(c.creator, c.owner, c.mode), kUs), c.ours) << c.what;
}

TEST(SharedSegment, ASegmentOpenToOthersIsRefused)
{
    const int open = ::shmget(IPC_PRIVATE, 4096, 0666);
    ASSERT_GE(open, 0);
    const int closed = ::shmget(IPC_PRIVATE, 4096, 0600);
    ASSERT_GE(closed, 0);
    shmid_ds info{};
    EXPECT_FALSE(hvsegment::ownSegment(open, &info));
    EXPECT_EQ(info.shm_perm.mode & 0777, 0666u) << "the record is read for the caller";
    EXPECT_TRUE(hvsegment::ownSegment(closed));
    EXPECT_FALSE(hvsegment::ownSegment(-1));
    ::shmctl(open, IPC_RMID, nullptr);
    ::shmctl(closed, IPC_RMID, nullptr);
}

// Private segments of the size asked for, as the system lists them.
size_t privateSegmentsOfSize(size_t wanted)
{
    std::FILE* list = std::fopen("/proc/sysvipc/shm", "r");
    if (list == nullptr)
        return 0;
    char line[512];
    size_t found = 0;
    while (std::fgets(line, sizeof line, list) != nullptr) {
        long key = -1;
        unsigned long shmid = 0, perms = 0, size = 0;
        if (std::sscanf(line, "%ld %lu %lo %lu", &key, &shmid, &perms, &size) == 4 && key == IPC_PRIVATE &&
            size == wanted)
            ++found;
    }
    std::fclose(list);
    return found;
}

// The private list of a process whose key is taken: zeroed, ours alone,
// and gone with its detachment, so nothing is left behind.
TEST(SharedSegment, APrivateSegmentGoesWithItsProcess)
{
    constexpr size_t kSize = 10248 + 8;
    const size_t before = privateSegmentsOfSize(kSize);
    auto* bytes = static_cast<unsigned char*>(hvsegment::attachPrivate(kSize));
    ASSERT_NE(bytes, nullptr);
    for (size_t i = 0; i < kSize; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    bytes[kSize - 1] = 1;
    EXPECT_EQ(privateSegmentsOfSize(kSize), before + 1);
    ::shmdt(bytes);
    EXPECT_EQ(privateSegmentsOfSize(kSize), before) << "removed with its last detachment";
}

} // namespace
