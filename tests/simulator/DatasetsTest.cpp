/*
 * Checks the bytes produced by the simulator's dataset builders, value parser and live view header
 * builder. Layouts are pinned either as complete literal byte vectors or by reading fields back at
 * fixed offsets. Hand-built properties cover the exact encodings, while the y20 camera table
 * supplies the checks that run over a whole model. Dataset fields are read little-endian and live
 * view fields big-endian. Where variable-length fields follow one another, a cursor moves through
 * the buffer, so those reads must stay in dataset order.
 */
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "simulator/core/Datasets.h"
#include "simulator/core/LiveViewHeader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives the fields common to the descriptor cases. Range limits and enumeration values are left to
// the caller, which has to add them before the property reaches propDesc.
sim::PropertyModel prop(std::uint32_t code, std::uint16_t type, sim::PropForm form, sim::PropValue def,
                        sim::PropValue cur)
{
    sim::PropertyModel p;
    p.code = code;
    p.dataType = type;
    p.settable = true;
    p.form = form;
    p.factoryDefault = def;
    p.current = cur;
    return p;
}

// The expected bytes are the complete descriptor, so a missing, extra or shifted byte fails the
// case.
struct DescCase {
    const char* name;
    sim::PropertyModel property;
    bool extended;
    Bytes expected;
};

