// Property value conversion: the generic readers and writers and the rules
// per selector, on model records made by the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "DcConfig.h"
#include "DcInternal.h"
#include "DcPropConvert.h"
#include "DcTestConfig.h"
#include "HvDevCtrlEntry.h"
#include "../../common/LogCapture.h"

namespace {

using Bytes = std::vector<uint8_t>;

void le(Bytes& out, uint64_t value, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The head of a standard description: code, type, get/set, default, current, form.
Bytes descHead(uint16_t type, size_t width, int64_t def, int64_t cur, uint8_t form)
{
    Bytes b;
    le(b, 0x5000, 2);
    le(b, type, 2);
    b.push_back(1);
    le(b, static_cast<uint64_t>(def), width);
    le(b, static_cast<uint64_t>(cur), width);
    b.push_back(form);
    return b;
}

// An enumeration description (form 2): the head, count, values.
Bytes enumDesc(uint16_t type, size_t width, int64_t def, int64_t cur, const std::vector<int64_t>& values)
{
    Bytes b = descHead(type, width, def, cur, 2);
    le(b, values.size(), 2);
    for (int64_t v : values)
        le(b, static_cast<uint64_t>(v), width);
    return b;
}

// A range description (form 1): the head, minimum, maximum, step.
Bytes rangeDesc(uint16_t type, size_t width, int64_t def, int64_t cur, int64_t min, int64_t max, int64_t step)
{
    Bytes b = descHead(type, width, def, cur, 1);
    for (int64_t v : {min, max, step})
        le(b, static_cast<uint64_t>(v), width);
    return b;
}

class DcConversionTest : public ::testing::Test {
protected:
    // Loads one model with the given records and selects it.
    void model(uint32_t bit, const std::map<int, dctest::Record>& records)
    {
        const char* names[] = {"Orvo0051", "Orvo0053", "Orvo57K3"};
        const char* name = bit == 1 ? names[0] : bit == 128 ? names[1] : names[2];
        ClearDcModelConfigs();
        ASSERT_TRUE(ParseConfigFile(dctest::modelBlock(name, "V1", records)));
        ASSERT_TRUE(SelectDcModelConfig(bit, "", nullptr, 0, false));
    }
    DcPropData prop(uint16_t selector, int32_t value = 0)
    {
        DcPropData p{};
        p.usPropSel = selector;
        p.lValue = value;
        return p;
    }
    Bytes write(uint16_t selector, int32_t value, uint32_t bit)
    {
        DcPropData p = prop(selector, value);
        uint8_t out[1024] = {};
        const uint32_t length = MakePTPPropData(p, out, sizeof out, bit);
        return Bytes(out, out + length);
    }
    void TearDown() override { ClearDcModelConfigs(); }
};

// Value-table and arithmetic rules, both ways: (selector, model, record, DC, PTP bytes); empty bytes: refused.
struct WriteCase {
    uint16_t selector;
    uint32_t model;
    const char* attributes;
    int32_t dc;
    Bytes expected;
};

TEST_F(DcConversionTest, WritingRulesPerSelector)
{
    const WriteCase cases[] = {
        {175, 1, "20496,1,0,0,0,1,0,3,4116", 2, {0x4D, 0x01}},               // +1/3 stop: 333
        {175, 1, "20496,1,0,0,0,1,0,3,4116", -8, {0xCB, 0xFA}},              // -1333
        {175, 1, "20496,1,0,0,0,1,0,3,4116", 7, {}},                         // remainder 1: refused
        {3, 1, "20485,0,0,0,9,1,0,4,4117", 5, {0x10, 0x80}},                 // white balance 0x8010
        {3, 1, "20485,0,0,0,9,1,0,4,4117", 11, {}},                          // not in the table
        {135, 128, "53364,0,0,0,8,1,0,2,4117", 1, {0x00}},                   // other models: DC - 1
        {178, 1, "20508,1,1,0,5,1,0,4,4116", 6, {0x10, 0x80}},               // unknown area: 0x8010
        {176, 1, "20499,0,0,0,11,1,0,4,4117", 242, {0x78, 0x81}},            // still capture
        {5, 1, "53269,0,0,0,1,1,0,5,4117", 1, {}},                           // INT32: no generic writer
        {2, 1, "20484,0,2,0,13,1,0,2,4117", 7, {0x07}},                      // generic UINT8
        {42, 0x1000, "53408,0,0,0,12,1,0,8,4117", 4, {0, 0, 0x64, 0, 0x38, 0x04, 0x80, 0x07}},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "selector " << c.selector << " dc " << c.dc);
        model(c.model, {{c.selector, {c.attributes, ""}}});
        EXPECT_EQ(write(c.selector, c.dc, c.model), c.expected);
    }
}

struct ReadCase {
    uint16_t selector;
    uint32_t model;
    const char* attributes;
    Bytes data;
    bool ok;
    int32_t dc;
};

TEST_F(DcConversionTest, ReadingRulesPerSelector)
{
    const ReadCase cases[] = {
        {3, 1, "20485,0,0,0,9,1,0,4,4117", {0x10, 0x80}, true, 5},
        {3, 1, "20485,0,0,0,9,1,0,4,4117", {0x14, 0x80}, false, 0},
        {135, 128, "53364,0,0,0,8,1,0,2,4117", {0x00}, true, 1},
        {176, 1, "20499,0,0,0,11,1,0,4,4117", {0x78, 0x81}, true, 242},
        {263, 1, "53477,0,0,0,900,0,0,4,4117", {0xC9, 0x01}, true, 45},
        {42, 0x1000, "53408,0,0,0,12,1,0,8,4117", {0, 0, 0x64, 0, 0x38, 0x04, 0x80, 0x07}, true, 4},
        {2, 1, "20484,0,2,0,13,1,0,2,4117", {0x09}, true, 9},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "selector " << c.selector);
        model(c.model, {{c.selector, {c.attributes, ""}}});
        DcPropData p = prop(c.selector);
        EXPECT_EQ(MakeDCPropData(c.data.data(), c.data.size(), p, c.model), c.ok);
        if (c.ok) {
            EXPECT_EQ(p.lValue, c.dc);
        }
    }
}

