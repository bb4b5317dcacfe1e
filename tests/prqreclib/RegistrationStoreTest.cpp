// The store file under the record functions: formats, replacement, modes and
// failures that must leave the file as it was.
#include "PRQRecLib.h"
#include "StoreFixture.h"

#include <gmock/gmock.h>
#include <plist/plist.h>

#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::plist::Dictionary;
using platform::plist::Value;
using ::testing::HasSubstr;

namespace {

// Makes a small valid record with a fixed region; language, flags and the reserved fields stay
// zero. For reads only the item matters, so an empty version is passed there.
PRQRecRecord record(const char* item, const char* version)
{
    PRQRecRecord r{};
    setField(r.item, sizeof r.item, item);
    setField(r.region, sizeof r.region, "JPN");
    setField(r.version, sizeof r.version, version);
    return r;
}

// Creates the parent folder first, because no record function may have made the store's folder
// yet. Existing content is replaced, not appended to.
void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads the file as it is, without parsing. A file that does not open yields an empty string, so
// callers look for text that must be present.
std::string fileBytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

class RegistrationStore : public StoreFixture {};

TEST_F(RegistrationStore, FirstWriteCreatesTheFileAsXmlWithItsMode)
{
    PRQRecRecord r = record("Item", "123 ");
    ASSERT_EQ(PRQRecWrite("Group", &r), 1);
    EXPECT_THAT(fileBytes(), HasSubstr("<plist version=\"1.0\">"));
    struct stat st {};
    ASSERT_EQ(::stat(store_.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions together with the setuid, setgid
    // and sticky bits, all of which must match 0644.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    // The lock file sits beside the store; no temporary file stays.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(store_.parent_path()))
        names.insert(entry.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"com.halvo.PRQ2.plist", "com.halvo.PRQ2.plist.lock"}));

    PRQRecRecord back = record("Item", "");
    ASSERT_EQ(PRQRecRead("Group", &back), 1);
    EXPECT_EQ(std::string(back.version, 4), "123 ");
}

TEST_F(RegistrationStore, BinaryStoreIsReadAndRewrittenAsXml)
{
    plist_t root = plist_new_dict();
    plist_t group = plist_new_dict();
    plist_t item = plist_new_dict();
    plist_dict_set_item(item, "version", plist_new_string("2.3.0"));
    plist_dict_set_item(item, "region", plist_new_string("USA"));
    plist_dict_set_item(item, "productID", plist_new_string("1032"));
    plist_dict_set_item(item, "additional", plist_new_bool(1));
    // A date is a type that no record field uses. It is stored to check that converting the file
    // from binary to XML keeps values the record functions never look at.
    plist_dict_set_item(item, "installed", plist_new_date(1000, 0));
    // The dictionary takes over the node it is given, so freeing root later releases the group,
    // the item and their values as well.
    plist_dict_set_item(group, "Item", item);
    plist_dict_set_item(root, "Group", group);
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    // Binary property lists may contain zero bytes, so the length must be passed; a string built
    // from the pointer alone would be cut short.
    writeBytes(store_, std::string(bytes, length));
    plist_to_bin_free(bytes);
    plist_free(root);

    PRQRec3Record r3{};
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(PRQRec3Read("Group", "Item", &r3), 1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_STREQ(r3.region, "USA");
    EXPECT_STREQ(r3.productID, "1032");
    EXPECT_STREQ(r3.version2, "3");
    EXPECT_EQ(r3.flags, PRQREC_FLAG_ADDITIONAL);

    // Writing a different item still rewrites the whole file as XML, so Item has to survive with
    // every key although this write does not concern it.
    PRQRecRecord other = record("Other", "100 ");
    ASSERT_EQ(PRQRecWrite("Group", &other), 1);
    EXPECT_THAT(fileBytes(), HasSubstr("<?xml"));
    const Dictionary* kept = storedRecord("Group", "Item");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->find("productID")->string(), "1032");
    EXPECT_EQ(kept->find("installed")->date().seconds, 1000);
    EXPECT_EQ(PRQRecGetAllCount(), 2);
}

TEST_F(RegistrationStore, UnusableContentReadsAsEmptyAndIsReplaced)
{
    // The array case is a well-formed property list whose root is not a dictionary, so it shows
    // that parsing successfully is not enough. All three contents must behave like an empty store.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not a property list", "garbage"},
        {"array root", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array></plist>"},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(store_, c.bytes);
        EXPECT_EQ(PRQRecGetAllCount(), 0);
        PRQRecRecord r = record("Item", "100 ");
        EXPECT_EQ(PRQRecRead("Group", &r), 0);
        ASSERT_EQ(PRQRecWrite("Group", &r), 1);
        Dictionary root = storedRoot();
        // Only the new group may be present; nothing of the old content is merged in.
        EXPECT_EQ(root.size(), 1u);
        EXPECT_EQ(PRQRecGetAllCount(), 1);
    }
}

TEST_F(RegistrationStore, StoreThatCannotBeReadIsNeverReplaced)
{
    // A folder at the store path differs from a file with bad content: it cannot be read at all,
    // so the write must fail instead of treating the store as empty and replacing it.
    std::filesystem::create_directories(store_);  // something unreadable as a file
    PRQRecRecord r = record("Item", "100 ");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(PRQRecWrite("Group", &r), 0);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("PRQRecLib2: failed to write to file"));
    EXPECT_TRUE(std::filesystem::is_directory(store_));
    EXPECT_EQ(PRQRecGetAllCount(), 0);
}

