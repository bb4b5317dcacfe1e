// ULGLS001 as a process: switches, consent status, result file, exit status.
#include "UsageLog.h"

#include "ProgramRunner.h"
#include "UsageLogTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testsupport::runProgram;

fs::path scratch(const std::string& name)
{
    const char* tmp = std::getenv("TMPDIR");
    return fs::path(tmp ? tmp : "/tmp") / name;
}

// An absent file gives no value and an empty file an empty string, so the two cannot be confused
// in a comparison.
std::optional<std::string> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The consent as the library has it stored; 2 when absent, -9 when the read
// failed.
int storedConsent()
{
    int status = 0;
    glog_init(&status, 0);
    // Preset to the answer for an absent consent, which stands if the lookup finds nothing to put
    // here.
    int value = 2;
    glog_get_key_value_int_one(&status, 0, 1, "", &value);
    // Taken now because the close below reuses the same status variable.
    const bool found = status == 0;
    // An open that could not read the store reads as an empty one; only
    // its save tells: the library refuses to save a store it did not read.
    int saved = 0;
    glog_save(&saved, 0);
    glog_close(&status, 0);
    return found && saved == 0 ? value : -9;
}

// Brings the store to a known state before a run. Without a value the key is deleted, as if no
// consent had been given. There is no explicit save, so the change relies on the close to reach
// the store.
void storeConsent(std::optional<int> value)
{
    int status = 0;
    glog_init(&status, 0);
    if (value)
        glog_set_key_value_int_one(&status, 0, 1, "", *value);
    else
        glog_delete_key_value(&status, 0, 1, "");
    glog_close(&status, 0);
}

// One run of the sender: the consent stored before it, its arguments, and what must be found
// afterwards. A result file without a value must not exist at all, which is stricter than being
// empty.
struct Case {
    const char* what;
    std::optional<int> stored;
    std::vector<std::string> arguments; // "{out}" and "{other}" stand for result files
    int exitCode;
    std::optional<std::string> out;     // result file content, or absent
    std::optional<std::string> other;
    int storedAfter;
};

