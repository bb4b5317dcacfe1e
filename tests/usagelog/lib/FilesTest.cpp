/*
 * Covers the file layer: creating, writing, reading and size-limited text copies in CFileIO, the
 * paths of CUniqueNaming, the locks of CLock and the registry call. File tests work on paths from
 * scratch, which removes what an earlier run left at that path. A replacement for chmod can refuse
 * one chosen path, named in refusedChmod. A test that sets this name must clear it again, because
 * it holds for the whole program.
 */
#include "CFileIO.h"
#include "CLock.h"
#include "CRegistry.h"
#include "CUniqueNaming.h"
#include "UlixTestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A permission change of this path fails, as on a file system that refuses it.
std::string refusedChmod;

} // namespace

// Stands in for the C library's chmod in this program only.
extern "C" int chmod(const char* path, mode_t mode)
{
    // An empty name refuses nothing. Otherwise the text must match exactly, so another spelling of
    // the same path goes through.
    if (!refusedChmod.empty() && refusedChmod == path) {
        errno = EPERM;
        return -1;
    }
    // Calling chmod here would lead back into this function. fchmodat with AT_FDCWD treats
    // relative paths as chmod does.
    return ::fchmodat(AT_FDCWD, path, mode, 0);
}

namespace {

// Returns a path at which nothing exists, inside a folder that does. The tests use different
// names, so one does not remove the files of another.
fs::path scratch(const char* name)
{
    const fs::path folder = fs::temp_directory_path() / "ulix-files";
    fs::create_directories(folder);
    const fs::path path = folder / name;
    fs::remove_all(path);
    return path;
}

// The mask drops the file type and keeps the permissions with the sticky bit, so 01777 can be
// compared whole. A failed stat leaves the zeroed structure and gives 0.
unsigned modeOf(const fs::path& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

} // namespace

TEST(FileIO, WritingNeverCreates)
{
    CFileIO files;
    const fs::path path = scratch("missing");
    int status = 0;
    // A missing file has its own code in each of the three calls: 305 for writing, 306 for
    // appending and 353 for the call with an open mode.
    files.WriteAll(&status, path.c_str(), 3, "abc");
    EXPECT_EQ(status, 305);
    files.Append(&status, path.c_str(), 3, "abc");
    EXPECT_EQ(status, 306);
    files.WriteAllOrAppend(&status, path.c_str(), 3, "abc", "r+");
    EXPECT_EQ(status, 353);
    EXPECT_FALSE(fs::exists(path));
    // A length of 0 gives the no-value status and not 305, although the file is missing here too.
    files.WriteAll(&status, path.c_str(), 0, "abc");
    EXPECT_EQ(status, kUlixNoValue);
}

TEST(FileIO, CreateWriteAppendRead)
{
    CFileIO files;
    // Neither "nested" nor "deeper" exists yet, so Create has to make the folders as well as the
    // file.
    const fs::path path = scratch("nested") / "deeper" / "store.dat";
    int status = -1;
    files.Create(&status, path.c_str());
    ASSERT_EQ(status, 0);
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(path.parent_path()), 0700u);
    files.WriteAll(&status, path.c_str(), 5, "hello");
    ASSERT_EQ(status, 0);
    files.Append(&status, path.c_str(), 3, " yo");
    ASSERT_EQ(status, 0);
    // Writing replaces the file, and the replacement has to carry the private mode again.
    EXPECT_EQ(modeOf(path), 0600u) << "the replacement keeps the file private";

    files.Create(&status, path.c_str());
    EXPECT_EQ(status, 0);
    int size = 0;
    // A null buffer asks for the size: 5 bytes of "hello" and 3 of " yo". Any truncation by the
    // second Create would show here.
    files.ReadAll(&status, path.c_str(), &size, nullptr);
    EXPECT_EQ(size, 8) << "creating an existing file keeps its content";
    std::vector<char> buffer(64, 0);
    // On input the size is the room in the buffer, on output the bytes read.
    size = 64;
    files.ReadAll(&status, path.c_str(), &size, buffer.data());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::string(buffer.data(), 8), "hello yo");
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file stays behind";

    files.ReadAll(&status, (path.string() + "x").c_str(), &size, nullptr);
    EXPECT_EQ(status, 304);
    files.ReadAll(&status, path.c_str(), nullptr, nullptr);
    EXPECT_EQ(status, kUlixNoValue);
}

