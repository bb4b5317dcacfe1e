/*
 * Checks the running-application list against real child programs and against files written to a
 * scratch folder. FakeRunningApplication objects supply programs with known paths; the tests look
 * them up by pid through find and compare executable and bundle. The last test needs no program:
 * it writes Info.plist by hand and reads single texts from it.
 */
#include "platform/launch/RunningApplications.h"

#include "FakeRunningApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::launch::RunningApplication;
using platform::test::FakeRunningApplication;

// The pid in the name keeps test runs going on at the same time apart: "bundled" in process 4321
// becomes /tmp/bundled-4321 when the variable is unset.
fs::path scratch(const char* name)
{
    const char* tmp = std::getenv("SOLVANE_TEST_TMP");
    return fs::path(tmp ? tmp : "/tmp") / (std::string(name) + "-" + std::to_string(::getpid()));
}

// Takes a fresh list on every call and returns a copy, so the result outlives the list.
std::optional<RunningApplication> find(pid_t pid)
{
    for (const auto& app : platform::launch::runningApplications())
        if (app.pid == pid)
            return app;
    return std::nullopt;
}

TEST(RunningApplications, ListsRunningProgramsWithTheirBundles)
{
    const FakeRunningApplication bundled(scratch("bundled"), "Transfer",
        std::map<std::string, std::string> {{"CFBundleIdentifier", "com.example.transfer"}});
    const FakeRunningApplication loose(scratch("loose"), "Loose", std::nullopt);

    const auto list = platform::launch::runningApplications();
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
        [](const RunningApplication& a, const RunningApplication& b) { return a.pid < b.pid; }));
    const auto self = find(::getpid());
    ASSERT_TRUE(self);
    EXPECT_EQ(self->executable, fs::read_symlink("/proc/self/exe"));

    const auto app = find(bundled.pid());
    ASSERT_TRUE(app);
    EXPECT_EQ(app->executable, bundled.executable());
    EXPECT_EQ(app->bundle, bundled.bundle());
    const auto other = find(loose.pid());
    ASSERT_TRUE(other);
    EXPECT_EQ(other->executable, loose.executable());
    EXPECT_TRUE(other->bundle.empty()); // no information dictionary, no bundle
}

TEST(RunningApplications, ProgramReplacedWhileRunningKeepsItsPath)
{
    const FakeRunningApplication app(scratch("replaced"), "Old",
        std::map<std::string, std::string> {{"CFBundleIdentifier", "com.example.old"}});
    // Linux adds " (deleted)" to the /proc exe link of a removed program; the path expected below
    // is the plain one.
    fs::remove(app.executable());
    const auto running = find(app.pid());
    ASSERT_TRUE(running);
    EXPECT_EQ(running->executable, app.executable());
    EXPECT_EQ(running->bundle, app.bundle());
}

TEST(RunningApplications, InformationDictionaryTexts)
{
    const fs::path bundle = scratch("info");
    fs::create_directories(bundle);
    platform::plist::Dictionary entries;
    entries.set("CFBundleSignature", platform::plist::Value("HvTR"));
    entries.set("CFBundleVersion", platform::plist::Value(std::int64_t(3)));
    ASSERT_TRUE(platform::plist::writeXmlFile((bundle / "Info.plist").string(), platform::plist::Value(entries), 0644)
                    .written);
    EXPECT_EQ(platform::launch::bundleInfoString(bundle, "CFBundleSignature"), "HvTR");
    EXPECT_FALSE(platform::launch::bundleInfoString(bundle, "CFBundleVersion")); // not a text
    EXPECT_FALSE(platform::launch::bundleInfoString(bundle, "CFBundleIdentifier"));
    EXPECT_FALSE(platform::launch::bundleInfoString(fs::path(), "CFBundleSignature"));
    // Opening the stream truncates the file, so the signature found above is gone and the lookup
    // must cope with a file that does not parse.
    std::ofstream(bundle / "Info.plist") << "not a property list";
    EXPECT_FALSE(platform::launch::bundleInfoString(bundle, "CFBundleSignature"));
}

} // namespace
