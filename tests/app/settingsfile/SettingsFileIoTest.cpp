// Settings files on disk: the save path's extension, the panels' start
// folder, the replacing write that never overwrites unasked and saves
// through a link, keeping the file's mode, and the bounded whole-file read.
#include "app/settingsfile/files/SettingsFileIo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace solvane::settingsfile;
namespace fs = std::filesystem;

namespace {

// A file system as some network and user-space ones are: the rename that
// refuses to replace is not offered, and maybe no hard links either. Off,
// the calls go to the kernel.
struct {
    bool noReplaceRename = true;
    bool links = true;
    // Run as the refused rename returns: a file another program puts there.
    std::function<void(const char*)> meanwhile;
} limited;
bool limitedOn = false;

} // namespace

extern "C" int renameat2(int oldDir, const char* oldPath, int newDir, const char* newPath, unsigned int flags) noexcept
{
    if (limitedOn && !limited.noReplaceRename && (flags & RENAME_NOREPLACE)) {
        if (limited.meanwhile)
            limited.meanwhile(newPath);
        errno = EINVAL;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_renameat2, oldDir, oldPath, newDir, newPath, flags));
}

extern "C" int link(const char* from, const char* to) noexcept
{
    if (limitedOn && !limited.links) {
        errno = EPERM;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}

namespace {

std::string contentOf(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Folder {
    fs::path path = fs::temp_directory_path() / ("hsf-io-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {})); }
};

const std::vector<std::uint8_t> kBytes = {'h', 's', 'f'};

} // namespace

TEST(SettingsFileIoTest, SavePathTakesTheHsfExtension)
{
    const std::pair<const char*, const char*> rows[] = {{"/a/Evening", "/a/Evening.hsf"},
        {"/a/Evening.HSF", "/a/Evening.hsf"}, {"/a/set.old", "/a/set.hsf"}, {"/a/Evening.hsf", "/a/Evening.hsf"},
        {"/a/two.dots.x", "/a/two.dots.hsf"}};
    for (const auto& [chosen, corrected] : rows)
        EXPECT_EQ(correctedHsfPath(chosen), corrected);
    EXPECT_EQ(folderOf("/a/b/c.hsf"), "/a/b");
}

TEST(SettingsFileIoTest, PanelsStartInTheRememberedFolderWhenItExists)
{
    Folder f;
    EXPECT_EQ(panelStartFolder(f.path.string(), "/docs"), f.path.string());
    EXPECT_EQ(panelStartFolder(std::nullopt, "/docs"), "/docs");
    EXPECT_EQ(panelStartFolder("relative/folder", "/docs"), "/docs");
    EXPECT_EQ(panelStartFolder("/nonexistent/x", "/docs"), "/docs");
}

TEST(SettingsFileIoTest, APanelStartsInTheNearestFolderThatExists)
{
    Folder f;
    EXPECT_EQ(nearestExistingFolder(f.path.string()), f.path.string());
    EXPECT_EQ(nearestExistingFolder((f.path / "Documents").string()), f.path.string());
    EXPECT_EQ(nearestExistingFolder((f.path / "a" / "b").string()), f.path.string());
    EXPECT_EQ(nearestExistingFolder("/"), "/");
}

TEST(SettingsFileIoTest, WriteReplacesOnlyWhenAskedAndLeavesNoTemporaryFile)
{
    Folder f;
    const fs::path target = f.path / "set.hsf";
    EXPECT_EQ(writeFileReplacing(target, kBytes, false).result, WriteResult::written);
    EXPECT_EQ(contentOf(target), "hsf");
    const std::vector<std::uint8_t> other = {'n', 'e', 'w'};
    EXPECT_EQ(writeFileReplacing(target, other, false).result, WriteResult::exists);
    EXPECT_EQ(contentOf(target), "hsf");
    EXPECT_EQ(writeFileReplacing(target, other, true).result, WriteResult::written);
    EXPECT_EQ(contentOf(target), "new");
    EXPECT_EQ(f.entries(), 1u);
}

// On a file system without the rename that refuses to replace, a new file
// is still saved, through a hard link or, without links, a plain rename when
// nothing is at the name; a file that appears there meanwhile is never replaced.
TEST(SettingsFileIoTest, ANewFileIsSavedWhereTheRenameCannotRefuseToReplace)
{
    for (const bool links : {true, false}) {
        SCOPED_TRACE(links ? "hard links" : "no hard links");
        Folder f;
        limitedOn = true;
        limited = {false, links, nullptr};
        const fs::path target = f.path / "set.hsf";
        const FileWrite w = writeFileReplacing(target, kBytes, false);
        EXPECT_EQ(w.result, WriteResult::written) << w.error;
        EXPECT_EQ(contentOf(target), "hsf");
        EXPECT_EQ(f.entries(), 1u);

        const fs::path other = f.path / "other.hsf";
        limited.meanwhile = [](const char* at) { std::ofstream(at) << "theirs"; };
        EXPECT_EQ(writeFileReplacing(other, kBytes, false).result, WriteResult::exists);
        EXPECT_EQ(contentOf(other), "theirs");
        EXPECT_EQ(f.entries(), 2u) << "a temporary file was left";
        limitedOn = false;
    }
}

// A link at the chosen name is saved through: its target takes the bytes
// (a relative link from the link's folder, a dangling one included) and the
// link stays; nothing is left behind in either folder.
TEST(SettingsFileIoTest, ALinkAtTheTargetIsWrittenThrough)
{
    Folder f;
    fs::create_directories(f.path / "real");
    const fs::path elsewhere = f.path / "real" / "set.hsf";
    std::ofstream(elsewhere) << "keep";
    const fs::path link = f.path / "set.hsf";
    fs::create_symlink("real/set.hsf", link);
    EXPECT_EQ(writeFileReplacing(link, kBytes, false).result, WriteResult::exists);
    EXPECT_EQ(contentOf(elsewhere), "keep");
    EXPECT_EQ(writeFileReplacing(link, kBytes, true).result, WriteResult::written);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contentOf(elsewhere), "hsf");
    EXPECT_EQ(f.entries(), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(f.path / "real"), {}), 1);

    const fs::path dangling = f.path / "gone.hsf";
    fs::create_symlink(f.path / "real" / "new.hsf", dangling);
    EXPECT_EQ(writeFileReplacing(dangling, kBytes, true).result, WriteResult::written);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(contentOf(f.path / "real" / "new.hsf"), "hsf");
}

// A file saved over keeps its permissions, also when reached through a link.
TEST(SettingsFileIoTest, ASavedOverFileKeepsItsMode)
{
    Folder f;
    const fs::path target = f.path / "set.hsf";
    std::ofstream(target) << "old";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path link = f.path / "link.hsf";
    fs::create_symlink(target, link);
    for (const fs::path& chosen : {target, link}) {
        EXPECT_EQ(writeFileReplacing(chosen, kBytes, true).result, WriteResult::written);
        EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write) << chosen;
        EXPECT_EQ(contentOf(target), "hsf");
    }
}

TEST(SettingsFileIoTest, FailuresAreReportedWithTheirReason)
{
    const FileWrite w = writeFileReplacing("/nonexistent/folder/set.hsf", kBytes, false);
    EXPECT_EQ(w.result, WriteResult::failed);
    EXPECT_NE(w.error.find("/nonexistent/folder"), std::string::npos);
    Folder f;
    EXPECT_FALSE(readWholeFile(f.path.string()).bytes);
    EXPECT_FALSE(readWholeFile((f.path / "missing").string()).bytes);
    const fs::path big = f.path / "big";
    std::ofstream(big) << std::string(100, 'x');
    EXPECT_NE(readWholeFile(big.string(), 99).error.find("too large"), std::string::npos);
    EXPECT_EQ(readWholeFile(big.string(), 100).bytes->size(), 100u);
    // A pipe nobody writes to is refused at once, not waited on.
    const fs::path pipe = f.path / "pipe.hsf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(readWholeFile(pipe.string()).error, "not a plain file");
}
