/*
 * Checks the readers of operating system, processor, memory and volume data. Tests with fixtures
 * replace one path in a Sources value and go through the file reader; the edge cases hand text
 * straight to the parsers. Calls without sources read the running machine, so those checks only
 * ask for plausible values. Across all of these, an empty optional means that no usable answer was
 * found.
 */
#include "platform/sysinfo/SystemInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace sysinfo = platform::sysinfo;

namespace {

std::filesystem::path fixture(const char* name)
{
    return std::filesystem::path(SYSINFO_FIXTURES) / name;
}

// The name is used as it stands in the system's temporary folder, and a file already there is
// overwritten.
std::filesystem::path tempFile(const char* name, const std::string& text)
{
    const auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

} // namespace

TEST(SystemInfo, ReadsOsReleaseFromFixture)
{
    sysinfo::Sources sources;
    // Only this path is replaced; the other sources keep their defaults.
    sources.osRelease = fixture("os-release");
    const auto release = sysinfo::osRelease(sources);
    ASSERT_TRUE(release);
    EXPECT_EQ(release->name, "Debian GNU/Linux");
    EXPECT_EQ(release->version, "12 (bookworm)");
    EXPECT_EQ(release->versionId, "12");
    EXPECT_EQ(release->prettyName, "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(release->id, "debian");
    // The short VERSION_ID "12" is used here, not the VERSION text "12 (bookworm)".
    EXPECT_EQ(release->nameAndVersion(), "Debian GNU/Linux 12");
}

TEST(SystemInfo, OsReleaseFallsBackToSecondFile)
{
    sysinfo::Sources sources;
    sources.osRelease = "/nonexistent/os-release";
    sources.osReleaseFallback = fixture("os-release");
    const auto release = sysinfo::osRelease(sources);
    ASSERT_TRUE(release);
    EXPECT_EQ(release->versionId, "12");

    sources.osReleaseFallback = "/nonexistent/too";
    EXPECT_FALSE(sysinfo::osRelease(sources));
}

TEST(SystemInfo, OsReleaseValueForms)
{
    struct Case {
        const char* text;
        const char* name;
        const char* version;
    };
    // The third column shows how the version is chosen: VERSION_ID if given, else VERSION as in "7
    // (x)", else the name alone. In the last two cases NAME is not accepted, yet VERSION_ID still
    // makes a release, and without a name the combined text stays empty.
    const Case cases[] = {
        {"NAME=Bare\nVERSION_ID=1.2\n", "Bare", "Bare 1.2"},
        {"NAME='Single quoted'\n", "Single quoted", "Single quoted"},
        {"NAME=\"Esc \\\"aped\\\" \\\\x\"\nVERSION=\"7 (x)\"", "Esc \"aped\" \\x", "Esc \"aped\" \\x 7 (x)"},
        {"  NAME = \"Spaced\"  \r\nVERSION_ID=3\r\n", "", ""},  // key with blanks is not NAME
        {"NAME=\"unclosed\nVERSION_ID=5\n", "", ""},         // unclosed quote is skipped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto release = sysinfo::parseOsRelease(c.text);
        ASSERT_TRUE(release);
        EXPECT_EQ(release->name, c.name);
        EXPECT_EQ(release->nameAndVersion(), c.version);
    }
    EXPECT_FALSE(sysinfo::parseOsRelease(""));
    // An ID and a VERSION alone do not make a release.
    EXPECT_FALSE(sysinfo::parseOsRelease("# nothing\nID=x\nVERSION=1\ngarbage\n"));
    // The length of 6 keeps the zero character as the value of NAME; a plain literal would end at
    // the equals sign.
    EXPECT_FALSE(sysinfo::parseOsRelease(std::string("NAME=\0", 6)));
}

TEST(SystemInfo, ReadsProcessorFromFixture)
{
    sysinfo::Sources sources;
    sources.cpuInfo = fixture("cpuinfo");
    const auto cpu = sysinfo::processor(sources);
    ASSERT_TRUE(cpu);
    EXPECT_EQ(cpu->model, "Test CPU @ 3.00GHz");
    EXPECT_EQ(cpu->logicalProcessors, 4u);
    EXPECT_EQ(cpu->physicalCores, 2u);
}

TEST(SystemInfo, CpuInfoWithoutTopologyOrProcessors)
{
    // Some architectures list neither a model name nor core ids.
    const auto bare = sysinfo::parseCpuInfo("processor : 0\nBogoMIPS : 50\n\nprocessor : 1\n");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->logicalProcessors, 2u);
    // Zero cores means the text gave no core ids; it does not stop the logical processors from
    // being counted.
    EXPECT_EQ(bare->physicalCores, 0u);
    EXPECT_TRUE(bare->model.empty());

    EXPECT_FALSE(sysinfo::parseCpuInfo(""));
    // A model name without any processor entry gives no result.
    EXPECT_FALSE(sysinfo::parseCpuInfo("model name : x\nno colon here\n"));
}

TEST(SystemInfo, ReadsMemoryFromFixture)
{
    sysinfo::Sources sources;
    sources.memInfo = fixture("meminfo");
    const auto memory = sysinfo::memory(sources);
    ASSERT_TRUE(memory);
    // The kB in meminfo stands for 1024 bytes, hence the factor.
    EXPECT_EQ(memory->totalBytes, 16318724ull * 1024);
    EXPECT_EQ(memory->availableBytes, 8000000ull * 1024);
}

TEST(SystemInfo, MemInfoEdgeCases)
{
    const auto noAvailable = sysinfo::parseMemInfo("MemTotal: 100 kB\nMemFree: 40 kB\n");
    ASSERT_TRUE(noAvailable);
    // Without MemAvailable the free memory stands in for it: 40 kB gives 40960 bytes.
    EXPECT_EQ(noAvailable->availableBytes, 40u * 1024);

    EXPECT_FALSE(sysinfo::parseMemInfo(""));
    EXPECT_FALSE(sysinfo::parseMemInfo("MemTotal: 0 kB\n"));
    EXPECT_FALSE(sysinfo::parseMemInfo("MemTotal: lots kB\n"));
    // A value that would overflow in bytes is rejected, not wrapped.
    EXPECT_FALSE(sysinfo::parseMemInfo("MemTotal: 18446744073709551615 kB\n"));
    // This number does not fit 64 bits at all, while the one before it is the largest that does
    // and overflows only when multiplied by 1024.
    EXPECT_FALSE(sysinfo::parseMemInfo("MemTotal: 99999999999999999999999 kB\n"));
}

TEST(SystemInfo, LiveSourcesAnswer)
{
    // The machine running the tests has these; a broken reader would not.
    const auto cpu = sysinfo::processor();
    ASSERT_TRUE(cpu);
    EXPECT_GE(cpu->logicalProcessors, 1u);
    const auto memory = sysinfo::memory();
    ASSERT_TRUE(memory);
    EXPECT_GT(memory->totalBytes, 0u);
    const auto kernel = sysinfo::kernel();
    ASSERT_TRUE(kernel);
    EXPECT_EQ(kernel->name, "Linux");
    EXPECT_FALSE(kernel->release.empty());
}

TEST(SystemInfo, VolumeSpaceOfFolder)
{
    const auto space = sysinfo::volumeSpace(std::filesystem::temp_directory_path());
    ASSERT_TRUE(space);
    EXPECT_GT(space->totalBytes, 0u);
    // A file system may reserve free blocks for the superuser, so what is available can be less
    // than what is free.
    EXPECT_LE(space->availableBytes, space->freeBytes);
    EXPECT_LE(space->freeBytes, space->totalBytes);

    int error = 0;
    EXPECT_FALSE(sysinfo::volumeSpace("/nonexistent/folder", &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(sysinfo::volumeSpace("", &error));
}

TEST(SystemInfo, SourceFileBounds)
{
    EXPECT_FALSE(sysinfo::readSourceFile("/nonexistent"));
    EXPECT_FALSE(sysinfo::readSourceFile(std::filesystem::temp_directory_path()));  // a folder
    // One byte over the limit is refused, while the file of exactly the limit below is read whole:
    // the bound is inclusive.
    const auto big = tempFile("big", std::string(sysinfo::kMaxSourceFileSize + 1, 'x'));
    EXPECT_FALSE(sysinfo::readSourceFile(big));
    const auto exact = tempFile("exact", std::string(sysinfo::kMaxSourceFileSize, 'x'));
    const auto text = sysinfo::readSourceFile(exact);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), sysinfo::kMaxSourceFileSize);
}
