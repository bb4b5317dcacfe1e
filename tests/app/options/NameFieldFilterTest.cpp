#include "app/options/NameFieldFilter.h"

#include <gtest/gtest.h>

using namespace solvane::options;

TEST(NameFieldFilter, RemovesWhatAFileNameCannotHold)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"Studio A", "Studio A"},
        {"../../etc", "etc"},
        {"a/b\\c", "abc"},
        {"x*y?z<>|:\"", "xyz"},
        {"\u201Cq\u201D", "q"},
        {"tab\there\nline\x7f", "tabhereline"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"bad\xff\xc3(", "bad("},
        {"\xc0\xaf", ""}, // an overlong "/"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filterNamePart(c.in), c.out) << c.in;
        EXPECT_EQ(withoutForbidden(c.in), c.out) << c.in;
    }
    // Only typing is held to the limit.
    EXPECT_EQ(withoutForbidden(std::string(150, 'a') + "/"), std::string(150, 'a'));
}

TEST(NameFieldFilter, CutsAtOneHundredTenCharacters)
{
    EXPECT_EQ(filterNamePart(std::string(200, 'a')).size(), 110u);
    std::string accents;
    for (int i = 0; i < 120; ++i)
        accents += "\xc3\xa9";
    EXPECT_EQ(filterNamePart(accents).size(), 220u);
    // Characters as the user sees them: a decomposed accent and a joined
    // emoji are one each, never cut in the middle.
    const std::string a109(109, 'a');
    EXPECT_EQ(filterNamePart(a109 + "e\xcc\x81" + "b"), a109 + "e\xcc\x81");
    const std::string family = "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7";
    EXPECT_EQ(filterNamePart(a109 + family + "c"), a109 + family);
    EXPECT_EQ(filterNamePart(std::string(110, 'a') + "\xcc\x81x"), std::string(110, 'a') + "\xcc\x81");
}

// The limit's count visits the text once: a paste of 50,000 combining marks
// (one character as the user sees it) costs in line with its length.
TEST(NameFieldFilter, CountingTheLimitIsLinearInTheText)
{
    std::string marks = "e";
    for (int i = 0; i < 50000; ++i)
        marks += "\xcc\x81";
    std::size_t visited = 0;
    EXPECT_EQ(filterNamePart(marks, &visited), marks);
    EXPECT_LE(visited, 2 * marks.size());
    // What goes past the limit is cut as before: the 110th character keeps its marks.
    const std::string a109(109, 'a');
    visited = 0;
    EXPECT_EQ(filterNamePart(a109 + marks + "bc", &visited), a109 + marks);
    EXPECT_LE(visited, 2 * (a109.size() + marks.size() + 2));
}

TEST(NameFieldFilter, EmptyNameGetsImgOnlyWithTheRuleThatAddsNothing)
{
    std::string prefix;
    applyEmptyNameRule(false, prefix, "");
    EXPECT_EQ(prefix, "");
    applyEmptyNameRule(true, prefix, "s");
    EXPECT_EQ(prefix, "");
    applyEmptyNameRule(true, prefix, "");
    EXPECT_EQ(prefix, "Img");
}

TEST(NameFieldFilter, StartNumberKeepsDigitsAndRaisesTheCount)
{
    const struct {
        std::string in;
        int digits;
        std::string out;
        int outDigits;
    } cases[] = {
        {"12a3", 4, "123", 4},
        {"12a", 2, "12", 2},
        {"1a2b3", 2, "123", 3},
        {"a1b", 3, "1", 3}, // one digit never raises the count
        {"x", 3, "", 3},
        {"123456", 4, "123456", 6},
        {"1234", 3, "1234", 4},
        {"12", 0, "12", 2},
        // More than eight digits: the first ones up to the count, which stays.
        {"123456789", 8, "12345678", 8},
        {"123456789012", 3, "123", 3},
        {"1234567890", 4, "1234", 4},
        // A count from the file above eight cuts to that count, not to eight.
        {"123456789012", 10, "1234567890", 10},
        {"123456789", 12, "123456789", 12},
        {"123456789", -1, "", -1},
    };
    for (const auto& c : cases) {
        const StartNumber n = filterStartNumber(c.in, c.digits);
        EXPECT_EQ(n.text, c.out) << c.in;
        EXPECT_EQ(n.digits, c.outDigits) << c.in;
    }
}

TEST(NameFieldFilter, FewerDigitsKeepTheLastOnes)
{
    EXPECT_EQ(shortenStartNumber("12345", 3), "345");
    EXPECT_EQ(shortenStartNumber("12", 3), "12");
    EXPECT_EQ(shortenStartNumber("", 2), "");
}