TEST_F(DcConversionTest, SixtyFourBitValuesKeepTheirWholeValue)
{
    // Other models read the movie frame size bare: the 64-bit value only.
    model(128, {{42, {"53408,0,0,0,12,1,0,8,4117", ""}}});
    const Bytes frame = {0, 0, 0x64, 0, 0x38, 0x04, 0x80, 0x07};
    DcPropData p = prop(42);
    ASSERT_TRUE(MakeDCPropData(frame.data(), frame.size(), p, 128));
    EXPECT_EQ(p.lValue, 0);
    EXPECT_EQ(static_cast<uint64_t>(p.llValue), 0x0780043800640000ull);
    // Lens information splits into its low word and the whole value.
    model(1, {{259, {"53474,0,0,0,511,0,0,8,4117", ""}}});
    const Bytes lens = {0x23, 0x01, 0, 0, 0x01, 0, 0, 0};
    DcPropData l = prop(259);
    ASSERT_TRUE(MakeDCPropData(lens.data(), lens.size(), l, 1));
    EXPECT_EQ(l.lValue, 0x123);
    EXPECT_EQ(l.llValue, 0x100000123ll);
}

TEST_F(DcConversionTest, ConversionListMapsValuesBothWays)
{
    model(1, {{33, {"53298,1,0,0,1,1,0,2,4116", "(3,1)\n(4,2)"}}});
    // A set looks the DC value up first; an unlisted value is written as it is.
    EXPECT_EQ(write(33, 2, 1), Bytes{0x04});
    EXPECT_EQ(write(33, 9, 1), Bytes{0x09});

    model(1, {{106, {"53821,1,0,0,0,1,0,2,4116", "(3,1)"}}});
    DcPropData e = prop(106);
    const Bytes list = enumDesc(2, 1, 3, 7, {3, 7});
    ASSERT_TRUE(MakeDCPropData(list.data(), list.size(), e, 1));
    EXPECT_EQ(e.lValue, 7);
    EXPECT_EQ(e.lDefault, 1);
    ASSERT_EQ(e.usNumOfValues, 2);
    EXPECT_EQ(e.alEnumValue[0], 1);
    EXPECT_EQ(e.alEnumValue[1], 7);
    EXPECT_EQ(e.ucGetSet, 1);
}

