// Thumbnail decoding on JPEGs that the test makes: the sampling layouts we
// accept, sizes that do not fill whole blocks, and what stays JPEG.

#include <gtest/gtest.h>

#include <turbojpeg.h>

#include <cstring>
#include <vector>

#include "DcThumbnail.h"

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// Left half red, right half blue.
std::vector<uint8_t> halves(int width, int height)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 3));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &pixels[static_cast<size_t>((y * width + x) * 3)];
            const bool left = x < width / 2;
            p[0] = left ? 220 : 20;
            p[1] = 30;
            p[2] = left ? 20 : 220;
        }
    return pixels;
}

std::vector<uint8_t> makeJpeg(int width, int height, int subsampling, int flags = 0)
{
    tjhandle tj = tjInitCompress();
    const std::vector<uint8_t> pixels = halves(width, height);
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(tj, pixels.data(), width, width * 3, height, TJPF_RGB, &jpeg, &size, subsampling, 95,
                               flags);
    std::vector<uint8_t> out;
    if (rc == 0)
        out.assign(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(tj);
    return out;
}

Rgb pixel(const std::vector<uint8_t>& image, int width, int x, int y)
{
    const uint8_t* p = &image[static_cast<size_t>((y * width + x) * 3)];
    return {p[0], p[1], p[2]};
}

void near(Rgb got, Rgb want)
{
    EXPECT_NEAR(got.r, want.r, 24);
    EXPECT_NEAR(got.g, want.g, 24);
    EXPECT_NEAR(got.b, want.b, 24);
}

std::vector<uint8_t> inBuffer(const std::vector<uint8_t>& jpeg)
{
    std::vector<uint8_t> buffer(kThumbnailBytes, 0);
    std::memcpy(buffer.data(), jpeg.data(), std::min(jpeg.size(), buffer.size()));
    return buffer;
}

TEST(DcThumbnail, AcceptedSamplingsDecodeToUnpaddedRgbRows)
{
    struct Case {
        int subsampling;
        int width;
        int height;
    };
    // 150 x 100 fills no whole 16 x 16 block: the padding stays inside the decoder.
    const Case cases[] = {{TJSAMP_444, 160, 120}, {TJSAMP_422, 160, 120}, {TJSAMP_420, 160, 120},
                          {TJSAMP_420, 150, 100}, {TJSAMP_422, 150, 100}, {TJSAMP_GRAY, 160, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sampling " << c.subsampling << " " << c.width << "x" << c.height);
        const std::vector<uint8_t> jpeg = makeJpeg(c.width, c.height, c.subsampling);
        ASSERT_FALSE(jpeg.empty());
        std::vector<uint8_t> buffer = inBuffer(jpeg);
        ASSERT_EQ(DecodeThumbnailInPlace(buffer.data(), buffer.size(), jpeg.size()), ThumbResult::Decoded);
        if (c.subsampling == TJSAMP_GRAY) {
            const Rgb left = pixel(buffer, c.width, 2, 2);
            EXPECT_EQ(left.r, left.g);
            continue;
        }
        // Rows are width x 3 bytes: the last row's right edge is still blue.
        near(pixel(buffer, c.width, 2, 2), {220, 30, 20});
        near(pixel(buffer, c.width, c.width - 3, c.height - 1), {20, 30, 220});
        near(pixel(buffer, c.width, 2, c.height - 1), {220, 30, 20});
    }
}

TEST(DcThumbnail, WhatIsNotDecoded)
{
    // Too large for the 160 x 120 contract.
    const std::vector<uint8_t> large = makeJpeg(320, 240, TJSAMP_420);
    std::vector<uint8_t> buffer(large.size() + kThumbnailBytes, 0);
    std::memcpy(buffer.data(), large.data(), large.size());
    EXPECT_EQ(DecodeThumbnailInPlace(buffer.data(), buffer.size(), large.size()), ThumbResult::TooLarge);

    // Progressive and 4:4:0 stay JPEG, untouched.
    for (const auto& jpeg : {makeJpeg(160, 120, TJSAMP_420, TJFLAG_PROGRESSIVE), makeJpeg(160, 120, TJSAMP_440)}) {
        ASSERT_FALSE(jpeg.empty());
        std::vector<uint8_t> kept = inBuffer(jpeg);
        EXPECT_EQ(DecodeThumbnailInPlace(kept.data(), kept.size(), jpeg.size()), ThumbResult::LeftAsJpeg);
        EXPECT_EQ(std::memcmp(kept.data(), jpeg.data(), jpeg.size()), 0);
    }

    // Not a JPEG at all, and a buffer too small for the picture.
    std::vector<uint8_t> junk(kThumbnailBytes, 0x42);
    EXPECT_EQ(DecodeThumbnailInPlace(junk.data(), junk.size(), 100), ThumbResult::LeftAsJpeg);
    EXPECT_EQ(DecodeThumbnailInPlace(junk.data(), 1000, 100), ThumbResult::LeftAsJpeg);
}

TEST(DcThumbnail, ATruncatedThumbnailNeverReadsPastItsData)
{
    const std::vector<uint8_t> jpeg = makeJpeg(160, 120, TJSAMP_420);
    for (size_t cut : {size_t{20}, jpeg.size() / 3, jpeg.size() - 10}) {
        std::vector<uint8_t> buffer(kThumbnailBytes, 0);
        std::memcpy(buffer.data(), jpeg.data(), cut);
        const ThumbResult result = DecodeThumbnailInPlace(buffer.data(), buffer.size(), cut);
        EXPECT_TRUE(result == ThumbResult::Decoded || result == ThumbResult::LeftAsJpeg) << cut;
        if (result == ThumbResult::Decoded) // the part that arrived is the picture
            near(pixel(buffer, 160, 2, 2), {220, 30, 20});
    }
}

} // namespace
