#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FileReadWriteManager.h"

namespace {

std::string tempPath(const char* name)
{
    const char* dir = std::getenv("SOLVANE_TEST_TMP");
    if (dir == nullptr) {
        dir = std::getenv("TMPDIR");
    }
    return std::string(dir != nullptr ? dir : "/tmp") + "/" + name;
}

} // namespace

TEST(FileReadWriteManager, PathLengthLimits)
{
    FileReadWriteManager file;
    EXPECT_EQ(file.Open(nullptr, 1), 108);
    EXPECT_EQ(file.Open("/tmp/abcd", 1), 108); // 9 characters
    EXPECT_EQ(FileReadWriteManager::Remove("/tmp/abcd"), 108);
    std::string longest = "/tmp/" + std::string(255, 'a'); // 260
    EXPECT_NE(file.Open(longest.c_str(), 1), 110);
    std::string tooLong = longest + "a";
    EXPECT_EQ(file.Open(tooLong.c_str(), 1), 110);
    EXPECT_EQ(FileReadWriteManager::Remove(tooLong.c_str()), 110);
    EXPECT_EQ(file.Open("/tmp/abcde", 3), 115); // 10 characters pass, the mode does not
    EXPECT_FALSE(file.isOpen());
}

TEST(FileReadWriteManager, OpenReadAppendRemove)
{
    std::string path = tempPath("frwm-test.txt");
    FileReadWriteManager::Remove(path.c_str());
    FileReadWriteManager file;
    EXPECT_EQ(file.Open(path.c_str(), 1), 119); // read-only on a missing file
    char buffer[8] = {};
    EXPECT_EQ(file.ReadAt(buffer, 4, 0, SEEK_SET), 115);
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u & ~static_cast<unsigned>(umask(022)) & 0777);
    EXPECT_EQ(file.Append("hello", 5), 0);
    EXPECT_EQ(file.Append("!", 1), 0);
    EXPECT_EQ(file.GetSize(), 6u);
    EXPECT_EQ(file.ReadAt(buffer, 5, 0, SEEK_SET), 0);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_EQ(file.ReadAt(buffer, 4, 6, SEEK_SET), 118); // at the end
    EXPECT_EQ(file.ReadAt(buffer, 8, -1, SEEK_END), 0);  // a short read is fine
    EXPECT_EQ(buffer[0], '!');
    file.Close();
    file.Close();
    EXPECT_FALSE(file.isOpen());
    ASSERT_EQ(file.Open(path.c_str(), 2), 0);
    EXPECT_EQ(file.ReadAt(buffer, 1, 0, SEEK_SET), 117); // write-only
    file.Close();
    EXPECT_EQ(FileReadWriteManager::Remove(path.c_str()), 0);
    EXPECT_EQ(FileReadWriteManager::Remove(path.c_str()), 104);
}

TEST(FileReadWriteManager, RefusedOpenLeavesNoFileOpen)
{
    std::string path = tempPath("frwm-refused.txt");
    FileReadWriteManager file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    ASSERT_EQ(file.Append("old", 3), 0);
    char buffer[4] = {};
    // Neither a refused path nor a refused mode may leave the earlier file readable.
    EXPECT_EQ(file.Open("/tmp/abcd", 1), 108);
    EXPECT_EQ(file.ReadAt(buffer, 3, 0, SEEK_SET), 115);
    ASSERT_EQ(file.Open(path.c_str(), 1), 0);
    EXPECT_EQ(file.Open(path.c_str(), 3), 115);
    EXPECT_EQ(file.ReadAt(buffer, 3, 0, SEEK_SET), 115);
    EXPECT_EQ(FileReadWriteManager::Remove(path.c_str()), 0);
}