TEST(FileIO, AnExistingFolderKeepsItsPermissions)
{
    // A result file may go into any folder the caller names (the user's home,
    // a shared /tmp): its permissions are not ours to change.
    CFileIO files;
    const fs::path folder = scratch("shared");
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 01777);
    int status = -1;
    files.Create(&status, (folder / "result.csv").c_str());
    ASSERT_EQ(status, 0);
    // The folder existed before, so the mode 0700 that Create gives to folders it makes must not
    // reach it. The new file is private all the same.
    EXPECT_EQ(modeOf(folder), 01777u);
    EXPECT_EQ(modeOf(folder / "result.csv"), 0600u);
}

TEST(FileIO, AMissingParentFolderThatCannotBeMadeOrMadePrivate)
{
    CFileIO files;
    // Nothing can be made inside /proc.
    EXPECT_EQ(CFileIO::PathParentFolderValidateAndNormalize("/proc/ulix-none/inside/file"), 327);
    const fs::path folder = scratch("refused") / "inside";
    // The name must equal the path as the library passes it to chmod, which is the parent folder
    // without a trailing slash.
    refusedChmod = folder.string();
    const int status = CFileIO::PathParentFolderValidateAndNormalize((folder / "file").c_str());
    // Cleared before the checks so that later tests can change permissions again.
    refusedChmod.clear();
    // 327 above means the folder could not be made, 328 that it was made but its mode could not be
    // set.
    EXPECT_EQ(status, 328);
    EXPECT_TRUE(fs::is_directory(folder)) << "made, though not made private";
}

TEST(FileIO, BlockingEntriesAreMovedAsideNeverDeleted)
{
    CFileIO files;
    const fs::path path = scratch("blocked");
    fs::create_directories(path / "inside");
    // The suffix _00 is taken in advance, so the blocking folder has to move on to _01.
    fs::create_directories(fs::path(path.string() + "_00"));
    int status = -1;
    files.Create(&status, path.c_str());
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(fs::is_regular_file(path));
    // The folder moves with its contents, so nothing the user had there is lost.
    EXPECT_TRUE(fs::is_directory(path.string() + "_01/inside"));

    // A file where a parent folder should be.
    const fs::path parentFile = scratch("parentfile");
    { std::ofstream(parentFile) << "x"; }
    files.Create(&status, (parentFile / "child").c_str());
    ASSERT_EQ(status, 0);
    // The file in the way gets the suffix, and a folder takes over its name so that the child can
    // be created in it.
    EXPECT_TRUE(fs::is_regular_file(parentFile.string() + "_00"));
    EXPECT_TRUE(fs::is_regular_file(parentFile / "child"));
}

TEST(FileIO, ExistenceStatus)
{
    CFileIO files;
    int status = 0;
    const fs::path folder = scratch("exists");
    files.GetFileExist(&status, folder.c_str());
    EXPECT_EQ(status, kUlixNothing);
    fs::create_directories(folder);
    files.GetFileExist(&status, folder.c_str());
    // A folder has a status of its own, so a caller cannot take it for a file or for a free path.
    EXPECT_EQ(status, kUlixIsFolder);
    files.GetFileExist(&status, nullptr);
    EXPECT_EQ(status, kUlixNoRecord);
}

TEST(FileIO, TextsAreCutToTheGivenSize)
{
    const std::string text = "/some/longer/path";
    int size = 0;
    EXPECT_EQ(CFileIO::UpdateSizeOrValueFromNSString(&size, nullptr, &text), 0);
    // The needed size counts the closing NUL: 17 characters and 1 make 18.
    EXPECT_EQ(size, static_cast<int>(text.size()) + 1);
    char out[16];
    // Filled with a letter so that a missing NUL would show in the comparison below.
    std::memset(out, 'z', sizeof out);
    size = 10;
    EXPECT_EQ(CFileIO::UpdateSizeOrValueFromNSString(&size, out, &text), 0);
    // A size of 10 leaves room for nine characters and the NUL.
    EXPECT_STREQ(out, "/some/lon");
    size = 0;
    // With size 0 not even the NUL fits, so the call is refused. A null size and a null text have
    // codes of their own, 360 and 361.
    EXPECT_EQ(CFileIO::UpdateSizeOrValueFromNSString(&size, out, &text), kUlixOutOfRange);
    EXPECT_EQ(CFileIO::UpdateSizeOrValueFromNSString(nullptr, out, &text), 360);
    EXPECT_EQ(CFileIO::UpdateSizeOrValueFromNSString(&size, out, nullptr), 361);
}