TEST(SimulatorDatasets, DevicePropDescLayouts)
{
    sim::PropertyModel range8 = prop(0x5001, 2, sim::PropForm::range, std::int64_t{100}, std::int64_t{87});
    // Makes the access byte at offset 4 zero; the other cases keep the 1 that settable gives.
    range8.settable = false;
    range8.minimum = 0, range8.maximum = 100, range8.step = 1;
    // The default 400 is not among the listed values and is still written as is: 400 is 0x0190, so
    // it appears as 90 01. The enumeration then has form byte 2, a two-byte count and the values.
    sim::PropertyModel enum16 = prop(0x5007, 4, sim::PropForm::enumeration, std::int64_t{400}, std::int64_t{560});
    enum16.values = {std::int64_t{280}, std::int64_t{560}};
    // Negative numbers go out as two's complement of the type's width: -333 becomes 0xFEB3, stored
    // as B3 FE.
    sim::PropertyModel bias = prop(0x5010, 3, sim::PropForm::enumeration, std::int64_t{0}, std::int64_t{-333});
    bias.values = {std::int64_t{-333}, std::int64_t{333}};
    // A string is written as a count byte and two-byte characters. The count includes the
    // terminator, so "AB" has count 3 and takes 1 + 3 * 2 = 7 bytes.
    sim::PropertyModel text = prop(0x5011, 0xFFFF, sim::PropForm::none, std::string("AB"), std::string(""));
    // This code needs more than 16 bits, so the case uses the extended form. Its code field takes
    // four bytes, 11 D0 01 00, and each later field moves by two.
    sim::PropertyModel ext = prop(0x1D011, 2, sim::PropForm::enumeration, std::int64_t{0}, std::int64_t{1});
    ext.values = {std::int64_t{0}, std::int64_t{2}};
    // The value is held as a positive 64-bit integer, and its low four bytes are what the
    // descriptor carries.
    sim::PropertyModel word = prop(0xD100, 6, sim::PropForm::none, std::int64_t{0x000100FA}, std::int64_t{0xFFFFFFFF});

    const DescCase cases[] = {
        {"uint8 range", range8, false, {0x01, 0x50, 0x02, 0x00, 0x00, 100, 87, 0x01, 0, 100, 1}},
        {"uint16 enum", enum16, false, {0x07, 0x50, 0x04, 0x00, 0x01, 0x90, 0x01, 0x30, 0x02, 0x02, 0x02, 0x00, 0x18, 0x01, 0x30, 0x02}},
        {"int16 enum", bias, false, {0x10, 0x50, 0x03, 0x00, 0x01, 0, 0, 0xB3, 0xFE, 0x02, 0x02, 0x00, 0xB3, 0xFE, 0x4D, 0x01}},
        {"string", text, false, {0x11, 0x50, 0xFF, 0xFF, 0x01, 3, 'A', 0, 'B', 0, 0, 0, 0, 0x00}},
        {"extended uint8 enum", ext, true, {0x11, 0xD0, 0x01, 0x00, 0x02, 0x00, 0x01, 0, 1, 0x02, 0x02, 0x00, 0, 2}},
        {"uint32 no form", word, false, {0x00, 0xD1, 0x06, 0x00, 0x01, 0xFA, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
    };
    for (const DescCase& c : cases)
        EXPECT_EQ(sim::dataset::propDesc(c.property, c.extended), c.expected) << c.name;
}

TEST(SimulatorDatasets, DescriptorFieldsSitWhereTheControllerReadsThem)
{
    // With N the width: default at 5, current at 5 + N, form at 5 + 2N; the extended form two bytes further.
    const sim::CameraModel model = simtest::y20();
    for (const sim::PropertyModel& p : model.properties) {
        const int n = sim::datatype::width(p.dataType);
        // Without a fixed width there is no N to compute offsets from, and the value may not be
        // the integer that std::get asks for below.
        if (n == 0)
            continue;
        for (bool extended : {false, true}) {
            // The short form has a two-byte code field, which cannot hold such a code.
            if (!extended && p.code > 0xFFFF)
                continue;
            const Bytes d = sim::dataset::propDesc(p, extended);
            // Stops here on an empty result, because the reads below index straight into the
            // vector.
            ASSERT_FALSE(d.empty()) << p.name;
            const std::size_t shift = extended ? 2 : 0;
            SCOPED_TRACE(p.name);
            EXPECT_EQ(simtest::le(d, 2 + shift, 2), p.dataType);
            // le() returns the field zero-extended while the model holds a signed 64-bit number,
            // so the latter is cut to the field's width. For n = 2 the mask is 0xFFFF, and -333
            // compares as 0xFEB3. Width 8 is handled apart because shifting a 64-bit value by 64
            // is undefined.
            const std::uint64_t mask = n == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
            EXPECT_EQ(simtest::le(d, 5 + shift + n, n), static_cast<std::uint64_t>(std::get<std::int64_t>(p.current)) & mask);
            EXPECT_EQ(d[5 + shift + 2 * n], p.form == sim::PropForm::none ? 0 : p.form == sim::PropForm::range ? 1 : 2);
        }
    }
}

// Covers the opposite direction to propDesc: raw bytes to a typed value, with nullopt for bytes
// that do not fit the type.
TEST(SimulatorDatasets, ParseValueByType)
{
    struct Case {
        std::uint16_t type;
        Bytes bytes;
        std::optional<sim::PropValue> expected;
    };
    // Signedness follows the type: B3 FE as type 3 gives -333, while four FF bytes as type 6 give
    // 4294967295. Refused inputs are one byte for the two-byte type 4, a string count of 4
    // followed by a single character, and a string lacking its count byte.
    const Case cases[] = {
        {2, {7}, sim::PropValue(std::int64_t{7})},
        {3, {0xB3, 0xFE}, sim::PropValue(std::int64_t{-333})},
        {6, {0xFF, 0xFF, 0xFF, 0xFF}, sim::PropValue(std::int64_t{0xFFFFFFFF})},
        {4, {1}, std::nullopt},
        {0xFFFF, {3, 'H', 0, 'i', 0, 0, 0}, sim::PropValue(std::string("Hi"))},
        {0xFFFF, {0}, sim::PropValue(std::string())},
        {0xFFFF, {4, 'H', 0}, std::nullopt},
        {0xFFFF, {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sim::dataset::parseValue(c.type, c.bytes), c.expected);
}

TEST(SimulatorDatasets, DeviceInfoOrderAndAcceptance)
{
    const sim::CameraModel model = simtest::y20();
    // The property codes come from the second argument, which is why the third array is compared
    // with this list and not with the model's table.
    const Bytes d = sim::dataset::deviceInfo(model, {0x5001, 0xD100});
    std::size_t at = 0;
    EXPECT_EQ(simtest::le(d, 0, 2), 100u);
    EXPECT_EQ(simtest::le(d, 2, 4), model.identity.vendorExtensionId);
    // The first string starts after 2 + 4 + 2 fixed bytes. The two bytes at offset 6 are skipped
    // unchecked.
    at = 8;
    EXPECT_EQ(simtest::ptpString(d, at), model.identity.vendorExtensionDesc);
    at += 2; // functional mode
    std::vector<std::vector<std::uint16_t>> arrays;
    // Five arrays follow, each a four-byte count and two-byte codes. All have to be walked, even
    // those not compared, since their lengths decide where the strings begin.
    for (int i = 0; i < 5; ++i) {
        const std::uint32_t n = simtest::le(d, at, 4);
        at += 4;
        std::vector<std::uint16_t> list;
        for (std::uint32_t k = 0; k < n; ++k, at += 2)
            list.push_back(static_cast<std::uint16_t>(simtest::le(d, at, 2)));
        arrays.push_back(list);
    }
    EXPECT_EQ(arrays[0], model.operations);
    EXPECT_EQ(arrays[2], (std::vector<std::uint16_t>{0x5001, 0xD100}));
    EXPECT_EQ(simtest::ptpString(d, at), "Halvo Corporation");
    EXPECT_EQ(simtest::ptpString(d, at), "Y 20");
    EXPECT_EQ(simtest::ptpString(d, at), "V1.10");
    EXPECT_EQ(simtest::ptpString(d, at), model.identity.serialNumber);
    // Ending exactly at the size shows that no field was left over or misread in length.
    EXPECT_EQ(at, d.size());
    // The network initiator accepts a DeviceInfo only with non-zero bytes in 65..96 and 97..128.
    ASSERT_GE(d.size(), 129u);
    for (std::size_t start : {65u, 97u})
        EXPECT_TRUE(std::any_of(d.begin() + start, d.begin() + start + 32, [](std::uint8_t b) { return b != 0; }));
    // The driver lists a camera that can change its mode and answers the vendor-code request.
    for (std::uint16_t op : {0x9439, 0x90C2, 0x941C})
        EXPECT_NE(std::find(arrays[0].begin(), arrays[0].end(), op), arrays[0].end());
}

TEST(SimulatorDatasets, ObjectInfoAndLists)
{
    sim::CameraObject o;
    o.storageId = 0x00010001;
    o.format = 0x3801;
    // The content does not matter here; its size, 1000, is what appears at offset 8. The
    // thumbnail's 50 bytes likewise show up as the length at offset 14.
    o.bytes = std::make_shared<const std::vector<std::uint8_t>>(1000);
    o.thumbnail.resize(50);
    o.width = 1536;
    o.height = 1024;
    o.sequence = 3;
    o.filename = "A.JPG";
    o.captureDate = "20260102T030405";
    const Bytes d = sim::dataset::objectInfo(o);
    EXPECT_EQ(simtest::le(d, 0, 4), 0x00010001u);
    EXPECT_EQ(simtest::le(d, 4, 2), 0x3801u);
    EXPECT_EQ(simtest::le(d, 8, 4), 1000u);
    EXPECT_EQ(simtest::le(d, 12, 2), 0x3801u);
    EXPECT_EQ(simtest::le(d, 14, 4), 50u);
    // The test sets no thumbnail dimensions, so 160 by 120 comes from the code under test.
    EXPECT_EQ(simtest::le(d, 18, 4), 160u);
    EXPECT_EQ(simtest::le(d, 22, 4), 120u);
    EXPECT_EQ(simtest::le(d, 26, 4), 1536u);
    EXPECT_EQ(simtest::le(d, 30, 4), 1024u);
    EXPECT_EQ(simtest::le(d, 48, 4), 3u);
    // The strings start right after the four-byte sequence number at 48. Each call moves the
    // cursor to the next one.
    std::size_t at = 52;
    EXPECT_EQ(simtest::ptpString(d, at), "A.JPG");
    EXPECT_EQ(simtest::ptpString(d, at), "20260102T030405");

    EXPECT_EQ(sim::dataset::u32List({1, 0x0F000002}), (Bytes{2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0x0F}));
    // An event list has a two-byte count, then for each event a two-byte code, a two-byte
    // parameter count and four-byte parameters. Here that is 2 + 8 + 4 = 14 bytes; an event
    // without parameters still carries its zero count.
    const Bytes events = sim::dataset::eventList({{0x4002, {0x58000001}}, {0x400D, {}}});
    EXPECT_EQ(events, (Bytes{2, 0, 0x02, 0x40, 1, 0, 1, 0, 0, 0x58, 0x0D, 0x40, 0, 0}));
}

TEST(SimulatorLiveViewHeader, LayoutsBySize)
{
    sim::LiveViewFrameState s;
    s.jpegWidth = 640;
    s.jpegHeight = 424;
    s.jpegLength = 0x12345;
    s.movieRecording = 1;
    s.rollInteger = 5;
    s.rollDecimal = 0x8000;
    struct Case {
        std::uint32_t size;
        std::size_t jpegW, length, recState, roll;
    };
    // The requested size selects the layout. Sizes 512 and 1024 share the JPEG offsets but differ
    // in recording state and roll, whereas 384 places all of them elsewhere.
    for (const Case c : {Case{512, 28, 12, 392, 404}, Case{1024, 28, 12, 828, 840}, Case{384, 8, 4, 68, 52}}) {
        const Bytes h = sim::makeLiveViewHeader(c.size, s);
        // Must hold before the fixed offsets are read, as be() does not check them against the
        // size.
        ASSERT_EQ(h.size(), c.size);
        EXPECT_EQ(simtest::be(h, c.jpegW, 2), 640u) << c.size;
        EXPECT_EQ(simtest::be(h, c.jpegW + 2, 2), 424u) << c.size;
        EXPECT_EQ(simtest::be(h, c.length, 4), 0x12345u) << c.size;
        EXPECT_EQ(h[c.recState], 1) << c.size;
        EXPECT_EQ(simtest::be(h, c.roll, 2), 5u) << c.size;
        EXPECT_EQ(simtest::be(h, c.roll + 2, 2), 0x8000u) << c.size;
    }
    // A size without a layout gives an empty header instead of the nearest match.
    EXPECT_TRUE(sim::makeLiveViewHeader(600, s).empty());
}

} // namespace
