/*
 * Checks the daily log file and the layout of its lines. The LogLine tests call the formatter
 * directly and need no file. The LogFile tests share one folder and one process-wide log instance:
 * they create the folder, open the log, write through WriteLogMessage or AppendLogText, and
 * destroy the instance before reading the finished file. That order matters because the log holds
 * back short texts until it is destroyed and does not create its folder itself. The environment
 * variable for the start level is also shared by the whole process, so the test that sets it
 * clears it again.
 */
#include "CHVLogFileReadWrite.h"
#include "WriteLogMessage.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <functional>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the \r\n line ends that the tests compare. A file that cannot be opened reads
// as empty text.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string todaysName()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, while LogFileName takes calendar
    // numbers.
    return CHVLogFileReadWrite::LogFileName(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Declared separately because the attribute, which lets the compiler check arguments against the
// format, is not accepted by GCC in this position on a definition.
std::string line(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Runs the formatter on its own and turns a false return into a marker text, so refused formats
// can be compared like normal lines.
std::string line(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    csl::LogLine out;
    const bool ok = csl::formatLogLine(out, format, args);
    va_end(args);
    return ok ? out.text : std::string("<refused>");
}

// Gives each test a missing folder and no log instance left over from the test before.
class LogFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = CHVLogFileReadWrite::LogFolder();
        // Tests start without the folder; those that want a log create it, mostly through openLog.
        fs::remove_all(folder);
    }
    // The instance outlives a test object. Left alone, it would carry its open file and level into
    // the next test.
    void TearDown() override { CHVLogFileReadWrite::destroyInstance(); }

    // The folder has to exist before Initialize, which otherwise leaves logging off. The returned
    // reference is valid until destroyInstance.
    CHVLogFileReadWrite& openLog()
    {
        fs::create_directories(folder);
        CHVLogFileReadWrite* log = CHVLogFileReadWrite::instance();
        EXPECT_EQ(log->Initialize(), 0);
        EXPECT_TRUE(log->isEnabled());
        return *log;
    }

    fs::path folder;
};

} // namespace

TEST(LogFileName, NoLeadingZeros)
{
    EXPECT_EQ(CHVLogFileReadWrite::LogFileName(2026, 3, 5), "Log_2026_3_5.log");
    EXPECT_EQ(CHVLogFileReadWrite::LogFileName(2026, 12, 31), "Log_2026_12_31.log");
}

TEST_F(LogFile, FolderMissingKeepsLoggingOff)
{
    CHVLogFileReadWrite* log = CHVLogFileReadWrite::instance();
    // Having no folder is not an error: the result is 0, and only isEnabled tells that nothing
    // will be written.
    EXPECT_EQ(log->Initialize(), 0);
    EXPECT_FALSE(log->isEnabled());
    WriteLogMessage("%d %d %s %s %d %s", 1, 2, __FILE__, "test", __LINE__, "dropped");
    EXPECT_FALSE(fs::exists(folder));  // never created
}

TEST_F(LogFile, OpensTodaysFileWithSystemReport)
{
    CHVLogFileReadWrite& log = openLog();
    EXPECT_EQ(log.logFilePath(), folder / todaysName());
    // The arguments are level, category, source path, function and line, then the message. Level 1
    // decides whether the line is written; category 2 prints as "ERROR".
    WriteLogMessage("%d %d %s %s %d %s", 1, 2, "src/Some.cpp", "doIt", 42, "hello");
    CHVLogFileReadWrite::destroyInstance();
    const std::string text = readAll(folder / todaysName());
    EXPECT_NE(text.find("\"SYSTEM\""), std::string::npos);
    EXPECT_NE(text.find("OS  ProductName: "), std::string::npos);
    EXPECT_NE(text.find("Processor Name: "), std::string::npos);
    EXPECT_NE(text.find("Total Number of Cores: "), std::string::npos);
    EXPECT_NE(text.find("Memory: "), std::string::npos);
    EXPECT_NE(text.find("Hard Disk Information"), std::string::npos);
    // The directory is cut from the path and replaced by "./", and "()" is added to the function
    // name. The second blank before hello comes from the formatter, which puts one before each
    // converted value.
    EXPECT_NE(text.find(", ./Some.cpp, doIt(), 42,  hello\r\n"), std::string::npos);
}

