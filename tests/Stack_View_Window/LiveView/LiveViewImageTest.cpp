#include "LiveViewImage.h"

#include <gtest/gtest.h>
#include "TestJpeg.h"

using namespace solvane::liveview;

namespace {

// A small frame: the left half black, the right half one grey level.
std::vector<std::uint8_t> jpegOf(int w, int h, std::uint8_t grey)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * h * 3));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[static_cast<std::size_t>((y * w + x) * 3 + c)] = x < w / 2 ? 0 : grey;
    return encodeJpeg(rgb, w, h, TJSAMP_444, 100);
}

} // namespace

TEST(LiveViewImage, DecodesAndCountsLevels)
{
    const auto jpeg = jpegOf(16, 8, 200);
    const auto frame = decodeJpeg(jpeg);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 16);
    EXPECT_EQ(frame->height, 8);
    const auto y = histogramYData(*frame);
    // 64 black pixels in every channel: 0.01 * (0.299 + 0.587 + 0.114) * 64.
    EXPECT_NEAR(y[0], 0.64, 1e-9);
    double total = 0;
    for (double v : y)
        total += v;
    EXPECT_NEAR(total, 1.28, 1e-9); // every pixel counted once per channel
    EXPECT_NEAR(y[199] + y[200] + y[201], 0.64, 1e-9);
}

TEST(LiveViewImage, RefusesBadBytes)
{
    std::string why;
    const std::vector<std::uint8_t> junk {0xFF, 0xD8, 0x00, 0x01, 0x02};
    EXPECT_FALSE(decodeJpeg(junk, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(decodeJpeg({}));
    auto jpeg = jpegOf(64, 64, 10);
    jpeg.resize(jpeg.size() - 2); // without its end marker a frame still shows what arrived
    EXPECT_TRUE(decodeJpeg(jpeg));
    jpeg.resize(40); // cut inside the headers
    EXPECT_FALSE(decodeJpeg(jpeg));
    const DecodedFrame empty;
    for (double v : histogramYData(empty))
        EXPECT_EQ(v, 0);
}
