// Texts from the camera follow one rule on every road into the controller's
// records (a property's text, the file name of ObjectInfo; the model name of
// DeviceInfo when it is ASCII): UTF-16 becomes UTF-8, a unit that is no character becomes
// U+FFFD, and a record too small for the text keeps whole characters only.
// Texts to the camera go the other way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "DcConfig.h"
#include "DcInternal.h"
#include "DcPropConvert.h"
#include "DcTestConfig.h"
#include "ptp/ObjectInfo.h"

namespace {

using Bytes = std::vector<uint8_t>;

void le(Bytes& out, uint64_t value, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A PTP string as the camera sends it: count byte, the units, terminator.
void ptpString(Bytes& out, const std::u16string& units)
{
    out.push_back(static_cast<uint8_t>(units.size() + 1));
    for (char16_t unit : units)
        le(out, unit, 2);
    le(out, 0, 2);
}

Bytes deviceInfo(const std::u16string& model)
{
    Bytes b;
    le(b, 100, 2);
    le(b, 0x00000006, 4);
    le(b, 100, 2);
    ptpString(b, u"");
    le(b, 0, 2);
    for (int array = 0; array < 5; ++array)
        le(b, 0, 4);
    ptpString(b, u"Halvo");
    ptpString(b, model);
    ptpString(b, u"V1.10");
    ptpString(b, u"0001");
    return b;
}

Bytes objectInfo(const std::u16string& filename)
{
    Bytes b(solvane::ptp::kObjectInfoFixedSize, 0);
    ptpString(b, filename);
    ptpString(b, u"20261218T141503");
    ptpString(b, u"");
    ptpString(b, u"");
    return b;
}

struct TextCase {
    const char* what;
    std::u16string camera;
    std::string utf8;
};

const TextCase kTexts[] = {
    {"ASCII", u"Y 20", "Y 20"},
    {"Latin-1 range", u"Café Ø", "Caf\xC3\xA9 \xC3\x98"},
    {"beyond Latin-1", u"\u03A9\u65E5\u672C", "\xCE\xA9\xE6\x97\xA5\xE6\x9C\xAC"},
    {"a pair of surrogates", u"\U0001D11E", "\xF0\x9D\x84\x9E"},
    {"a lone surrogate", std::u16string(1, char16_t(0xD800)) + u"A", "\xEF\xBF\xBD" "A"},
};

class DcCameraTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Selector 26 is a text property (PTP 0xD021, a string).
        ClearDcModelConfigs();
        ASSERT_TRUE(ParseConfigFile(dctest::modelBlock("Orvo0051", "V1", {{26, {"53281,2,0,0,0,1,0,65535,4117", ""}}})));
        ASSERT_TRUE(SelectDcModelConfig(1, "", nullptr, 0, false));
    }
    void TearDown() override { ClearDcModelConfigs(); }

    std::string propertyText(const Bytes& data)
    {
        DcPropData prop{};
        prop.usPropSel = 26;
        EXPECT_TRUE(MakeDCPropData(data.data(), data.size(), prop, 1));
        return std::string(prop.achText, prop.ucTextLength);
    }
    static std::string fileName(const Bytes& data)
    {
        const auto set = solvane::ptp::decodeObjectInfo(data);
        EXPECT_TRUE(set.ok());
        DcFileInfo info{};
        FileNameAndDateOf(*set, info);
        return info.achFileName;
    }
};

TEST_F(DcCameraTextTest, EveryTextRoadFromTheCameraGivesTheSameUtf8)
{
    for (const TextCase& text : kTexts) {
        SCOPED_TRACE(text.what);
        Bytes property;
        ptpString(property, text.camera);
        EXPECT_EQ(propertyText(property), text.utf8);
        // The model name names a model only in ASCII: any other text names none.
        const Bytes info = deviceInfo(text.camera);
        const bool ascii = std::all_of(text.camera.begin(), text.camera.end(), [](char16_t c) { return c < 0x80; });
        EXPECT_EQ(deviceInfoModelName(info.data(), info.size()), ascii ? text.utf8 : "");
        EXPECT_EQ(fileName(objectInfo(text.camera)), text.utf8);
    }
}

TEST_F(DcCameraTextTest, AFullRecordKeepsWholeCharacters)
{
    // 66 ASCII characters, then a two-byte one: the property record (67
    // bytes) has room for only its first byte, so it is left out.
    std::u16string longText(66, u'x');
    longText += u"\u00E9\u00E9";
    Bytes property;
    ptpString(property, longText);
    EXPECT_EQ(propertyText(property), std::string(66, 'x'));

    // The file name record holds 63 bytes: 62 ASCII and a three-byte
    // character do not fit, so the name ends before it.
    std::u16string name(62, u'n');
    name += u"\u65E5";
    const std::string kept = fileName(objectInfo(name));
    EXPECT_EQ(kept, std::string(62, 'n'));

    // The capture time still reads from the dataset after the name.
    const auto set = solvane::ptp::decodeObjectInfo(objectInfo(name));
    DcFileInfo info{};
    FileNameAndDateOf(*set, info);
    EXPECT_EQ(info.usYear, 2026);
    EXPECT_EQ(info.usSecond, 3);
}

TEST_F(DcCameraTextTest, TextsToTheCameraAreUtf16)
{
    DcPropData prop{};
    prop.usPropSel = 26;
    const std::string text = "Caf\xC3\xA9 \xE6\x97\xA5";
    std::memcpy(prop.achText, text.data(), text.size());
    prop.ucTextLength = static_cast<uint8_t>(text.size());
    uint8_t out[64] = {};
    const uint32_t length = MakePTPPropData(prop, out, sizeof out, 1);
    Bytes expected;
    ptpString(expected, u"Café \u65E5");
    ASSERT_EQ(length, expected.size());
    EXPECT_EQ(Bytes(out, out + length), expected);
    // And what the camera sends back reads as what was sent.
    EXPECT_EQ(propertyText(expected), text);
}

TEST_F(DcCameraTextTest, AModelNameLongerThanTheSessionRecordNamesNone)
{
    const Bytes fits = deviceInfo(std::u16string(63, u'M'));
    EXPECT_EQ(deviceInfoModelName(fits.data(), fits.size()), std::string(63, 'M'));
    const Bytes tooLong = deviceInfo(std::u16string(64, u'M'));
    EXPECT_EQ(deviceInfoModelName(tooLong.data(), tooLong.size()), "");
    // A dataset cut after the model still names it; one cut inside does not.
    const Bytes whole = deviceInfo(u"Y 20");
    const size_t afterModel = whole.size() - (1 + 6 * 2) - (1 + 5 * 2);
    EXPECT_EQ(deviceInfoModelName(whole.data(), afterModel), "Y 20");
    EXPECT_EQ(deviceInfoModelName(whole.data(), afterModel - 3), "");
}

} // namespace