TEST_F(LogFile, AppendsToAnExistingFileOfTheDay)
{
    fs::create_directories(folder);
    std::ofstream(folder / todaysName()) << "earlier line\r\n";
    openLog();
    CHVLogFileReadWrite::destroyInstance();
    // rfind with position 0 tests for a prefix: the old line must still open the file, with the
    // new text after it.
    EXPECT_EQ(readAll(folder / todaysName()).rfind("earlier line\r\n", 0), 0u);
}

// The log names the camera and the machine: only its owner may read it,
// a file of the day that an earlier version left open to others included.
TEST_F(LogFile, OnlyItsOwnerMayReadIt)
{
    fs::create_directories(folder);
    const fs::path path = folder / todaysName();
    std::ofstream(path) << "earlier line\r\n";
    // Starts with a file that others can read, so opening it has to tighten the permissions and
    // not just keep them.
    fs::permissions(path, fs::perms(0644));
    openLog();
    CHVLogFileReadWrite::destroyInstance();
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0600));

    // With the file gone, the second round checks the permissions of a newly created one.
    fs::remove(path);
    openLog();
    CHVLogFileReadWrite::destroyInstance();
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0600));
}

// A log starts at level 2 (warnings, errors and information);
// SOLVANE_CSL_LOG_LEVEL raises or lowers the level it starts with.
TEST_F(LogFile, TheStartLevelWritesInformationUnlessChanged)
{
    struct Case {
        const char* setting;
        int32_t level;
    };
    // A null setting means the variable is unset. "0", "1" and "3" are taken as they are; "4" and
    // "-1" lie outside the accepted levels and "2x" has a trailing character, so these fall back
    // to 2.
    const Case cases[] = {{nullptr, 2}, {"", 2}, {"1", 1}, {"3", 3}, {"0", 0}, {"4", 2}, {"-1", 2}, {"2x", 2}};
    for (const Case& c : cases) {
        if (c.setting != nullptr)
            ::setenv("SOLVANE_CSL_LOG_LEVEL", c.setting, 1);
        else
            ::unsetenv("SOLVANE_CSL_LOG_LEVEL");
        EXPECT_EQ(CHVLogFileReadWrite::StartLevel(), c.level) << (c.setting ? c.setting : "unset");
    }
    ::unsetenv("SOLVANE_CSL_LOG_LEVEL");

    openLog();
    // At level 2 the first two messages pass, with levels 1 and 2, and the third, with level 3, is
    // dropped.
    WriteLogMessage("%d %d %s %s %d %s", 1, 2, __FILE__, "start", __LINE__, "a failure");
    WriteLogMessage("%d %d %s %s %d %s", 2, 6, __FILE__, "start", __LINE__, "a success");
    WriteLogMessage("%d %d %s %s %d %s", 3, 8, __FILE__, "start", __LINE__, "a trace");
    CHVLogFileReadWrite::destroyInstance();
    const std::string text = readAll(folder / todaysName());
    EXPECT_NE(text.find("a failure"), std::string::npos);
    EXPECT_NE(text.find("a success"), std::string::npos);
    EXPECT_EQ(text.find("a trace"), std::string::npos);

    ::setenv("SOLVANE_CSL_LOG_LEVEL", "1", 1);
    openLog();
    ::unsetenv("SOLVANE_CSL_LOG_LEVEL");
    // The variable is already cleared here, yet level 1 still applies and drops this level 2
    // message: the level is fixed when the log starts.
    WriteLogMessage("%d %d %s %s %d %s", 2, 6, __FILE__, "start", __LINE__, "a second success");
    CHVLogFileReadWrite::destroyInstance();
    // The file also holds the lines of the first opening, so this message needs wording of its
    // own.
    EXPECT_EQ(readAll(folder / todaysName()).find("a second success"), std::string::npos);
}

