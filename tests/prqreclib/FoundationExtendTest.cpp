// The property-list and string helpers of the record library that no record
// operation calls.
#include "RLFoundationExtend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::plist::Dictionary;
using platform::plist::Value;

TEST(FoundationExtend, ACopiedListIsDeepAndNoListGivesNone)
{
    Dictionary inner;
    inner.set("version", Value("1.2.3"));
    Dictionary root;
    root.set("Group", Value(inner));
    const Value list(root);

    std::string error = "untouched";
    auto copy = RLFoundationExtend::propertyListFromPropertyList(&list, 0, &error);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(error, "untouched") << "no error text is ever set";
    copy->dictionary().find("Group")->dictionary().set("version", Value("9"));
    EXPECT_EQ(list.dictionary().find("Group")->dictionary().find("version")->string(), "1.2.3");
    EXPECT_EQ(copy->dictionary().find("Group")->dictionary().find("version")->string(), "9");

    auto plain = RLFoundationExtend::propertyListFromPropertyList(&list);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->dictionary().find("Group")->dictionary().find("version")->string(), "1.2.3");

    EXPECT_FALSE(RLFoundationExtend::propertyListFromPropertyList(nullptr).has_value());
    EXPECT_FALSE(RLFoundationExtend::propertyListFromPropertyList(nullptr, 2, &error).has_value());
}

TEST(FoundationExtend, StringsCompareWithOrWithoutCase)
{
    struct Case {
        const char* text;
        const char* other;
        bool ignoringCase;
        bool exactly;
    };
    const Case cases[] = {
        {"abc", "abc", true, true},
        {"Group", "group", true, false},
        {"\xC3\x84RGER", "\xC3\xA4rger", true, false}, // Ä and ä
        {"\xCE\xA9", "\xCF\x89", true, false},         // Greek capital and small omega
        {"abc", "abcd", false, false},
        {"ab", "ac", false, false},
        {"", "", true, true},
        {"\xFF", "\xFF", false, false}, // no UTF-8 text, no string
        // Canonically equivalent forms are the same text.
        {"e\xCC\x81", "\xC3\xA9", true, true},                   // e + combining acute, precomposed e acute
        {"E\xCC\x81", "\xC3\xA9", true, false},                  // the same letter, capital
        {"\xE2\x84\xAB", "\xC3\x85", true, true},                // the angstrom sign and A with ring
        {"a\xCC\xA3\xCC\x81", "a\xCC\x81\xCC\xA3", true, true}, // two marks, in either order
        {"Caf\xC3\xA9", "CAFE\xCC\x81", true, false},
        // Marks, letters and look-alikes that differ stay unequal.
        {"e\xCC\x81", "e", false, false},
        {"\xC3\xA9", "\xC3\xA8", false, false},                   // acute and grave
        {"e\xCC\x81", "e\xCC\x80", false, false},
        {"\xC2\xB2", "2", false, false},                          // superscript two: alike, not equivalent
        {"e\xCC\x81", "\xFF", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RLFoundationExtend::isEqualToStringCaseInsensitive(c.text, c.other), c.ignoringCase)
            << c.text << " / " << c.other;
        EXPECT_EQ(RLFoundationExtend::isEqualToStringCaseSensitive(c.text, c.other), c.exactly)
            << c.text << " / " << c.other;
    }
}

TEST(FoundationExtend, GetRecStringAssignsTheText)
{
    std::string out = "an earlier, longer text";
    RLFoundationExtend::getRecString("Pr\xC3\xA9", out);
    EXPECT_EQ(out, "Pr\xC3\xA9");
}

} // namespace