TEST_F(RegistrationStore, WriteWithoutAFolderFailsWithBothMessages)
{
    writeBytes(folder_ / "plain-file", "x");
    // A regular file stands where a parent folder is needed, so the store's folder cannot be
    // created. This stops even root, which permission bits would not.
    useStore(folder_ / "plain-file" / "Halvo" / "com.halvo.PRQ2.plist");
    PRQRecRecord r = record("Item", "100 ");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(PRQRecWrite("Group", &r), 0);
    const std::string log = ::testing::internal::GetCapturedStderr();
    const size_t write = log.find("PRQRecLib2: failed to write to file\n");
    const size_t attributes = log.find("PRQRecLib2: failed to change file attributes\n");
    ASSERT_NE(write, std::string::npos) << log;
    ASSERT_NE(attributes, std::string::npos) << log;
    // Both steps are attempted and logged, and callers see the write failure before the attribute
    // failure.
    EXPECT_LT(write, attributes);
    EXPECT_EQ(PRQRecGetAllCount(), 0);
}

// A store on a read-only file system: changes fail, the file stays whole.
// Runs in a child in a mount namespace of its own (tests run as root, so file
// modes would not stop it).
TEST_F(RegistrationStore, ReadOnlyStoreFailsCleanlyAndLosesNothing)
{
    PRQRecRecord a = record("A", "100 "), b = record("B", "200 ");
    ASSERT_EQ(PRQRecWrite("G", &a), 1);
    ASSERT_EQ(PRQRecWrite("G", &b), 1);
    const std::string before = fileBytes();
    const std::string folder = store_.parent_path().string();

    // The mount changes are made in a child process, so the test process keeps its own view of the
    // file system and can check the store afterwards.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order matters. The child first gets its own mount namespace, then makes all mounts
        // private so that nothing spreads back. Next it binds the folder onto itself, which makes
        // it a mount point of its own, and only then can it be remounted read-only without
        // affecting the rest. Any failure ends the child with code 77.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            ::_exit(77);
        // Counts the outcomes that were as expected: three refused changes and one successful read
        // make 4. The child reports this through its exit code because failed test expectations in
        // it would not reach the parent.
        int failures = 0;
        PRQRecRecord c = record("C", "300 ");
        failures += PRQRecWrite("G", &c) == 0;
        failures += PRQRecDelete("G", "A") == 0;
        failures += PRQRecAllDelete("G") == 0;
        PRQRecRecord readBack = record("B", "");
        failures += PRQRecRead("G", &readBack) == 1;  // reading still works
        ::_exit(failures == 4 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Code 77 means that the mounts could not be set up, for example for lack of privileges, so
    // the test is skipped rather than failed.
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent sees the folder without the read-only mount. Unchanged bytes and a count of 2
    // show that no failed change was partly applied.
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(PRQRecGetCount("G"), 2);
}

// A store path or lock path that is a symbolic link is never acted through:
// the target keeps its content, mode and owner, and nothing is copied out of it.
TEST_F(RegistrationStore, LinksAreNeverFollowed)
{
    namespace fs = std::filesystem;
    // The target is a valid store with a record in the same group that the test uses. If the link
    // were followed, that record would be counted or copied into a new store. Its mode 0600 would
    // also turn into 0644 if a write set the mode through the link.
    const fs::path secret = folder_ / "secret.plist";
    writeBytes(secret,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>G</key><dict>"
               "<key>Hidden</key><dict><key>version</key><string>1.0.0</string></dict></dict></dict></plist>\n");
    ::chmod(secret.c_str(), 0600);
    const fs::path folder = folder_ / "dir";
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0700);

    struct Case {
        const char* what;
        fs::path target;
        bool lockIsLink;
    };
    for (const Case& c : {Case{"store links to a private file", secret, false},
                          Case{"store links to a folder", folder, false},
                          Case{"lock links to a private file", secret, true}}) {
        // Starts each case with an empty store folder. Removing the old one deletes the link
        // itself and leaves its target alone.
        fs::remove_all(store_.parent_path());
        fs::create_directories(store_.parent_path());
        // The lock file's name is the store path with .lock added. In that case the store itself
        // does not exist, and the write must still fail because of the lock.
        const fs::path link = c.lockIsLink ? fs::path(store_.string() + ".lock") : store_;
        fs::create_symlink(c.target, link);
        struct stat before {};
        ASSERT_EQ(::stat(c.target.c_str(), &before), 0);

        PRQRecRecord r = record("Item", "100 ");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(PRQRecWrite("G", &r), 0) << c.what;
        ::testing::internal::GetCapturedStderr();
        // Following the store link to the private file would give 1 here, for the Hidden record.
        EXPECT_EQ(PRQRecGetCount("G"), 0) << c.what;  // the private records were not read

        struct stat after {};
        ASSERT_EQ(::stat(c.target.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
        EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
        // The link must still be a link: renaming a finished file over it would leave the target
        // unharmed but replace the link.
        EXPECT_TRUE(fs::is_symlink(link)) << c.what;
    }
    EXPECT_THAT(fileBytesOf(secret), HasSubstr("Hidden"));
}

// Writing through the property-list layer replaces neither a link nor its target.
TEST_F(RegistrationStore, PropertyListWriteRefusesALink)
{
    namespace fs = std::filesystem;
    const fs::path target = folder_ / "target.plist";
    writeBytes(target, "keep");
    const fs::path link = folder_ / "link.plist";
    fs::create_symlink(target, link);
    const auto result = platform::plist::writeXmlFile(link, Value(Dictionary{}), 0644);
    EXPECT_FALSE(result.written);
    // ELOOP is the error that an open with O_NOFOLLOW reports for a symbolic link, so callers can
    // tell a refused link from other failures.
    EXPECT_EQ(result.error, ELOOP);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fileBytesOf(target), "keep");
    // The read side refuses the link as well and reports Unreadable, so a link is not mistaken for
    // a file with bad content, which may be replaced.
    EXPECT_EQ(platform::plist::readFile(link).status, platform::plist::ReadResult::Status::Unreadable);
}