// A log that cannot be opened leaves logging off without failing the start,
// says why once on standard error, and never writes through a link.
TEST_F(LogFile, FileThatCannotBeOpenedLeavesLoggingOff)
{
    const fs::path elsewhere = folder.parent_path() / "elsewhere.txt";
    // plant puts the obstacle at the log's path before the start; said tells whether a report is
    // expected on standard error.
    struct Case {
        const char* name;
        std::function<void()> plant;
        bool said; // false: the same path and reason were said before
    };
    // The order counts. The last case is silent only because the link before it was already
    // reported with the same path and reason, and that memory lasts beyond destroyInstance.
    const Case cases[] = {
        {"a folder at the path", [&] { fs::create_directories(folder / todaysName()); }, true},
        {"a link to a file", [&] {
             std::ofstream(elsewhere) << "kept";
             fs::create_symlink(elsewhere, folder / todaysName());
         }, true},
        {"a link to nowhere", [&] { fs::create_symlink(folder / "missing.log", folder / todaysName()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHVLogFileReadWrite::destroyInstance();
        fs::remove_all(folder);
        fs::remove(elsewhere);
        fs::create_directories(folder);
        c.plant();
        CHVLogFileReadWrite* log = CHVLogFileReadWrite::instance();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(log->Initialize(), 0);
        // The second call is there to provoke a repeated report, which the search after the first
        // hit would find.
        EXPECT_EQ(log->Initialize(), 0);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(log->isEnabled());
        WriteLogMessage("%d %d %s %s %d %s", 1, 2, __FILE__, "planted", __LINE__, "not written");
        const size_t at = said.find((folder / todaysName()).string());
        if (c.said) {
            EXPECT_NE(at, std::string::npos) << said;
            EXPECT_EQ(said.find((folder / todaysName()).string(), at + 1), std::string::npos) << "said once: " << said;
        } else {
            EXPECT_EQ(said, "");
        }
        // Following a link would either create its missing target or change the text of the
        // existing one; both are checked.
        EXPECT_FALSE(fs::exists(folder / "missing.log"));
        if (fs::exists(elsewhere)) {
            EXPECT_EQ(readAll(elsewhere), "kept");
        }
    }
}

// A day's file left by another user (an earlier run with more rights) is
// not ours to write: the start goes on without a log.
TEST_F(LogFile, FileOfAnotherUserLeavesLoggingOff)
{
    // Only root can create a file as one user and then go on as another.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs to become another user";
    }
    fs::create_directories(folder);
    { std::ofstream(folder / todaysName()) << "root's"; }
    fs::permissions(folder / todaysName(), fs::perms::owner_read | fs::perms::owner_write);
    // The test's folders on the way are open to the other user; only the file is not.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    const fs::path top = fs::path(config).parent_path();
    // Goes up from the log folder to the parent of XDG_CONFIG_HOME and lets others pass through
    // each directory. Otherwise the child could fail on the way and the file itself would not be
    // tested.
    for (fs::path at = folder; at.has_relative_path() && at != top.parent_path(); at = at.parent_path()) {
        fs::permissions(at, fs::perms::others_exec, fs::perm_options::add);
    }
    // With full rights on the folder, the file is the one thing left that can refuse the child.
    fs::permissions(folder, fs::perms::all);
    // Giving up root cannot be undone, so it happens in a child process and the test runner keeps
    // its rights.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group has to change first: after setuid the process no longer has the right to do
        // it. Exit code 3 keeps a failed switch apart from a failed check, which gives 1.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(3);
        }
        CHVLogFileReadWrite* log = CHVLogFileReadWrite::instance();
        // The outcome travels in the exit code, since checks in the child would not reach the
        // parent's test result. _exit also skips the exit handlers inherited from the test runner.
        const int32_t result = log->Initialize();
        ::_exit(result == 0 && !log->isEnabled() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this is checked before reading one.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readAll(folder / todaysName()), "root's");
}

TEST_F(LogFile, LevelFilter)
{
    struct Case {
        int32_t logLevel;
        int messageLevel;
        bool written;
    };
    // A message is written when its own level is not above the log's level. Levels 0 and -1
    // therefore suppress even a level 1 message.
    const Case cases[] = {{0, 1, false}, {1, 1, true}, {1, 2, false}, {2, 2, true}, {2, 1, true}, {-1, 1, false}};
    CHVLogFileReadWrite& log = openLog();
    int n = 0;
    for (const Case& c : cases) {
        log.SetLogLevel(c.logLevel);
        // The marker carries the index of its case, which the second loop uses to find the line
        // again.
        const std::string marker = "case-" + std::to_string(n++);
        WriteLogMessage("%d %d %s %s %d %s", c.messageLevel, 6, __FILE__, "filter", __LINE__, marker.c_str());
    }
    CHVLogFileReadWrite::destroyInstance();
    const std::string text = readAll(folder / todaysName());
    for (n = 0; n < static_cast<int>(std::size(cases)); ++n) {
        SCOPED_TRACE(n);
        const bool found = text.find("case-" + std::to_string(n) + "\r\n") != std::string::npos;
        EXPECT_EQ(found, cases[n].written);
    }
}

TEST_F(LogFile, ShortTextsArePendingUntilALongerOne)
{
    CHVLogFileReadWrite& log = openLog();
    const fs::path path = log.logFilePath();
    // Opening the log has already written the system report, so the checks look only at what
    // follows this size.
    const size_t before = readAll(path).size();
    log.AppendLogText("abc");
    log.AppendLogText("defghi");  // 9 characters held in all
    EXPECT_EQ(readAll(path).size(), before);
    // Three and six characters fill the nine that can be held. The tenth forces those nine out and
    // is then held itself.
    log.AppendLogText("j");  // does not fit: the held text goes first
    EXPECT_EQ(readAll(path).substr(before), "abcdefghi");
    // Too long to be held, so it is written at once, but after the pending "j" to keep the order.
    log.AppendLogText("a line longer than nine\r\n");
    EXPECT_EQ(readAll(path).substr(before), "abcdefghija line longer than nine\r\n");
    log.AppendLogText("tail");
    CHVLogFileReadWrite::destroyInstance();  // the destructor writes what is held
    EXPECT_EQ(readAll(path).substr(before), "abcdefghija line longer than nine\r\ntail");
}

TEST(LogLine, Layout)
{
    const std::string text = line("%d %d %s %s %d %s", 1, 2, "/a/b/File.cpp", "Func", 77, "message");
    // The level is not printed. The category appears as a quoted name, milliseconds follow the
    // seconds after a colon, and the captured number is the process id.
    const std::regex layout(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}:\d{3}, "ERROR", (\d+), \./File\.cpp, Func\(\), 77,  message\r\n)");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match, layout)) << text;
    EXPECT_EQ(std::stoi(match[1]), static_cast<int>(::getpid()));
}

