#include "platform/defaults/Defaults.h"

#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::envOr;
using test::testTmp;

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A fresh store in the test's own config folder.
fs::path storeFile(const std::string& program)
{
    return fs::path(envOr("XDG_CONFIG_HOME")) / "Halvo" / program / "defaults.json";
}

TEST(Defaults, ProgramStoresLiveInTheConfigFolder)
{
    Defaults& store = Defaults::forProgram("Solvane");
    EXPECT_EQ(store.file(), storeFile("Solvane"));
    EXPECT_EQ(&store, &Defaults::forProgram("Solvane"));
    EXPECT_EQ(Defaults::standard().file(), storeFile("test_platform_defaults"));
}

TEST(Defaults, ValuesRoundTripThroughTheFile)
{
    const fs::path file = storeFile("RoundTrip");
    const std::array<std::uint8_t, 16> guid {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 254, 255};
    {
        Defaults store(file);
        EXPECT_TRUE(store.setBool("flag", true));
        EXPECT_TRUE(store.setInt("count", -7));
        EXPECT_TRUE(store.setInt("big", std::numeric_limits<std::int64_t>::max()));
        EXPECT_TRUE(store.setDouble("ratio", 1.5));
        EXPECT_TRUE(store.setString("name", "Halvo V 90"));
        EXPECT_TRUE(store.setData("guid", guid));
        const std::array<std::string, 2> languages {"zh-Hans", ""};
        EXPECT_TRUE(store.setStringArray("languages", languages));
        EXPECT_TRUE(store.setStringArray("none", std::span<const std::string>()));
        EXPECT_TRUE(store.setString("gone", "soon"));
        EXPECT_TRUE(store.remove("gone"));
        EXPECT_TRUE(store.remove("never-there"));
    }
    Defaults reread(file);
    EXPECT_TRUE(reread.boolValue("flag", false));
    EXPECT_EQ(reread.intValue("count", 0), -7);
    EXPECT_EQ(reread.intValue("big", 0), std::numeric_limits<std::int64_t>::max());
    EXPECT_DOUBLE_EQ(reread.doubleValue("ratio", 0), 1.5);
    EXPECT_DOUBLE_EQ(reread.doubleValue("count", 0), -7.0);
    EXPECT_EQ(reread.stringValue("name"), "Halvo V 90");
    ASSERT_TRUE(reread.dataValue("guid").has_value());
    EXPECT_EQ(*reread.dataValue("guid"), std::vector<std::uint8_t>(guid.begin(), guid.end()));
    EXPECT_EQ(reread.stringArrayValue("languages"), (std::vector<std::string> {"zh-Hans", ""}));
    EXPECT_EQ(reread.stringArrayValue("none"), std::vector<std::string>());
    EXPECT_FALSE(reread.contains("gone"));

    // A value of another type gives the fallback.
    EXPECT_EQ(reread.intValue("name", 3), 3);
    EXPECT_EQ(reread.stringValue("flag", "fallback"), "fallback");
    EXPECT_FALSE(reread.boolValue("count", false));
    EXPECT_FALSE(reread.dataValue("name").has_value());
    EXPECT_FALSE(reread.stringArrayValue("name").has_value());
    EXPECT_FALSE(reread.stringArrayValue("guid").has_value()); // numbers, not texts

    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Nothing but the store is left in its folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(Defaults, MissingFileReadsAsEmptyAndIsNotCreatedByReads)
{
    const fs::path file = storeFile("Missing");
    Defaults store(file);
    EXPECT_FALSE(store.contains("guid"));
    EXPECT_EQ(store.intValue("x", 5), 5);
    EXPECT_FALSE(fs::exists(file.parent_path()));
}

TEST(Defaults, CorruptFilesAreKeptAsideAndTheStoreStartsEmpty)
{
    const fs::path file = storeFile("Corrupt");
    for (const std::string& bad : std::vector<std::string> {"{\"guid\": [1, 2", "[1, 2, 3]", std::string("\xff\xfe garbage", 10)}) {
        writeFile(file, bad);
        Defaults store(file);
        EXPECT_EQ(store.intValue("guid", -1), -1) << bad;
        EXPECT_TRUE(store.setInt("after", 1));
        EXPECT_EQ(Defaults(file).intValue("after", 0), 1);
    }
    // Nesting far beyond what the store writes is refused, not walked.
    writeFile(file, "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
    {
        Defaults store(file);
        EXPECT_FALSE(store.contains("a"));
        EXPECT_TRUE(store.setInt("after", 2));
    }
    // Each bad file is kept, none overwritten.
    EXPECT_EQ(readFile(fs::path(file.string() + ".corrupt")), "{\"guid\": [1, 2");
    EXPECT_EQ(readFile(fs::path(file.string() + ".corrupt-1")), "[1, 2, 3]");
    EXPECT_EQ(readFile(fs::path(file.string() + ".corrupt-2")), std::string("\xff\xfe garbage", 10));
    EXPECT_TRUE(fs::exists(file.string() + ".corrupt-3"));
}

TEST(Defaults, BadValuesInTheFileGiveFallbacks)
{
    const fs::path file = storeFile("BadValues");
    writeFile(file, R"({"huge": 18446744073709551615, "bytes": [1, 256], "neg": [-1], "text": "ok", "mixed": ["en", 1]})");
    Defaults store(file);
    EXPECT_EQ(store.intValue("huge", 9), 9);
    EXPECT_FALSE(store.dataValue("bytes").has_value());
    EXPECT_FALSE(store.dataValue("neg").has_value());
    EXPECT_FALSE(store.stringArrayValue("mixed").has_value());
    EXPECT_EQ(store.stringValue("text"), "ok");
    // A string that is not valid UTF-8 is still stored, not thrown over.
    EXPECT_TRUE(store.setString("raw", std::string("\xc3\x28", 2)));
    EXPECT_TRUE(Defaults(file).contains("raw"));
}

TEST(Defaults, ChangesByAnotherWriterArePickedUp)
{
    const fs::path file = storeFile("Shared");
    Defaults first(file);
    Defaults second(file);
    EXPECT_EQ(second.intValue("n", 0), 0);
    ASSERT_TRUE(first.setInt("n", 1));
    EXPECT_EQ(second.intValue("n", 0), 1);
    ASSERT_TRUE(second.setInt("m", 2));
    EXPECT_EQ(first.intValue("n", 0), 1);
    EXPECT_EQ(first.intValue("m", 0), 2);
}

TEST(Defaults, ConcurrentWritersLoseNothing)
{
    const fs::path file = storeFile("Concurrent");
    Defaults store(file);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&store, t] {
            for (int i = 0; i < 25; ++i)
                store.setInt("k" + std::to_string(t) + "-" + std::to_string(i), i);
        });
    }
    for (auto& w : writers)
        w.join();
    Defaults reread(file);
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(reread.intValue("k" + std::to_string(t) + "-" + std::to_string(i), -1), i);
}

TEST(Defaults, UnwritableStoreKeepsValuesForThisRunAndSaysSo)
{
    const fs::path blocker = testTmp() / "blocker";
    writeFile(blocker, "a file where a folder should be");
    Defaults store(blocker / "defaults.json");
    EXPECT_FALSE(store.setString("guid", "x"));
    EXPECT_EQ(store.stringValue("guid"), "x");

    Defaults& unnamed = Defaults::forProgram("../escape");
    EXPECT_TRUE(unnamed.file().empty());
    EXPECT_FALSE(unnamed.setInt("x", 1));
    EXPECT_FALSE(fs::exists(fs::path(envOr("XDG_CONFIG_HOME")) / "escape"));
}

} // namespace
} // namespace platform