// The camera's get/set flag of an extended 16-bit list reaches the record for
// skin softening, whose set depends on it; its movie twin keeps the flag unread.
TEST_F(DcConversionTest, SkinSofteningKeepsTheCamerasSetFlag)
{
    model(1, {{302, {"118807,1,0,0,4,1,0,4,37946", ""}}, {301, {"118808,1,0,0,100,1,0,4,37946", ""}}});
    for (const auto& [selector, getSet, expected] :
        {std::tuple {302, 1, 1}, std::tuple {302, 0, 0}, std::tuple {301, 1, 0}}) {
        SCOPED_TRACE(selector);
        Bytes desc;
        le(desc, selector == 302 ? 0x1D017 : 0x1D018, 4);
        le(desc, 4, 2);
        desc.push_back(static_cast<uint8_t>(getSet));
        le(desc, 0, 2);
        le(desc, 3, 2);
        desc.push_back(2);
        le(desc, 4, 2);
        for (int v : {0, 2, 3, 4})
            le(desc, static_cast<uint64_t>(v), 2);
        DcPropData p = prop(static_cast<uint16_t>(selector));
        ASSERT_TRUE(MakeDCPropData4ByteCode(desc.data(), desc.size(), p, 1));
        EXPECT_EQ(p.lValue, 3);
        EXPECT_EQ(p.usNumOfValues, 4);
        EXPECT_EQ(p.ucGetSet, expected);
    }
}

TEST_F(DcConversionTest, DescriptionRules)
{
    // Exposure compensation: thousandths to sixths; the current value only when listed.
    model(1, {{175, {"20496,1,0,0,0,1,0,3,4116", ""}}});
    DcPropData ec = prop(175);
    const Bytes ecDesc = enumDesc(3, 2, 0, static_cast<uint16_t>(-1500), {-1500, -333, 0, 666});
    ASSERT_TRUE(MakeDCPropData(ecDesc.data(), ecDesc.size(), ec, 1));
    EXPECT_EQ(ec.lValue, -9);
    ASSERT_EQ(ec.usNumOfValues, 4);
    EXPECT_EQ(ec.alEnumValue[1], -2);
    EXPECT_EQ(ec.alEnumValue[3], 4);

    // A signed 8-bit range expanded as enumeration.
    model(1, {{170, {"53513,1,0,-30,30,1,0,1,4116", ""}}});
    DcPropData range = prop(170);
    const Bytes r = rangeDesc(1, 1, 0, 5, -30, 30, 1);
    ASSERT_TRUE(MakeDCPropData(r.data(), r.size(), range, 1));
    EXPECT_EQ(range.usNumOfValues, 61);
    EXPECT_EQ(range.alEnumValue[0], -30);
    EXPECT_EQ(range.alEnumValue[60], 30);
    // A range that ends at the top of the signed byte ends, cut to the record's room.
    const Bytes whole = rangeDesc(1, 1, 0, 0, -128, 127, 1);
    DcPropData all = prop(170);
    ASSERT_TRUE(MakeDCPropData(whole.data(), whole.size(), all, 1));
    EXPECT_EQ(all.usNumOfValues, 128);
    EXPECT_EQ(all.alEnumValue[127], -1);
    const Bytes flat = rangeDesc(1, 1, 0, 5, -30, 30, 0);
    DcPropData none = prop(170);
    ASSERT_TRUE(MakeDCPropData(flat.data(), flat.size(), none, 1));
    EXPECT_EQ(none.usNumOfValues, 0);

    // Movie look profile and extended shutter speeds: the camera's value and
    // list reach the record, not the description's leading property code.
    for (const auto& [selector, attributes] : {std::pair<uint16_t, const char*>{102, "53815,1,100,1,209,1,0,2,4116"},
                                               std::pair<uint16_t, const char*>{277, "53614,1,0,0,0,1,0,2,4116"}}) {
        SCOPED_TRACE(selector);
        model(1, {{selector, {attributes, ""}}});
        DcPropData described = prop(selector);
        const Bytes e = enumDesc(2, 1, 0, 2, {0, 1, 2, 3});
        ASSERT_TRUE(MakeDCPropData(e.data(), e.size(), described, 1));
        EXPECT_EQ(described.lValue, 2);
        ASSERT_EQ(described.usNumOfValues, 4);
        EXPECT_EQ(described.alEnumValue[3], 3);
    }

    // Aperture that the camera cannot tell: one value, -1.
    model(1, {{171, {"20487,1,0,0,0,1,0,4,4116", ""}}});
    DcPropData aperture = prop(171);
    const Bytes a = enumDesc(4, 2, 0xFFFF, 0xFFFF, {280, 400});
    ASSERT_TRUE(MakeDCPropData(a.data(), a.size(), aperture, 1));
    EXPECT_EQ(aperture.usNumOfValues, 1);
    EXPECT_EQ(aperture.alEnumValue[0], -1);
    EXPECT_EQ(aperture.lValue, -1);
}