TEST(LogLine, ConversionsAfterThePrefix)
{
    struct Case {
        std::string text;
        const char* tail;
    };
    // Null, without the compiler knowing it.
    const char* noText = std::getenv("SOLVANE_TEST_UNSET_VARIABLE");
    // A value is set off by an added blank, so "v=%d" gives "v= -5", while literal text and %% get
    // none. A null string prints a fixed text, and %*d takes its width from the arguments.
    const Case cases[] = {
        {line("%d %d %s %s %d, Range Value config not found.", 2, 6, "f", "g", 1), ", Range Value config not found.\r\n"},
        {line("%d %d %s %s %d v=%d u=%u x=%x c=%c", 1, 1, "f", "g", 1, -5, 7u, 255u, 'Q'), " v= -5 u= 7 x= ff c= Q\r\n"},
        {line("%d %d %s %s %d %ld %lld %zu %.2f %%", 1, 1, "f", "g", 1, 123456789012L, -9LL, size_t{3}, 1.5), "  123456789012  -9  3  1.50 %\r\n"},
        {line("%d %d %s %s %d %s", 1, 1, "f", "g", 1, noText), "  No String Found\r\n"},
        {line("%d %d %s %s %d %*d|", 1, 1, "f", "g", 1, 4, 7), "    7|\r\n"},
    };
    for (const Case& c : cases) {
        // Without this check a line shorter than the tail would make the unsigned subtraction
        // below wrap around.
        ASSERT_GE(c.text.size(), std::strlen(c.tail));
        EXPECT_EQ(c.text.substr(c.text.size() - std::strlen(c.tail)), c.tail) << c.text;
    }
}

