/*
 * Pins down how version texts are expanded, split and compacted, odd input included, through
 * tables of input and expected result.
 */
#include "RecVersion.h"

#include <gtest/gtest.h>

using namespace PRQRecVersion;

// Each of the first three bytes is printed as its value minus '0': '.' gives 46 - 48 = -2, 'a'
// gives 97 - 48 = 49. Other lengths, such as 2 or 5 bytes, come back unchanged.
TEST(RecVersion, NormalizeRewritesEveryTextOfThreeOrFourBytes)
{
    const struct {
        const char* stored;
        const char* read;
    } cases[] = {
        {"230", "2.3.0"},
        {"2301", "2.3.0"},  // the fourth byte of the C field is padding
        {"123 ", "1.2.3"},
        {"2.3.0", "2.3.0"},
        {"12.3.4", "12.3.4"},
        {"", ""},
        // Any text of three or four bytes takes the same arithmetic.
        {"1.2", "1.-2.2"},
        {"10.1", "1.0.-2"},
        {"1.2.", "1.-2.2"},
        {"12a", "1.2.49"},
        {"\xff" "00", "-49.0.0"}, // bytes count as signed
        {"23", "23"},
        {"23012", "23012"},
    };
    for (const auto& c : cases) {
        std::string version = c.stored;
        NormalizeVersion(version);
        EXPECT_EQ(version, c.read) << '"' << c.stored << '"';
    }
}

TEST(RecVersion, SplitCutsAtTheFirstTwoDots)
{
    const struct {
        const char* version;
        const char* parts[3];
    } cases[] = {
        {"2.3.0", {"2", "3", "0"}},
        {"1.2.3.4", {"1", "2", "3.4"}},
        {"2.3", {"2", "", ""}},
        {"230", {"", "", ""}},
        {".5.", {"", "5", ""}},
        {"", {"", "", ""}},
    };
    for (const auto& c : cases) {
        // Start non-empty, to show that parts not found are cleared. "2.3" has only one dot, so
        // its 3 is dropped.
        std::string p1 = "x", p2 = "x", p3 = "x";
        SplitVersion(c.version, p1, p2, p3);
        EXPECT_EQ(p1, c.parts[0]) << c.version;
        EXPECT_EQ(p2, c.parts[1]) << c.version;
        EXPECT_EQ(p3, c.parts[2]) << c.version;
    }
}

TEST(RecVersion, CompactGivesThreeCharactersAndABlank)
{
    const struct {
        const char* version;
        const char* compact;
    } cases[] = {
        {"1.2.3", "123 "},
        {"10.2.3", ":23 "},
        {"1.2", "100 "},
        {"5", "000 "},
        {"1.x.3", "103 "},
        {" 4.+5.6abc", "456 "},
    };
    // Each part becomes the single character '0' plus its number, so 10 gives ':'. "1.2" compacts
    // to "100 " because, as in the split, a text with one dot yields only its first part.
    for (const auto& c : cases)
        EXPECT_EQ(CompactVersion(c.version), c.compact) << c.version;
    // Huge parts stay defined arithmetic: still three characters and a blank.
    EXPECT_EQ(CompactVersion("99999999999999999999.1.1").size(), 4u);
}