// Remaining shots: the current value at the width the dataset's own type field
// gives, whatever form follows.
TEST_F(DcConversionTest, RemainingShotsReadAtTheDatasetsWidth)
{
    model(1, {{209, {"53745,0,0,0,-1,0,0,6,4116", ""}}});
    struct {
        const char* what;
        Bytes data;
        int32_t value;
    } cases[] = {
        {"UINT16 without a form", descHead(4, 2, 0, 123, 0), 123},
        {"UINT32 without a form", descHead(6, 4, 0, 70000, 0), 70000},
        {"UINT32 with a range", rangeDesc(6, 4, 0, 999, 0, 100000, 1), 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DcPropData p = prop(209);
        ASSERT_TRUE(MakeDCPropData(c.data.data(), c.data.size(), p, 1));
        EXPECT_EQ(p.lValue, c.value);
    }
}

// A 16-bit list rule keeps the low 16 bits of the DC value a conversion entry gives.
TEST_F(DcConversionTest, SixteenBitListsKeepTheLowHalfOfTheDcValue)
{
    model(1, {{38, {"53760,1,0,0,0,1,0,4,4116", "(3,65541)"}}});
    DcPropData p = prop(38);
    const Bytes d = enumDesc(4, 2, 3, 3, {3, 7});
    ASSERT_TRUE(MakeDCPropData(d.data(), d.size(), p, 1));
    EXPECT_EQ(p.lValue, 5);
    EXPECT_EQ(p.lDefault, 5);
    EXPECT_EQ(p.alEnumValue[0], 5);
    EXPECT_EQ(p.alEnumValue[1], 7);
}

TEST_F(DcConversionTest, ImageSizeTextFallsBackToTheTableWhenTheListLacksTheValue)
{
    model(1, {{0, {"20483,1,0,0,0,1,0,65535,4116", ""}}});
    const Bytes table = write(0, 16, 1);
    model(1, {{0, {"20483,1,0,0,0,1,0,65535,4116", "(6000x4000,7)"}}});
    std::string text;
    EXPECT_TRUE(ConvertImageSizeLongToString(getConfigPropInfoRec(0), 16, text));
    EXPECT_EQ(write(0, 16, 1), table);
    EXPECT_FALSE(ConvertImageSizeLongToString(getConfigPropInfoRec(0), 17, text));
}

TEST_F(DcConversionTest, CameraCountsAreCutToTheRecord)
{
    // A camera listing 300 values fills the 128 the record has and no more.
    model(1, {{4, {"53428,1,0,0,0,1,0,6,4116", ""}}});
    std::vector<int64_t> values(300);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<int64_t>(i);
    const Bytes d = enumDesc(6, 4, 0, 1, values);
    DcPropData p = prop(4);
    ASSERT_TRUE(MakeDCPropData(d.data(), d.size(), p, 1));
    EXPECT_EQ(p.usNumOfValues, 128);
    EXPECT_EQ(p.alEnumValue[127], 127);
    // A description cut short is refused, never read past its end.
    DcPropData cut = prop(4);
    EXPECT_FALSE(MakeDCPropData(d.data(), 40, cut, 1));
}

TEST_F(DcConversionTest, TextsRoundTripAsPtpStrings)
{
    model(1, {{26, {"53281,2,0,0,0,1,0,65535,4117", ""}}});
    const Bytes abc = {4, 'A', 0, 'B', 0, 'C', 0, 0, 0};
    DcPropData p = prop(26);
    ASSERT_TRUE(MakeDCPropData(abc.data(), abc.size(), p, 1));
    EXPECT_EQ(p.ucTextLength, 3);
    EXPECT_EQ(std::string(p.achText, 3), "ABC");
    uint8_t out[64] = {};
    EXPECT_EQ(MakePTPPropData(p, out, sizeof out, 1), 9u);
    EXPECT_EQ(Bytes(out, out + 9), abc);
    // An empty text is a string of the terminator alone.
    DcPropData empty = prop(26);
    EXPECT_EQ(MakePTPPropData(empty, out, sizeof out, 1), 3u);
    EXPECT_EQ(Bytes(out, out + 3), (Bytes{1, 0, 0}));
    // A camera text longer than the field is cut to its 67 characters.
    Bytes longText = {101};
    for (int i = 0; i < 100; ++i) {
        longText.push_back('x');
        longText.push_back(0);
    }
    longText.insert(longText.end(), {0, 0});
    DcPropData cut = prop(26);
    ASSERT_TRUE(MakeDCPropData(longText.data(), longText.size(), cut, 1));
    EXPECT_EQ(cut.ucTextLength, 67);
}

// The conversion list holds numbers: an extended read of a text goes on to
// the text rule, and a listed value of a type the list cannot write is named
// once, as that type, not also as a value the list lacks.
TEST_F(DcConversionTest, TheConversionListIsForNumbersOnly)
{
    DcCallbacks callbacks{[](uint32_t, void*) {}, &logcapture::write};
    ASSERT_EQ(HvDevCtrlEntry(DC_CMD_SET_CALLBACKS, &callbacks), 0u);
    logcapture::lines().clear();
    model(1, {{26, {"53281,2,0,0,0,1,0,65535,37947", "(0,5)"}}});
    const Bytes ab = {3, 'A', 0, 'B', 0, 0, 0};
    DcPropData text = prop(26);
    EXPECT_TRUE(MakeDCPropData4ByteCode(ab.data(), ab.size(), text, 1));
    EXPECT_EQ(std::string(text.achText, text.ucTextLength), "AB");
    EXPECT_TRUE(logcapture::loggedAt("3 8 ", "Other Type usDCProp, usPropType"));

    model(1, {{5, {"53269,0,0,0,1,1,0,5,4117", "(9,1)"}}});
    logcapture::lines().clear();
    EXPECT_EQ(write(5, 1, 1), Bytes{});
    EXPECT_TRUE(logcapture::loggedAt("3 8 ", "Other Data Type usDCProp,usPropType"));
    EXPECT_FALSE(logcapture::loggedAt("3 8 ", "Value not found in config"));
    DcCallbacks quiet{[](uint32_t, void*) {}, &logcapture::drop};
    EXPECT_EQ(HvDevCtrlEntry(DC_CMD_SET_CALLBACKS, &quiet), 0u);
}

// Selector 149 outside an enumeration is its bare value, also when the
// extended description operation read it; other selectors without a rule
// are refused there.
TEST_F(DcConversionTest, TheFrontCurtainOutsideAnEnumerationIsItsBareValueWhateverReadIt)
{
    const std::tuple<uint16_t, const char*, bool> cases[] = {
        {149, "53773,0,0,0,0,1,0,2,37946", true},
        {149, "53773,0,0,0,0,1,0,2,37947", true},
        {5, "53269,0,0,0,0,1,0,2,37946", false},
    };
    for (const auto& [selector, attributes, ok] : cases) {
        SCOPED_TRACE(testing::Message() << selector << " " << attributes);
        model(1, {{selector, {attributes, ""}}});
        const Bytes value = {0x07};
        DcPropData p = prop(selector);
        EXPECT_EQ(MakeDCPropData4ByteCode(value.data(), value.size(), p, 1), ok);
        if (ok) {
            EXPECT_EQ(p.lValue, 7);
        }
    }
}

// The movie file type names each value it read and their number; the movie
// frame size names the operation and type it reads with first.
TEST_F(DcConversionTest, MovieFileTypeAndFrameSizeReadsLogTheirSteps)
{
    DcCallbacks callbacks{[](uint32_t, void*) {}, &logcapture::write};
    ASSERT_EQ(HvDevCtrlEntry(DC_CMD_SET_CALLBACKS, &callbacks), 0u);
    model(1, {{105, {"53423,1,0,0,0,1,0,2,4116", ""}}});
    const Bytes types = enumDesc(2, 1, 0, 1, {0, 1});
    for (const bool extended : {false, true}) {
        SCOPED_TRACE(extended);
        logcapture::lines().clear();
        DcPropData p = prop(105);
        Bytes data = types;
        if (extended) // the extended layout: a 32-bit property code
            data.insert(data.begin() + 2, {0, 0});
        ASSERT_TRUE(extended ? MakeDCPropData4ByteCode(data.data(), data.size(), p, 1)
                             : MakeDCPropData(data.data(), data.size(), p, 1));
        EXPECT_TRUE(logcapture::loggedAt("1 3 ", "DC_PSHT_MOV_FILETYPE usNumOfValues = 2"));
        EXPECT_EQ(logcapture::loggedAt("1 3 ", "DC_PSHT_MOV_FILETYPE pstProp->alEnumValue[1] = 1"), !extended);
    }

    model(1, {{42, {"53408,1,0,0,0,1,0,8,4117", ""}}});
    logcapture::lines().clear();
    Bytes value;
    le(value, 7, 8);
    DcPropData frame = prop(42);
    ASSERT_TRUE(MakeDCPropData(value.data(), value.size(), frame, 1));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "MovieScreenSIze usOpCode = 4117,usDataTypeCode = 8"));
    DcCallbacks quiet{[](uint32_t, void*) {}, &logcapture::drop};
    EXPECT_EQ(HvDevCtrlEntry(DC_CMD_SET_CALLBACKS, &quiet), 0u);
}

