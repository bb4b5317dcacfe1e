#include "platform/launch/Launch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::launch::ExitStatus;

fs::path scratch(const char* name)
{
    const char* tmp = std::getenv("TMPDIR");
    return fs::path(tmp ? tmp : "/tmp") / (std::string(name) + "-" + std::to_string(::getpid()));
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Launch, ArgumentsReachTheChildVerbatimWithoutAShell)
{
    const fs::path out = scratch("args");
    std::error_code error;
    // Shell syntax must arrive as plain text: nothing expands or runs.
    const std::vector<std::string> args = {out.string(), "a b", "$HOME", "; touch x", "*", ""};
    auto status = platform::launch::run(LAUNCH_PROBE, args, error);
    ASSERT_TRUE(status) << error.message();
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0);
    EXPECT_EQ(readFile(out), "a b\n$HOME\n; touch x\n*\n\n");
    fs::remove(out);
}

TEST(Launch, ExitStatusAndEnvironmentAreInherited)
{
    const fs::path out = scratch("exit");
    ::setenv("LAUNCH_PROBE_EXIT", "7", 1);
    std::error_code error;
    auto status = platform::launch::run(LAUNCH_PROBE, {out.string()}, error);
    ::unsetenv("LAUNCH_PROBE_EXIT");
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 7);
    fs::remove(out);
}

TEST(Launch, RefusesWhatIsNotAnAbsoluteExecutable)
{
    struct Case {
        fs::path program;
        std::errc expected;
    };
    const fs::path plain = scratch("plain");
    std::ofstream(plain) << "#!/bin/sh\n";
    fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);
    const Case cases[] = {
        {"ArgumentProbe", std::errc::invalid_argument},
        {scratch("missing"), std::errc::no_such_file_or_directory},
        {plain, std::errc::permission_denied},
        {fs::path(LAUNCH_PROBE).parent_path(), std::errc::permission_denied},
    };
    for (const Case& c : cases) {
        std::error_code error;
        EXPECT_FALSE(platform::launch::spawn(c.program, {}, error)) << c.program;
        EXPECT_EQ(error, std::make_error_code(c.expected)) << c.program;
    }
    fs::remove(plain);
}

TEST(Launch, DetachedChildIsReapedAndTerminateReachesIt)
{
    std::error_code error;
    auto pid = platform::launch::spawn("/bin/sleep", {"30"}, error);
    ASSERT_TRUE(pid) << error.message();
    EXPECT_TRUE(platform::launch::terminate(*pid));
    auto status = platform::launch::waitForExit(*pid);
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->exited);
    EXPECT_EQ(status->signal, SIGTERM);
    // Reaped: it is no child of ours any more.
    EXPECT_FALSE(platform::launch::waitForExit(*pid));

    const fs::path out = scratch("detached");
    auto detached = platform::launch::spawnDetached(LAUNCH_PROBE, {out.string(), "x"}, error);
    ASSERT_TRUE(detached);
    for (int i = 0; i < 500 && ::kill(*detached, 0) == 0; ++i)
        ::usleep(10000);
    EXPECT_NE(::kill(*detached, 0), 0) << "the detached child was not reaped";
    EXPECT_EQ(readFile(out), "x\n");
    fs::remove(out);
}

} // namespace