TEST(UniqueNaming, PathsOfStoresAndLocks)
{
    CUniqueNaming naming;
    int status = 0, size = 0;
    // Kind 5 has no path.
    naming.GetFilePath(&status, "F", 1, 5, &size, nullptr);
    EXPECT_EQ(status, kUlixNothing);

    auto path = [&](unsigned product, int kind) {
        int s = 0, n = 0;
        naming.GetFilePath(&s, "F", product, kind, &n, nullptr);
        std::string out(static_cast<std::size_t>(n), '\0');
        naming.GetFilePath(&s, "F", product, kind, &n, out.data());
        EXPECT_EQ(s, 0);
        // The reported size may exceed the text, so the string is cut at its first NUL.
        out.resize(out.find('\0'));
        return out;
    };
    const std::string lock = path(1032, 7);
    // Kind 7 is a lock and lies in the runtime folder, while kind 2 is a store and lies in the
    // data folder.
    EXPECT_EQ(fs::path(lock).parent_path(), *platform::folders::runtimeFolder() / "F");
    const std::string store = path(1032, 2);
    EXPECT_EQ(fs::path(store).parent_path(), platform::folders::dataHome() / "F");
    // The same input must give the same path, or a store could not be found again.
    EXPECT_EQ(path(1032, 2), store);
    // The two numbers have the same bytes in swapped order, so a name that ignored the order would
    // make these products share one store.
    EXPECT_NE(path(0x0102, 2), path(0x0201, 2));
    // The CRC-32 of the three bytes 00 00 01.
    EXPECT_EQ(fs::path(path(0, 1)).filename(), "8846e984.dat");
}

TEST(Lock, TakenOnceAndExcludesOthers)
{
    const fs::path path = *platform::folders::runtimeFolder() / "ulix-lock-test" / "a.dat";
    CLock first, second;
    int status = -1;
    first.Lock(&status, path.c_str());
    ASSERT_EQ(status, 0);
    EXPECT_EQ(modeOf(path), 0600u);
    first.Lock(&status, path.c_str());
    EXPECT_EQ(status, kUlixLockHeld);
    // Both holders are in one process, so the lock has to belong to the CLock object and not to
    // the process.
    second.Lock(&status, path.c_str());
    EXPECT_EQ(status, kUlixLockHeld) << "another holder is refused at once";
    first.UnLock(&status);
    EXPECT_EQ(status, 0);
    // Releasing a lock that is no longer held is an error of its own. The release before it is
    // what lets the second holder in below.
    first.UnLock(&status);
    EXPECT_EQ(status, kUlixStep1);
    second.Lock(&status, path.c_str());
    EXPECT_EQ(status, 0);
    first.Lock(&status, nullptr);
    EXPECT_EQ(status, kUlixNoRecord);
}

TEST(Lock, HeldAcrossProcesses)
{
    const fs::path path = *platform::folders::runtimeFolder() / "ulix-lock-test" / "b.dat";
    // The parent keeps this lock until the child has been waited for.
    CLock mine;
    int status = -1;
    mine.Lock(&status, path.c_str());
    ASSERT_EQ(status, 0);
    const pid_t child = ::fork();
    // The child sends its verdict as the exit code, 0 when it was refused. It leaves through _exit
    // so that it runs neither the exit handlers nor the rest of the tests it inherited.
    if (child == 0) {
        CLock other;
        int s = 0;
        other.Lock(&s, path.c_str());
        ::_exit(s == kUlixLockHeld ? 0 : 1);
    }
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    // The exit code has meaning only after a normal exit, so that is checked first.
    EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0);
}

TEST(Registry, NothingHere)
{
    int size = 4;
    char data[4] = {};
    // Both requests are answered with the nothing status, even with a buffer and a size at hand.
    EXPECT_EQ(do_registry_read_write(3, 1, &size, data), kUlixNothing);
    EXPECT_EQ(do_registry_read_write(4, 1, &size, data), kUlixNothing);
}