// A value a writing rule cannot convert is named by its selector; the line
// ends at the value's label, as the movie frame size's read failure does.
TEST_F(DcConversionTest, ARefusedWriteNamesItsSelectorNotItsValue)
{
    DcCallbacks callbacks{[](uint32_t, void*) {}, &logcapture::write};
    ASSERT_EQ(HvDevCtrlEntry(DC_CMD_SET_CALLBACKS, &callbacks), 0u);
    model(1, {{3, {"20485,0,0,0,9,1,0,4,4117", ""}}});
    logcapture::lines().clear();
    EXPECT_TRUE(write(3, 11, 1).empty());
    const auto refused = std::find_if(logcapture::lines().begin(), logcapture::lines().end(),
                                      [](const std::string& l) { return l.find("Default value. usDCProp =") != l.npos; });
    ASSERT_NE(refused, logcapture::lines().end());
    EXPECT_EQ(refused->rfind("1 2 ", 0), 0u) << *refused;
    const size_t label = refused->find("usDCProp =  3 lValueDC = ");
    ASSERT_NE(label, std::string::npos) << *refused;
    EXPECT_EQ(refused->find("11", label), std::string::npos) << *refused;
    DcCallbacks quiet{[](uint32_t, void*) {}, &logcapture::drop};
    EXPECT_EQ(HvDevCtrlEntry(DC_CMD_SET_CALLBACKS, &quiet), 0u);
}

TEST_F(DcConversionTest, ImageSizeTextsThroughTheTable)
{
    model(1, {{0, {"20483,1,0,0,0,1,0,65535,4116", ""}}});
    const Bytes out = write(0, 16, 1);
    ASSERT_EQ(out.size(), 2 * 9 + 3u);
    EXPECT_EQ(out[0], 10);
    EXPECT_EQ(out[1], '1');
    EXPECT_TRUE(write(0, 17, 1).empty());
}

TEST_F(DcConversionTest, ConvertersKeepTheirFallbacks)
{
    uint32_t value = 6;
    EXPECT_TRUE(ConvertFocusAreaMode(value, false, nullptr));
    EXPECT_EQ(value, 0x8010u);
    value = 0x8011;
    EXPECT_TRUE(ConvertFlashMode(value, true, nullptr));
    EXPECT_EQ(value, 1u);
    value = 0x9999;
    EXPECT_FALSE(ConvertMovieAfAreaMode(value, true, nullptr));
    EXPECT_EQ(value, 0u);
}

} // namespace
