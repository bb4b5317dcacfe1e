/*
 * Checks how range-value text turns into typed answers. Small helpers build a section or a
 * capability as text; a test parses that text, or a file through Initialize, into a config object
 * and asks it with FindCapabilityValues. An answer carries a kind and untyped pointers to the
 * values and the default, so the kind decides which type a test may cast to. The remaining tests
 * cover what happens to broken tags, unknown kinds, repeated entries and numbers that do not fit.
 */
#include "CHVConfigFileReadWrite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Puts the capabilities into one complete version inside one model. Results can be joined with +
// to get several sections in one text, also for the same model and version.
std::string wrap(const std::string& capabilities, const std::string& model = "Type26",
                 const std::string& version = "common")
{
    return "<model:" + model + ">\n<version:" + version + ">\n" + capabilities + "</version>\n</model>\n";
}

// An empty def leaves the default element out altogether, so this helper cannot produce a default
// that is present but empty.
std::string capability(int id, const std::string& kind, const std::string& value, const std::string& def = "")
{
    std::string text = "<capability-" + std::to_string(id) + ">\n<value:" + kind + ">" + value + "</value>\n";
    if (!def.empty())
        text += "<default:0>" + def + "</default>\n";
    return text + "</capability>\n";
}

// The cast is unchecked: T must be the type that the result's kind stands for, and values must not
// be null. ValueKinds keeps such references after the result itself is destroyed, so they rely on
// the values not belonging to the result.
template <typename T>
const T& valuesOf(const RangeValueResult& result)
{
    return *static_cast<const T*>(result.values);
}

} // namespace

TEST(RangeValueConfig, ReadsTheShippedFile)
{
    CHVConfigFileReadWrite config;
    const char* source = std::getenv("SOLVANE_SOURCE_DIR");
    // Stops here when the variable is unset, because building a path from a null pointer is
    // undefined.
    ASSERT_NE(source, nullptr) << "SOLVANE_SOURCE_DIR names the source tree";
    config.setFilePath(fs::path(source) / "resources/data/RangeValue.config");
    ASSERT_EQ(config.Initialize(), 0);
    EXPECT_TRUE(config.isDeviceExistsInConfig("Type23", "common"));
    EXPECT_TRUE(config.isDeviceExistsInConfig("Y 20", "V1.10"));
    // Names are compared with their case, and a null name counts as not found.
    EXPECT_FALSE(config.isDeviceExistsInConfig("type23", "common"));
    EXPECT_FALSE(config.isDeviceExistsInConfig(nullptr, "common"));

    const auto range = config.FindCapabilityValues("Type23", "common", 33045);
    ASSERT_TRUE(range);
    // The kind is asserted before the cast, since valuesOf would read any other type as a range
    // without complaint.
    ASSERT_EQ(range->kind, kRangeValueRange);
    const auto& r = valuesOf<RangeValueRange>(*range);
    EXPECT_EQ(r.lowest, -3);
    EXPECT_EQ(r.highest, 3);
    EXPECT_EQ(r.third, 1);
    ASSERT_NE(range->defaultValue, nullptr);
    // A default has the same type as the values it belongs to, so it takes the same cast.
    EXPECT_EQ(static_cast<const RangeValueRange*>(range->defaultValue)->third, 0);

    const auto ev = config.FindCapabilityValues("Type23", "common", 33047);
    ASSERT_TRUE(ev);
    ASSERT_EQ(ev->kind, kRangeValueEnumEV);
    // The size is asserted first because index 9 below is valid only with ten entries.
    ASSERT_EQ(valuesOf<RangeValueEvList>(*ev).size(), 10u);
    EXPECT_EQ(valuesOf<RangeValueEvList>(*ev)[9].value, 25600);
    EXPECT_EQ(valuesOf<RangeValueEvList>(*ev)[9].ev, 111);
    EXPECT_EQ(ev->defaultValue, nullptr);

    EXPECT_FALSE(config.FindCapabilityValues("Type23", "common", 1));
    EXPECT_FALSE(config.FindCapabilityValues("Type23", nullptr, 33045));
}