TEST(SenderCommandLine, SwitchesStatusResultFileAndExitStatus)
{
    // To read a row, take "out of range": 1 is stored, 3 is passed, and the run must exit with 1,
    // write 3 to the file and leave 1 stored. The file thus shows the status of the run, which can
    // differ from the stored consent: a stored 7 is reported as 2 and stays 7. In "beyond int" the
    // value is held at the largest 32-bit integer, 2147483647, and is then refused like the 3.
    const Case cases[] = {
        {"no argument", std::nullopt, {}, 0, std::nullopt, std::nullopt, 2},
        {"nothing stored", std::nullopt, {"/S", "/O", "{out}"}, 0, "2", std::nullopt, 2},
        {"stored 1", 1, {"/S", "/O", "{out}"}, 0, "1", std::nullopt, 1},
        {"lower case and dashes", 0, {"-s", "-o", "{out}"}, 0, "0", std::nullopt, 0},
        {"out of range", 1, {"/S", "3", "/O", "{out}"}, 1, "3", std::nullopt, 1},
        {"negative", 1, {"/S", "-1", "/O", "{out}"}, 1, "-1", std::nullopt, 1},
        {"not a number reads as 0", 1, {"/S", "abc", "/O", "{out}"}, 0, "0", std::nullopt, 0},
        {"digits then text", 0, {"/S", "1x", "/O", "{out}"}, 0, "1", std::nullopt, 1},
        {"beyond int", 1, {"/S", "99999999999", "/O", "{out}"}, 1, "2147483647", std::nullopt, 1},
        {"first value only", 0, {"/S", "1", "0"}, 0, std::nullopt, std::nullopt, 1},
        {"store then report", std::nullopt, {"/S", "0", "/O", "{out}"}, 0, "0", std::nullopt, 0},
        {"output after every switch", 1, {"/O", "{out}", "/S"}, 0, "1", std::nullopt, 1},
        {"later path wins", std::nullopt, {"/O", "{other}", "/O", "{out}"}, 0, "2", std::nullopt, 2},
        {"switch without path keeps it", std::nullopt, {"/O", "{out}", "/O"}, 0, "2", std::nullopt, 2},
        {"no path", std::nullopt, {"/O", "/x"}, 1, std::nullopt, std::nullopt, 2},
        {"not switches", 1, {"/SO", "x", "S", "//", "/5"}, 0, std::nullopt, std::nullopt, 1},
        {"stray argument and unknown switch", 1, {"x", "/Q", "/S", "/O", "{out}"}, 0, "1", std::nullopt, 1},
        {"stored value out of range", 7, {"/S", "/O", "{out}"}, 1, "2", std::nullopt, 7},
        {"leading blanks as atoi reads them", 0, {"/S", " 1", "/O", "{out}"}, 0, "1", std::nullopt, 1},
        // With upload off "/G" uploads nothing and contributes 2.
        {"first non-zero result wins", 1, {"/G", "/S", "7"}, 2, std::nullopt, std::nullopt, 1},
        {"a failing output overrides it", 1, {"/G", "/S", "7", "/O", "/x"}, 1, std::nullopt, std::nullopt, 1},
        {"send leaves the status and ignores its values", 1, {"/G", "x", "/O", "{out}"}, 2, "2", std::nullopt, 1},
        {"send then store", 0, {"/G", "/S", "1"}, 2, std::nullopt, std::nullopt, 1},
    };
    const fs::path out = scratch("result.csv");
    const fs::path other = scratch("other.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files go before the run, so one that is found afterwards was written by this row.
        fs::remove(out);
        fs::remove(other);
        storeConsent(c.stored);
        std::vector<std::string> arguments;
        // A placeholder is replaced only when it is the whole argument; other text, such as " 1"
        // with its blank, is passed unchanged.
        for (const std::string& a : c.arguments)
            arguments.push_back(a == "{out}" ? out.string() : a == "{other}" ? other.string() : a);
        const auto result = runProgram(testsupport::stagedHelper("ULGLS001"), arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        // The status goes to the result file, and nothing may appear on standard output.
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(readFile(out), c.out);
        EXPECT_EQ(readFile(other), c.other);
        // Read from this process after the sender has ended, so it shows what the sender really
        // saved.
        EXPECT_EQ(storedConsent(), c.storedAfter);
    }
}

TEST(SenderCommandLine, AResultFileThatCannotBeWrittenGivesExitStatusOne)
{
    // No folder can be made under /proc.
    const std::string path = "/proc/no-such-folder/result.csv";
    auto result = runProgram(testsupport::stagedHelper("ULGLS001"), {"/S", "/O", path});
    EXPECT_EQ(result.exitCode, 1);
    // A single name of 3000 characters is far beyond the 255 bytes that common file systems
    // accept, so this file cannot be made either.
    result = runProgram(testsupport::stagedHelper("ULGLS001"), {"/S", "/O", std::string(3000, 'p')});
    EXPECT_EQ(result.exitCode, 1);
}

TEST(SenderCommandLine, AConsentThatCannotBeStoredIsAFailure)
{
    // Starts from 0 so that a 1 found at the end would show that the failed run had stored its
    // value after all.
    storeConsent(0);
    {
        // Another process keeps the consent's store busy.
        testsupport::ForeignLock busy(0, 8);
        ASSERT_TRUE(busy.held());
        const auto result = runProgram(testsupport::stagedHelper("ULGLS001"), {"/S", "1"});
        EXPECT_EQ(result.exitCode, 1);
    }
    // The lock ended with the block above, so the store can be read again here.
    EXPECT_EQ(storedConsent(), 0);
}

TEST(SenderCommandLine, AConsentThatCannotBeReadIsNotTakenForAbsent)
{
    storeConsent(1);
    {
        testsupport::ForeignLock busy(0, 8);
        ASSERT_TRUE(busy.held());
        // The key is stored, yet the lock keeps the store from being read; 2 here would mean that
        // a failed read was taken for a missing consent.
        EXPECT_EQ(storedConsent(), -9);
    }
    // The 1 is still there, so the failed read and its attempted save changed nothing. Deleting
    // the key then gives the genuine 2, the answer the locked read must not give.
    EXPECT_EQ(storedConsent(), 1);
    storeConsent(std::nullopt);
    EXPECT_EQ(storedConsent(), 2);
}

} // namespace
