/*
 * Runs the JSON file store on real folders and checks the value returned, the bytes left on disk
 * and the exact lines printed. The test class empties and recreates its folder before each test
 * and hands its stores a string stream in place of the terminal, so the printed lines can be
 * compared whole. The last test instead uses the program's own two stores and reads their lines
 * from a captured log.
 */
#include "../shared/CapturedLog.h"
#include "app/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace solvane::settings;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs apart, and removing the folder first clears what an
        // aborted run with the same id left behind.
        folder = fs::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") / ("store-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    SettingsStore<OptionsModal> store() { return SettingsStore<OptionsModal>(folder, kOptionsFileName, console); }
    std::string content() const
    {
        std::ifstream in(folder / kOptionsFileName, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Opening truncates, and the temporary stream closes at the end of the statement, so the text
    // is written out before the next read.
    void put(const std::string& text) const { std::ofstream(folder / kOptionsFileName, std::ios::binary) << text; }

    fs::path folder;
    std::ostringstream console;
};

TEST_F(SettingsStoreTest, MissingEmptyAndIncompleteFilesReadAsNothingSilently)
{
    auto s = store();
    EXPECT_FALSE(s.checkFileExists());
    EXPECT_FALSE(s.readJsonFile(kOptionsFileName));
    s.deleteFile();
    // The last text parses but lacks LVSetting, so a valid JSON file is still refused when a
    // required section is missing. Not one of these failures may print.
    for (const char* text : {"", "{}", "not json", R"({"Enviormental":{},"Transfer":{}})"}) {
        put(text);
        EXPECT_TRUE(s.checkFileExists());
        EXPECT_FALSE(s.readJsonFile(kOptionsFileName)) << text;
    }
    EXPECT_EQ(console.str(), "");
}

TEST_F(SettingsStoreTest, CreatingThenReplacingALongerFileLeavesExactlyTheNewDocument)
{
    auto s = store();
    OptionsModal o = OptionsModal::defaults();
    ASSERT_TRUE(s.createWriteFile(o));
    const std::string first = *writeJsonText(o.write());
    EXPECT_EQ(content(), first);
    EXPECT_EQ(console.str(), "File created \n" + first + "\nJSON data was written to the file successfully!\n");
    EXPECT_EQ(*s.readJsonFile(kOptionsFileName), o);

    // The old file is made longer than the new document. Overwriting from the start without
    // cutting the rest would leave the spaces and the garbage behind.
    put(first + std::string(4096, ' ') + "trailing garbage");
    console.str("");
    o.Transfer.prefix = "Shot";
    ASSERT_TRUE(s.createWriteFile(o));
    const std::string second = *writeJsonText(o.write());
    EXPECT_EQ(content(), second);
    EXPECT_EQ(console.str(), "File already exists\n" + second + "\nJSON data was update to the file successfully!\n");
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(SettingsStoreTest, MissingFolderFailsWithItsMessage)
{
    SettingsStore<OptionsModal> s(folder / "absent", kOptionsFileName, console);
    EXPECT_FALSE(s.createWriteFile(OptionsModal::defaults()));
    EXPECT_EQ(console.str(), "Couldn't create file for some reason\n");
    EXPECT_FALSE(fs::exists(folder / "absent"));
}

// A folder that is there but takes no new file (root is refused as well):
// the create fails with its message, and nothing is written or printed after it.
TEST_F(SettingsStoreTest, AFileThatCannotBeCreatedFailsWithItsMessage)
{
    SettingsStore<OptionsModal> s("/proc/self", kOptionsFileName, console);
    ASSERT_FALSE(s.checkFileExists());
    EXPECT_FALSE(s.createWriteFile(OptionsModal::defaults()));
    EXPECT_EQ(console.str(), "Couldn't create file for some reason\n");
}

// A record that cannot be encoded leaves the old file untouched (it used to be
// deleted before the write).
TEST_F(SettingsStoreTest, FailedEncodingKeepsTheOldFile)
{
    auto s = store();
    ASSERT_TRUE(s.createWriteFile(OptionsModal::defaults()));
    const std::string before = content();
    OptionsModal bad = OptionsModal::defaults();
    // JSON has no form for infinity, which makes writeJsonText() refuse the record.
    bad.Transfer.name_convention->Date->lastDate = std::numeric_limits<double>::infinity();
    console.str("");
    EXPECT_FALSE(s.createWriteFile(bad));
    EXPECT_EQ(content(), before);
    EXPECT_NE(console.str().find("Couldn't write to file: "), std::string::npos);
}

// A file that cannot be written fails with the document on the console and no
// line after it; a folder standing at the file's place is kept as it was.
TEST_F(SettingsStoreTest, AFileThatCannotBeWrittenFailsWithoutAFurtherLine)
{
    // The folder takes the file's own name and is not empty, so a rename or a plain remove cannot
    // replace it. It still counts as existing, which is why the first printed line says so.
    fs::create_directories(folder / kOptionsFileName / "kept");
    auto s = store();
    const OptionsModal o = OptionsModal::defaults();
    EXPECT_FALSE(s.createWriteFile(o));
    EXPECT_EQ(console.str(), "File already exists\n" + *writeJsonText(o.write()) + "\n");
    EXPECT_TRUE(fs::is_directory(folder / kOptionsFileName / "kept"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(SettingsStoreTest, UnwritableFolderFailsAndKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    auto s = store();
    ASSERT_TRUE(s.createWriteFile(OptionsModal::defaults()));
    const std::string before = content();
    // Without write permission on the folder no entry can be created or replaced, though the old
    // file stays readable. The permission has to come back before TearDown, which could not empty
    // the folder otherwise.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    OptionsModal o = OptionsModal::defaults();
    o.Transfer.prefix = "X";
    EXPECT_FALSE(s.createWriteFile(o));
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(content(), before);
}

TEST_F(SettingsStoreTest, DeleteRemovesTheFileAndTheRestoreTwinUsesItsOwnName)
{
    auto s = store();
    ASSERT_TRUE(s.createWriteFile(OptionsModal::defaults()));
    s.deleteFile();
    EXPECT_FALSE(s.checkFileExists());
    SettingsStore<RestoreModal> r(folder, kRestoreFileName, console);
    EXPECT_TRUE(r.createWriteFile(RestoreModal::fresh({})));
    EXPECT_TRUE(fs::exists(folder / "restore.json"));
    EXPECT_TRUE(r.readJsonFile(kRestoreFileName));
    EXPECT_EQ(restoreStore().filePath().filename(), "restore.json");
}

// The program's two stores write their lines where a user at a terminal
// sees them, whatever the log's level.
TEST_F(SettingsStoreTest, TheProgramsStoresPrintOnStandardOutput)
{
    using solvane::applog::Level;
    // SetUp prepares only the test folder, and a store does not create a missing one, so the
    // program's own settings folder must exist first.
    fs::create_directories(optionsStore().filePath().parent_path());
    CapturedLog log(Level::warning);
    ASSERT_TRUE(optionsStore().createWriteFile(OptionsModal::defaults()));
    ASSERT_TRUE(restoreStore().createWriteFile(RestoreModal::fresh({})));
    // Both files go before the checks, so a failed check leaves none behind.
    optionsStore().deleteFile();
    restoreStore().deleteFile();
    // Each line is expected twice, once from each store. The created line also depends on neither
    // file existing beforehand.
    for (const char* line : {"File created ", "JSON data was written to the file successfully!"})
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), CapturedLog::Lines::value_type {Level::output, line}), 2)
            << line << "\n" << log.text();
}

} // namespace