TEST(RangeValueConfig, MissingOrEmptyFileFails)
{
    CHVConfigFileReadWrite missing;
    missing.setFilePath(fs::temp_directory_path() / "no-such-RangeValue.config");
    EXPECT_EQ(missing.Initialize(), 1);

    const fs::path empty = fs::temp_directory_path() / "empty-RangeValue.config";
    std::ofstream(empty).close();
    CHVConfigFileReadWrite config;
    config.setFilePath(empty);
    // An existing file of zero bytes fails like a missing one, although ParseText accepts empty
    // text with 0.
    EXPECT_EQ(config.Initialize(), 1);

    const fs::path nul = fs::temp_directory_path() / "nul-RangeValue.config";
    // The length is passed explicitly, as the string would otherwise end at its leading zero byte.
    // The file then holds 10 bytes, so it is not empty: Initialize succeeds but finds no section.
    std::ofstream(nul, std::ios::binary) << std::string("\0<model:x>", 10);
    config.setFilePath(nul);
    EXPECT_EQ(config.Initialize(), 0);
    EXPECT_TRUE(config.sections().empty());
}

TEST(RangeValueConfig, ModelLevelErrorsFailTheFile)
{
    struct Case {
        std::string text;
        int32_t result;
    };
    // An unclosed or nested model fails the parse, as does text with no model at all. Two complete
    // sections for the same model and version are accepted.
    const Case cases[] = {
        {"", 0},
        {"text without any model tag", 1},
        {"<model:A>\n<version:v>\n</version>\n", 1},                                   // no </model>
        {"<model:A>\n<model:B>\n</model>\n", 1},                                       // nested model
        {wrap(capability(1, "enum", "1,2")) + wrap(capability(2, "enum", "3")), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CHVConfigFileReadWrite config;
        EXPECT_EQ(config.ParseText(c.text), c.result);
    }
}

TEST(RangeValueConfig, ValueKinds)
{
    // One capability id for each kind or spelling, so the checks below can be matched to this text
    // by id.
    const std::string text = wrap(capability(1, "range", "-30,30") + capability(2, "range", "-30, 30, 1", "5 7") +
                                  capability(3, "range", "4") + capability(4, "enum", "1,2 3,") +
                                  capability(5, "string", "a, b,c") + capability(6, "float", "0.5,-1.25 3") +
                                  capability(7, "enumEV", "{1,10}{2,20,99}") +
                                  capability(8, "namedEnumEV", "Iso,{1,1}{2,0}") +
                                  capability(9, "namedEnum", "Mode,4,5") +
                                  capability(10, "enumSpotWB", "{3,1}{4,300}") + capability(11, "int", "-7"));
    CHVConfigFileReadWrite config;
    ASSERT_EQ(config.ParseText(text), 0);
    // Uses EXPECT because the ASSERT macros return without a value, which is not possible in a
    // lambda that returns the result.
    const auto find = [&](int id) {
        auto result = config.FindCapabilityValues("Type26", "common", id);
        EXPECT_TRUE(result) << id;
        return result;
    };

    const auto& two = valuesOf<RangeValueRange>(*find(1));
    EXPECT_EQ(two.lowest, -30);
    EXPECT_EQ(two.highest, 30);
    // The text "-30,30" has no third number, so the parser supplies 15. With the single number "4"
    // below, all three fields are 0 instead.
    EXPECT_EQ(two.third, 15);
    const auto three = find(2);
    EXPECT_EQ(valuesOf<RangeValueRange>(*three).third, 1);
    EXPECT_EQ(static_cast<const RangeValueRange*>(three->defaultValue)->third, 7);  // the last number
    const auto& one = valuesOf<RangeValueRange>(*find(3));
    EXPECT_EQ(one.lowest, 0);
    EXPECT_EQ(one.highest, 0);
    EXPECT_EQ(one.third, 0);
    // Commas and spaces both separate numbers, and the trailing comma adds no element.
    EXPECT_EQ(valuesOf<RangeValueIntList>(*find(4)), (RangeValueIntList {1, 2, 3}));
    // Strings are split at commas alone, so the blank before b stays part of the text.
    EXPECT_EQ(valuesOf<RangeValueStringList>(*find(5)), (RangeValueStringList {"a", " b", "c"}));
    EXPECT_EQ(valuesOf<RangeValueFloatList>(*find(6)), (RangeValueFloatList {0.5f, -1.25f, 3.0f}));
    // Each pair of braces gives one entry from its first two numbers; the 99 in {2,20,99} is
    // dropped.
    const auto& ev = valuesOf<RangeValueEvList>(*find(7));
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].value, 1);
    EXPECT_EQ(ev[0].ev, 10);
    EXPECT_EQ(ev[1].value, 2);
    EXPECT_EQ(ev[1].ev, 20);
    const auto& named = valuesOf<RangeValueNamedEnumEV>(*find(8));
    EXPECT_EQ(named.name, "Iso");
    ASSERT_EQ(named.values.size(), 2u);
    EXPECT_EQ(named.values[1].ev, 0);
    const auto& namedEnum = valuesOf<RangeValueNamedEnum>(*find(9));
    EXPECT_EQ(namedEnum.name, "Mode");
    EXPECT_EQ(namedEnum.values, (RangeValueIntList {4, 5}));
    const auto& spot = valuesOf<RangeValueSpotWBList>(*find(10));
    ASSERT_EQ(spot.size(), 2u);
    // The flag has eight bits, so 300 is kept as 300 - 256 = 44.
    EXPECT_EQ(spot[1].flag, static_cast<uint8_t>(300));
    // A single int is answered as a list with one element.
    EXPECT_EQ(valuesOf<RangeValueIntList>(*find(11)), (RangeValueIntList {-7}));
}