TEST(LogLine, CategoryNames)
{
    // The index is the category number. Categories 0 and 9 have no name and print as empty quotes.
    const char* names[] = {"", "WARNING", "ERROR", "DEVICE", "SYSTEM", "STEP", "INFO", "COMMAND", "DEBUG", ""};
    for (int category = 0; category <= 9; ++category)
        EXPECT_NE(line("%d %d %s %s %d", 1, category, "f", "g", 1).find(std::string(", \"") + names[category] + "\","),
                  std::string::npos);
}

TEST(LogLine, LongTextsAreBounded)
{
    const std::string huge(5000, 'x');
    const std::string text = line("%d %d %s %s %d %s", 1, 1, "f", "g", 1, huge.c_str());
    EXPECT_NE(text.find(" String too long.\r\n"), std::string::npos);
    // A string that is too long is marked as such, and the line still fits its buffer.
    EXPECT_LT(text.size(), csl::kLogLineCapacity);

    // Once the line passes the cutoff the rest of the format is dropped.
    const std::string many = line("%d %d %s %s %d %1000d %1000d %d", 1, 1, "f", "g", 1, 1, 2, 3);
    EXPECT_LT(many.size(), csl::kLogLineCapacity);
    // The padded numbers take the line past the cutoff, so the final 3 is not formatted. The room
    // between cutoff and capacity takes in the value that crossed it.
    EXPECT_GT(many.size(), csl::kLogLineCutoff);
    EXPECT_EQ(many.find(" 3\r\n"), std::string::npos);
}

TEST(LogLine, FormatsWithoutTheFivePrefixConversionsAreRefused)
{
    EXPECT_EQ(line("%s %d %s %s %d", "a", 1, "f", "g", 1), "<refused>");
    EXPECT_EQ(line("plain text"), "<refused>");
    csl::LogLine out;
    // This list is never started with va_start, so the null format has to be refused before an
    // argument is read.
    va_list none {};
    EXPECT_FALSE(csl::formatLogLine(out, nullptr, none));
    // A conversion of unknown type ends the line instead of reading garbage.
    const char* withN = "%d %d %s %s %d a%nb";
    const std::string text = line(withN, 1, 1, "f", "g", 1);
    // The b after %n is dropped too, but the line still gets its normal end.
    EXPECT_EQ(text.substr(text.size() - 3), "a\r\n");
}

TEST_F(LogFile, LinesOfConcurrentThreadsStayWhole)
{
    openLog();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                WriteLogMessage("%d %d %s %s %d thread %d line %d end", 1, 6, __FILE__, "worker", __LINE__, t, i);
        });
    for (auto& thread : threads)
        thread.join();
    CHVLogFileReadWrite::destroyInstance();
    std::istringstream text(readAll(folder / todaysName()));
    std::string row;
    int workerLines = 0;
    while (std::getline(text, row)) {
        // Skips the system report; the function name "worker" marks the lines that count.
        if (row.find("worker()") == std::string::npos)
            continue;
        ++workerLines;
        // getline removes only \n, so a whole row still ends in \r. A row mixed with another
        // thread's text would miss this ending or change the count.
        EXPECT_TRUE(row.size() > 5 && row.substr(row.size() - 5) == " end\r") << row;
    }
    // Four threads with 200 lines each make 800.
    EXPECT_EQ(workerLines, 800);
}
