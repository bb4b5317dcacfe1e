/*
 * Checks which log lines get through, at what level and to which destination, by writing through
 * the free functions and the two streams and comparing the result exactly. Most tests first make a
 * CapturedLog with a threshold and then read its lines in the order they were written. The last
 * test makes none and captures the process's own output instead. The threshold is set through a
 * free function, so it is shared state and each test that depends on it sets it first.
 */
#include "app/shared/AppLog.h"
#include "CapturedLog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

using solvane::applog::Level;
namespace applog = solvane::applog;

using Lines = CapturedLog::Lines;

TEST(AppLog, TheSettingNamesTheLevelAndWarningsIsTheDefault)
{
    // Null, empty and unknown words all fall back to warning; "Warning" and "INFO" show that case
    // is ignored.
    const std::pair<const char*, Level> cases[] {
        {nullptr, Level::warning}, {"", Level::warning}, {"verbose", Level::warning}, {"error", Level::error},
        {"Warning", Level::warning}, {"INFO", Level::info}, {"debug", Level::debug}};
    for (const auto& [value, level] : cases)
        EXPECT_EQ(applog::levelFromSetting(value), level) << (value ? value : "(unset)");
}

TEST(AppLog, OnlyLinesAtOrAboveTheThresholdAreKept)
{
    CapturedLog log(Level::warning);
    applog::error("broken");
    applog::warning("odd");
    applog::info("connected");
    applog::debug("Cap Value = 3");
    EXPECT_EQ(log.lines, (Lines {{Level::error, "broken"}, {Level::warning, "odd"}}));

    // Lowering the threshold affects later calls only: the same debug text dropped above is now
    // kept.
    applog::setThreshold(Level::debug);
    applog::debug("Cap Value = 3");
    EXPECT_EQ(log.lines.back(), std::make_pair(Level::debug, std::string("Cap Value = 3")));
}

TEST(AppLog, TheStreamWritesWholeLinesAtTheirTaggedLevel)
{
    CapturedLog log(Level::debug);
    std::ostream& out = applog::stream();
    out << "Cap Value = " << 7 << "\n";
    out << applog::warn << "\nUnable to close SDK.\n"; // a leading line end keeps the tag
    // A flush ends a line just as a line end does, and the tag ends with it: the untagged text
    // that follows comes out at debug, not error.
    out << applog::err << "Value Change Failed" << std::flush;
    out << "no end yet";
    out << applog::note << "then a tagged line\n"; // the open line is written first, at its own level
    EXPECT_EQ(log.lines, (Lines {{Level::debug, "Cap Value = 7"}, {Level::warning, "Unable to close SDK."},
                             {Level::error, "Value Change Failed"}, {Level::debug, "no end yet"},
                             {Level::info, "then a tagged line"}}));

    // On any other stream a level tag writes nothing.
    std::ostringstream other;
    other << applog::warn << "text" << applog::err;
    EXPECT_EQ(other.str(), "text");
}

TEST(AppLog, ThreadsNeverMixTheirLines)
{
    CapturedLog log(Level::debug);
    auto writer = [](char mark) {
        for (int i = 0; i < 200; ++i)
            applog::stream() << mark << mark << mark << "\n";
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    // Both threads must be joined before the lines are read; two writers of 200 lines each give
    // 400.
    a.join();
    b.join();
    ASSERT_EQ(log.lines.size(), 400u);
    for (const auto& [level, line] : log.lines)
        EXPECT_TRUE(line == "aaa" || line == "bbb") << line;
}

TEST(AppLog, TheStandardOutputChannelWritesAtEveryThreshold)
{
    CapturedLog log(Level::error);
    applog::print("File option saved");
    std::ostream& out = applog::output();
    out << applog::warn << "\nSDK is now closed.\n"; // tags mean nothing here; the empty line stays
    // Pieces gather until the flush, so these three insertions make the single line "3 / 9".
    out << 3 << " / " << 9 << std::flush;
    out << std::flush; // nothing put since: no line
    out << "Unable to copy file\n";
    EXPECT_EQ(log.lines, (Lines {{Level::output, "File option saved"}, {Level::output, ""},
                             {Level::output, "SDK is now closed."}, {Level::output, "3 / 9"},
                             {Level::output, "Unable to copy file"}}));
    EXPECT_TRUE(applog::enabled(Level::output));
}

TEST(AppLog, WithoutASinkTheChannelGoesToStandardOutputAndTheLevelsToStandardError)
{
    applog::setThreshold(Level::warning);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    applog::output() << "Unable to Connect with Device.\n";
    applog::warning("odd");
    applog::debug("hidden");
    // Both captures end before the checks, so a failure message is not swallowed.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "Unable to Connect with Device.\n");
    EXPECT_EQ(err, "Solvane [warning] odd\n");
}