TEST(RangeValueConfig, LookupRules)
{
    // Ids 1 and 2 stand only in the first of three sections for the same camera and are still
    // found below, so later sections add to earlier ones instead of hiding them.
    const std::string text =
        wrap(capability(1, "bogus", "1,2") + capability(2, "bogus", "1") + capability(2, "enum", "8")) +
        wrap(capability(3, "enum", "1")) + wrap(capability(3, "enum", "2")) + wrap(capability(3, "enum", "9"), "My Cam");
    CHVConfigFileReadWrite config;
    ASSERT_EQ(config.ParseText(text), 0);

    // An unknown kind still gives a result, but with kind 0 and null pointers. Having an answer is
    // therefore not enough to dereference its values.
    const auto unknown = config.FindCapabilityValues("Type26", "common", 1);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->kind, 0);
    EXPECT_EQ(unknown->values, nullptr);
    EXPECT_EQ(unknown->defaultValue, nullptr);

    const auto replaced = config.FindCapabilityValues("Type26", "common", 2);  // a later entry of a known kind
    ASSERT_TRUE(replaced);
    EXPECT_EQ(valuesOf<RangeValueIntList>(*replaced), (RangeValueIntList {8}));

    const auto later = config.FindCapabilityValues("Type26", "common", 3);  // the later section answers
    EXPECT_EQ(valuesOf<RangeValueIntList>(*later), (RangeValueIntList {2}));

    EXPECT_FALSE(config.FindCapabilityValues("type26", "common", 3));  // exact names only
    EXPECT_TRUE(config.FindCapabilityValues("My Cam", "common", 3));
}

TEST(RangeValueConfig, TagErrorsBelowTheModelKeepWhatWasParsed)
{
    // A capability without its end tag ends the version; earlier entries stay.
    const std::string brokenCapability =
        wrap(capability(1, "enum", "1") + "<capability-2>\n<value:enum>2</value>\n");
    // The object is reused for three texts. Each uses new ids, so an answer cannot stem from an
    // earlier parse.
    CHVConfigFileReadWrite config;
    EXPECT_EQ(config.ParseText(brokenCapability), 0);
    EXPECT_TRUE(config.FindCapabilityValues("Type26", "common", 1));
    EXPECT_FALSE(config.FindCapabilityValues("Type26", "common", 2));

    // A default with a stray '>' is still read.
    EXPECT_EQ(config.ParseText(wrap(capability(4, "enum", "1", ">5"))), 0);
    const auto withDefault = config.FindCapabilityValues("Type26", "common", 4);
    ASSERT_TRUE(withDefault);
    ASSERT_NE(withDefault->defaultValue, nullptr);

    // Numbers that do not fit are not wrapped around.
    EXPECT_EQ(config.ParseText(wrap(capability(5, "enum", "1,99999999999,3"))), 0);
    // 99999999999 exceeds the 32-bit maximum of 2147483647. The list ends before it, and the valid
    // 3 that follows is lost as well.
    EXPECT_EQ(valuesOf<RangeValueIntList>(*config.FindCapabilityValues("Type26", "common", 5)),
              (RangeValueIntList {1}));
}
