// statprobe as a process: its answers, the sender it starts, its result file.
#include "UsageLog.h"

#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using testsupport::runProgram;

fs::path probe()
{
    return testsupport::stagedHelper("statprobe");
}

void storeConsent(int value)
{
    int status = 0;
    glog_init(&status, 0);
    glog_set_key_value_int_one(&status, 0, 1, "", value);
    glog_close(&status, 0);
}

int storedConsent()
{
    int status = 0;
    glog_init(&status, 0);
    int value = -9;
    glog_get_key_value_int_one(&status, 0, 1, "", &value);
    glog_close(&status, 0);
    return value;
}

// Files the probe may leave behind: none after a run.
std::size_t resultFiles()
{
    std::size_t found = 0;
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* folder = std::getenv(variable);
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder ? folder : "/nonexistent", error)) {
            if (entry.path().filename().string().starts_with("HVGlogResults"))
                ++found;
        }
    }
    return found;
}

TEST(Statprobe, CheckAnswersTwoOnlyWhileNoChoiceIsStored)
{
    int status = 0;
    glog_init(&status, 0);
    glog_delete_key_value(&status, 0, 1, "");
    glog_close(&status, 0);
    auto result = runProgram(probe(), {"-check"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "2");
    EXPECT_EQ(resultFiles(), 0u);

    for (int stored : {0, 1}) {
        storeConsent(stored);
        result = runProgram(probe(), {"-check", "ignored"});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.output, "0") << stored;
    }
    EXPECT_EQ(resultFiles(), 0u);
}

TEST(Statprobe, InputStoresTheAnswerThroughTheSender)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string output;
        int storedAfter;
    };
    storeConsent(2);
    const Case cases[] = {
        {{"-input", "1", "extra"}, "0", 1},
        {{"-input", "0"}, "0", 0},
        {{"-input", "2"}, "", 0},
        {{"-input", "01"}, "", 0},
        {{"-input"}, "", 0},
        {{"-INPUT", "1"}, "", 0},
        {{"/input", "1"}, "", 0},
        {{"-CHECK"}, "", 0},
        {{}, "", 0},
    };
    for (const Case& c : cases) {
        const auto result = runProgram(probe(), c.arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.output, c.output) << (c.arguments.empty() ? "" : c.arguments[0]);
        EXPECT_EQ(storedConsent(), c.storedAfter);
    }
}

// A staged tree of its own holding the probe, with the real libraries beside it.
fs::path probeTree(const std::string& name)
{
    const fs::path tree = fs::path(std::getenv("TMPDIR")) / name;
    fs::create_directories(tree / "libexec/solvane");
    fs::create_directories(tree / "lib");
    fs::copy_file(probe(), tree / "libexec/solvane/statprobe", fs::copy_options::overwrite_existing);
    if (!fs::exists(tree / "lib/solvane"))
        fs::create_directory_symlink(fs::path(std::getenv("SOLVANE_STAGE_DIR")) / "lib/solvane", tree / "lib/solvane");
    return tree;
}

TEST(Statprobe, WithoutTheSenderNothingHappens)
{
    // A tree without the sender: the probe finds its helpers under it.
    const fs::path tree = probeTree("empty-stage");
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    const std::string saved = stage ? stage : "";
    ::setenv("SOLVANE_STAGE_DIR", tree.c_str(), 1);
    for (const char* argument : {"-check", "-input"}) {
        const auto result = runProgram(tree / "libexec/solvane/statprobe", {argument, "1"});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.output, "");
    }
    ::setenv("SOLVANE_STAGE_DIR", saved.c_str(), 1);
}

TEST(Statprobe, ASenderThatWritesNothingGivesZero)
{
    // A sender that ends at once without a result file.
    const fs::path tree = probeTree("silent-stage");
    fs::copy_file("/bin/true", tree / "libexec/solvane/ULGLS001", fs::copy_options::overwrite_existing);
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    const std::string saved = stage ? stage : "";
    ::setenv("SOLVANE_STAGE_DIR", tree.c_str(), 1);
    const auto result = runProgram(tree / "libexec/solvane/statprobe", {"-check"});
    ::setenv("SOLVANE_STAGE_DIR", saved.c_str(), 1);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "0");
    EXPECT_EQ(resultFiles(), 0u);
}

TEST(Statprobe, ASenderThatCannotBeStartedEndsNormally)
{
    // A file at the sender's place that is no program.
    const fs::path tree = probeTree("broken-stage");
    std::ofstream(tree / "libexec/solvane/ULGLS001") << "not a program";
    fs::permissions(tree / "libexec/solvane/ULGLS001", fs::perms::owner_read | fs::perms::owner_write);
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    const std::string saved = stage ? stage : "";
    ::setenv("SOLVANE_STAGE_DIR", tree.c_str(), 1);
    for (const auto& arguments : {std::vector<std::string> {"-check"}, std::vector<std::string> {"-input", "1"}}) {
        const auto result = runProgram(tree / "libexec/solvane/statprobe", arguments);
        EXPECT_EQ(result.exitCode, 0) << arguments[0];
        EXPECT_EQ(result.output, "0") << arguments[0];
    }
    ::setenv("SOLVANE_STAGE_DIR", saved.c_str(), 1);
    EXPECT_EQ(resultFiles(), 0u);
}

// A stand-in sender that writes fixed bytes into the result file it is given.
fs::path makeFakeSender(const std::string& name, const std::string& content)
{
    const fs::path tree = probeTree(name);
    const fs::path data = tree / "content";
    std::ofstream(data, std::ios::binary) << content;
    const fs::path sender = tree / "libexec/solvane/ULGLS001";
    std::ofstream(sender) << "#!/bin/sh\n[ \"$1\" = /S ] && [ \"$2\" = /O ] && cat '" << data.string() << "' > \"$3\"\n";
    fs::permissions(sender, fs::perms::owner_all);
    return tree;
}

TEST(Statprobe, OnlyAFirstLineOfExactlyTwoAnswersTwo)
{
    struct Case {
        std::string content;
        std::string output;
    };
    const Case cases[] = {
        {"2", "2"},
        {"2\nmore\nlines", "2"},
        {"1", "0"},
        {"0", "0"},
        {" 2", "0"},
        {"2 ", "0"},
        {"2\r\n", "0"},
        {"", "0"},
        {"\n2", "0"},
        {"2\n\xff", "0"}, // not UTF-8
    };
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    const std::string saved = stage ? stage : "";
    int n = 0;
    for (const Case& c : cases) {
        const fs::path tree = makeFakeSender("fake-stage-" + std::to_string(n++), c.content);
        ::setenv("SOLVANE_STAGE_DIR", tree.c_str(), 1);
        const auto result = runProgram(tree / "libexec/solvane/statprobe", {"-check"});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.output, c.output) << c.content;
    }
    ::setenv("SOLVANE_STAGE_DIR", saved.c_str(), 1);
    EXPECT_EQ(resultFiles(), 0u);
}

} // namespace
