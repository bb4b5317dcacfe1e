#include "platform/bundle/Bundle.h"
#include "platform/bundle/DynamicLibrary.h"

#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>

#include <array>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::envOr;
using test::ScopedEnv;
using test::testTmp;

fs::path stageDir()
{
    const fs::path stage = envOr("SOLVANE_STAGE_DIR");
    EXPECT_TRUE(stage.is_absolute()) << stage;
    return stage;
}

TEST(Bundle, FoldersOfTheTreeFollowTheStageOverride)
{
    const fs::path stage = stageDir();
    EXPECT_EQ(bundle::stageRoot(), stage);
    EXPECT_EQ(bundle::resourcesFolder(), stage / "share/solvane");
    EXPECT_EQ(bundle::frameworksFolder(), stage / "lib/solvane");
    EXPECT_EQ(bundle::moduleBundlePath(), stage / "lib/solvane/Tavmod.so");
    EXPECT_EQ(bundle::helperProgramPath("ULGLS001"), stage / "libexec/solvane/ULGLS001");

    ScopedEnv other("SOLVANE_STAGE_DIR", "/opt/solvane-test/");
    EXPECT_EQ(bundle::resourcesFolder(), fs::path("/opt/solvane-test/share/solvane"));
}

TEST(Bundle, HelperProgramNamesMustBePlainFileNames)
{
    for (const char* bad : {"", ".", "..", "../bin/sh", "sub/ULGLS001", "/bin/sh"})
        EXPECT_FALSE(bundle::helperProgramPath(bad).has_value()) << bad;
}

TEST(Bundle, ExecutablePathIsThisProgram)
{
    const auto exe = bundle::executablePath();
    ASSERT_TRUE(exe.has_value());
    EXPECT_EQ(exe->filename(), "test_platform_bundle");
}

TEST(Bundle, WithoutAnOverrideTheTreeIsFoundFromThisLibrary)
{
    const fs::path stage = fs::canonical(stageDir());
    // This test program lives outside the tree; the core library does not.
    for (std::optional<std::string> value : {std::optional<std::string>(), std::optional<std::string>("relative/stage")}) {
        ScopedEnv unset("SOLVANE_STAGE_DIR", value);
        const auto root = bundle::stageRoot();
        ASSERT_TRUE(root.has_value());
        EXPECT_EQ(fs::canonical(*root), stage);
    }
}

std::string runProbe(const fs::path& program)
{
    std::string command = "env -u SOLVANE_STAGE_DIR '" + program.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return "<popen failed>";
    std::array<char, 4096> buffer {};
    std::string out;
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        out += buffer.data();
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

TEST(Bundle, ProgramsInBinOrLibexecFindTheRootAboveThem)
{
    const fs::path tree = testTmp() / "tree";
    struct Case {
        const char* folder;
        fs::path expected;
    };
    const Case cases[] = {
        {"bin", tree},
        {"libexec/solvane", tree},
        {"lib/solvane", tree},
        // Not a folder of the tree: the core library's own place decides.
        {"elsewhere/tools", fs::canonical(stageDir())},
    };
    for (const Case& c : cases) {
        const fs::path folder = tree / c.folder;
        fs::create_directories(folder);
        const fs::path copy = folder / "probe";
        fs::copy_file(STAGE_ROOT_PROBE, copy, fs::copy_options::overwrite_existing);
        EXPECT_EQ(fs::path(runProbe(copy)), c.expected) << c.folder;
    }
}

TEST(Bundle, AProgramsBundleIsItsTreeWithAnInformationDictionary)
{
    const fs::path tree = testTmp() / "other-product";
    fs::create_directories(tree / "bin");
    fs::create_directories(tree / "libexec/solvane");
    // Without the dictionary the tree is no bundle.
    EXPECT_FALSE(bundle::bundleOfProgram(tree / "bin/Other"));
    fs::create_directories(tree / "Info.plist/not-a-file");
    EXPECT_FALSE(bundle::bundleOfProgram(tree / "bin/Other"));
    fs::remove_all(tree / "Info.plist");
    FILE* info = ::fopen((tree / "Info.plist").c_str(), "w");
    ASSERT_NE(info, nullptr);
    ::fclose(info);
    EXPECT_EQ(bundle::bundleOfProgram(tree / "bin/Other"), tree);
    EXPECT_EQ(bundle::bundleOfProgram(tree / "libexec/solvane/helper"), tree);
    EXPECT_FALSE(bundle::bundleOfProgram(tree / "Other"));
    EXPECT_FALSE(bundle::bundleOfProgram(tree / "share/bin-not/Other"));
}

TEST(DynamicLibrary, OpensByPathAndFindsSymbols)
{
    DynamicLibrary library = DynamicLibrary::open(TEST_MODULE_PATH);
    ASSERT_TRUE(library.isLoaded()) << library.error();
    auto* answer = library.function<int()>("solvaneTestModuleAnswer");
    ASSERT_NE(answer, nullptr) << library.error();
    EXPECT_EQ(answer(), 42);

    EXPECT_EQ(library.symbol("ConnectDevice"), nullptr);
    EXPECT_NE(library.error().find("ConnectDevice"), std::string::npos) << library.error();

    DynamicLibrary moved = std::move(library);
    EXPECT_FALSE(library.isLoaded());
    ASSERT_TRUE(moved.isLoaded());
    EXPECT_NE(moved.symbol("solvaneTestModuleAnswer"), nullptr);
}

TEST(DynamicLibrary, FailuresAreReportedWithText)
{
    DynamicLibrary missing = DynamicLibrary::open(testTmp() / "absent.so");
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_FALSE(missing.error().empty());
    EXPECT_EQ(missing.symbol("anything"), nullptr);

    DynamicLibrary relative = DynamicLibrary::open("libm.so.6");
    EXPECT_FALSE(relative.isLoaded());
    EXPECT_NE(relative.error().find("absolute"), std::string::npos);

    const fs::path notLibrary = testTmp() / "text.so";
    FILE* f = std::fopen(notLibrary.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("not a library", f);
    std::fclose(f);
    DynamicLibrary bad = DynamicLibrary::open(notLibrary);
    EXPECT_FALSE(bad.isLoaded());
    EXPECT_FALSE(bad.error().empty());
}

} // namespace
} // namespace platform
