#include "app/bridge/CHvCameraControl.h"
#include "../shared/CapturedLog.h"

#include <gtest/gtest.h>

#include <vector>

using solvane::bridge::CHvCameraControl;

namespace {

// A settings-state file written field by field, as the older application lays it out.
struct StateFile {
    std::vector<std::uint8_t> bytes{0xe0, 0xd9, 0xb0, 0x89, 0x60, 0xd1, 0xd2, 0x11, 0xa9, 0x0a, 0x00, 0xaa, 0x00,
        0xb1, 0xc1, 0xb7};
    StateFile& u8(std::uint8_t v) { bytes.push_back(v); return *this; }
    StateFile& u16(std::uint16_t v) { return u8(v & 0xff).u8(v >> 8); }
    StateFile& u32(std::uint32_t v) { return u16(v & 0xffff).u16(v >> 16); }
    StateFile& zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); return *this; }
    std::uint64_t read(CHvCameraControl& c) const { return c.SetState(bytes.data(), bytes.size()); }
};

// Fields 12 to 25 with recognisable values: compression 11, exposure mode 3, ISO 800, image size 2.
StateFile& commonFields(StateFile& f)
{
    return f.zeros(6).u16(11).u16(3).u16(0xfffe).u16(5).u16(0).u16(0xffff).u16(800).u16(1).u16(4).u16(0).u8(0).u16(2).u8(0);
}

TEST(SettingsState, SizesOfCompleteRecords)
{
    CHvCameraControl c;
    EXPECT_EQ(StateFile().read(c), 356u); // the signature alone: a whole version-32 record
    EXPECT_EQ(c.version(), 32);
    EXPECT_FALSE(c.value("SHD2ISOValue"));

    StateFile v1;
    v1.u16(1);
    commonFields(v1);
    CHvCameraControl one;
    EXPECT_EQ(v1.read(one), 46u);
    EXPECT_EQ(one.value("SHD2ImageCompressionValue"), 11);
    EXPECT_EQ(one.value("SHD2ShutterSpeedValue"), -2);
    EXPECT_EQ(one.value("SHD2ExposureCompValue"), -1);
    EXPECT_EQ(one.value("SHD2ISOValue"), 800);
    EXPECT_EQ(one.value("SHD2ImageSizeValue"), 2);
    EXPECT_FALSE(one.value("SHD2ISOAuto")); // a version-4 field

    for (auto [peek, size] : {std::pair<std::uint32_t, std::uint64_t>{255, 444}, {256, 435}}) {
        StateFile v36;
        v36.u16(36).zeros(4 + 14 + 2).u32(peek).zeros(600);
        CHvCameraControl c36;
        EXPECT_EQ(v36.read(c36), size) << peek;
    }
}

TEST(SettingsState, FieldSixDecidesTheWidthOfWhatFollows)
{
    // 256: three single bytes, and the peeked fourth byte already belongs to field 7.
    // The peek looks at the length's low 16 bits only: a file of 64 KiB and 20
    // bytes has too few for it, so its 256 counts as 0.
    const struct {
        std::uint32_t peek;
        std::size_t rest;
        std::size_t length; // 0: as written
    } cases[] = {{256, 3, 0}, {255, 8 + 4, 0}, {256, 8 + 4, 0x10000 + 20}};
    for (const auto& [peek, rest, length] : cases) {
        StateFile f;
        f.u16(4).zeros(4).u16(0x104).u32(peek).zeros(rest);
        f.u16(0).u16(0xfffb).u8(1).u8(0); // fields 8 to 11: flash compensation -5, ISO auto on
        commonFields(f);
        if (length)
            f.zeros(length - f.bytes.size());
        CHvCameraControl c;
        f.read(c);
        EXPECT_EQ(c.GetCameraModel(), 0x104);
        EXPECT_EQ(c.value("SHD2InternalFlashCompValue"), -5) << peek;
        EXPECT_EQ(c.value("SHD2ISOAuto"), 1) << peek;
        EXPECT_EQ(c.value("SHD2ISOValue"), 800) << peek;
    }
}

// A field's bytes are copied unchanged for the widths of a number; any other
// width leaves the destination alone.
TEST(SettingsState, ConvertCopiesOneFieldOfANumbersWidth)
{
    const std::uint8_t source[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (std::size_t width = 0; width <= 9; ++width) {
        std::uint8_t destination[9] = {};
        CHvCameraControl::ConvertFromCommon(source, destination, width);
        const bool copies = width == 1 || width == 2 || width == 4 || width == 8;
        for (std::size_t i = 0; i < 9; ++i)
            EXPECT_EQ(destination[i], copies && i < width ? source[i] : 0) << "width " << width << ", byte " << i;
    }
}

TEST(SettingsState, CameraTypeFromTheModelUpToVersionEight)
{
    for (auto [version, type] : {std::pair<std::uint16_t, std::int32_t>{8, 1}, {9, 7}}) {
        StateFile f;
        f.u16(version).zeros(4).zeros(14).u16(0x104).u32(0).zeros(8).zeros(4 + 2 + 2 + 1 + 1);
        commonFields(f);
        f.zeros(8 + 2 + 2).u16(7).zeros(40);
        CHvCameraControl c;
        f.read(c);
        EXPECT_EQ(c.GetCameraType(), type) << version;
    }
}

// A damaged or truncated file hands on only what it held: a field cut off
// at the end has no value, and nothing is read past the buffer.
TEST(SettingsState, ForeignAndTruncatedFiles)
{
    StateFile wrong;
    wrong.bytes[7] ^= 1;
    wrong.u16(1).zeros(40);
    CHvCameraControl c;
    {
        CapturedLog log;
        EXPECT_EQ(wrong.read(c), 0u);
        EXPECT_EQ(log.lines, (CapturedLog::Lines {{solvane::applog::Level::output, "CHvUSM::SetState: GUID does not match."}}));
    }
    EXPECT_EQ(c.version(), 32);
    EXPECT_EQ(c.SetState(wrong.bytes.data(), 10), 0u);

    StateFile v3;
    v3.u16(3).zeros(4);
    commonFields(v3);
    v3.bytes.resize(50); // the last two fields' bytes are missing
    CHvCameraControl t;
    v3.read(t);
    EXPECT_EQ(t.value("SHD2ISOValue"), 800);
    EXPECT_FALSE(t.value("SHD2ImageSizeValue"));
}

} // namespace
