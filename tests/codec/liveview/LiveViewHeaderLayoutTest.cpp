#include "liveview/LiveViewHeaderLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace liveview_header;

namespace {

const char* const kNames[] = {
#define LIVE_VIEW_FIELD(name, bytes, at384, at512, at1024) #name,
#include "liveview/LiveViewHeaderFields.def"
#undef LIVE_VIEW_FIELD
};
constexpr std::size_t kFieldCount = std::size(kNames);

Field field(std::size_t i) { return static_cast<Field>(i); }

// The face list shares its first entry with the AF frame on purpose.
bool sharesOnPurpose(Field a, Field b)
{
    auto af = [](Field f) {
        return f == Field::afFrameWidth || f == Field::afFrameHeight || f == Field::afCentreX || f == Field::afCentreY;
    };
    return (a == Field::faceList && af(b)) || (b == Field::faceList && af(a));
}

} // namespace

// A mistyped offset in the table shows as a field that runs past its layout
// or over another field.
TEST(LiveViewHeaderLayout, EveryFieldFitsItsLayoutAndNoTwoOverlap)
{
    for (std::uint32_t layout : kLayouts) {
        SCOPED_TRACE(layout);
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            const auto p = place(field(i), layout);
            if (!p)
                continue;
            const std::size_t bytes = field(i) == Field::faceList ? faceRoom(layout) * kFaceEntryBytes : p->bytes;
            EXPECT_LE(p->at + bytes, layout) << kNames[i];
            for (std::size_t j = i + 1; j < kFieldCount; ++j) {
                const auto q = place(field(j), layout);
                if (!q || sharesOnPurpose(field(i), field(j)))
                    continue;
                const std::size_t other = field(j) == Field::faceList ? faceRoom(layout) * kFaceEntryBytes : q->bytes;
                EXPECT_TRUE(p->at + bytes <= q->at || q->at + other <= p->at) << kNames[i] << " and " << kNames[j];
            }
        }
    }
}

// What the writer puts in a field the reader takes out of the same place,
// big-endian; a field the layout lacks is neither written nor read, and an
// unknown size places nothing.
TEST(LiveViewHeaderLayout, WritesAndReadsEachFieldInItsPlace)
{
    for (std::uint32_t layout : kLayouts) {
        SCOPED_TRACE(layout);
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            SCOPED_TRACE(kNames[i]);
            std::vector<std::uint8_t> bytes(layout, 0);
            HeaderWriter w(bytes, layout);
            HeaderView v(bytes, layout);
            w.u16(field(i), 0xA1B2);
            const auto p = place(field(i), layout);
            if (!p) {
                EXPECT_EQ(std::vector<std::uint8_t>(layout, 0), bytes);
                EXPECT_EQ(0, v.u16(field(i)));
                continue;
            }
            EXPECT_EQ(0xA1, bytes[p->at]);
            EXPECT_EQ(0xB2, bytes[p->at + 1]);
            EXPECT_EQ(0xA1B2, v.u16(field(i)));
            EXPECT_EQ(0xA1, v.u8(field(i)));
        }
    }
    EXPECT_FALSE(place(Field::headerLength, 640));
    std::vector<std::uint8_t> four(4, 0);
    HeaderWriter w(four, 384);
    w.u32(Field::headerLength, 0x01020304);
    EXPECT_EQ((std::vector<std::uint8_t> {1, 2, 3, 4}), four);
    // A header cut short reads 0 past its end instead of reading beyond it.
    EXPECT_EQ(0u, HeaderView(four, 384).u32(Field::imageLength));
}
