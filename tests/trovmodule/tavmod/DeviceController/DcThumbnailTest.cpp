// Thumbnail decoding on JPEGs that the test makes: the sampling layouts we
// accept with their row strides, sizes that do not fill whole blocks, what
// does not fit the image, and what stays JPEG.

#include <gtest/gtest.h>

#include <turbojpeg.h>

#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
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

// The pixel at x, y of an image whose rows are `stride` bytes.
Rgb pixel(const std::vector<uint8_t>& image, size_t stride, int x, int y, int components = 3)
{
    const uint8_t* p = &image[static_cast<size_t>(y) * stride + static_cast<size_t>(x * components)];
    return components == 3 ? Rgb{p[0], p[1], p[2]} : Rgb{p[0], p[0], p[0]};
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

// The first segment of a marker, or nullptr.
uint8_t* segment(std::vector<uint8_t>& jpeg, uint8_t marker)
{
    for (size_t i = 2; i + 4 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker)
            return &jpeg[i + 4];
    return nullptr;
}

TEST(DcThumbnail, RowsAreWholeBlocksWideAndGreyHasOneByte)
{
    struct Case {
        int subsampling;
        int width;
        int height;
        size_t stride;
        int components;
    };
    // Rows are the width in whole blocks (8, or 16 when Y is sampled 2x1 or
    // 2x2) times the components; 150 x 100 fills no whole block.
    const Case cases[] = {{TJSAMP_444, 160, 120, 480, 3}, {TJSAMP_422, 160, 120, 480, 3},
                          {TJSAMP_420, 150, 100, 480, 3}, {TJSAMP_422, 150, 100, 480, 3},
                          {TJSAMP_444, 150, 100, 456, 3}, {TJSAMP_444, 80, 60, 240, 3},
                          {TJSAMP_420, 80, 60, 240, 3},   {TJSAMP_GRAY, 160, 120, 160, 1},
                          {TJSAMP_GRAY, 150, 100, 152, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sampling " << c.subsampling << " " << c.width << "x" << c.height);
        const std::vector<uint8_t> jpeg = makeJpeg(c.width, c.height, c.subsampling);
        ASSERT_FALSE(jpeg.empty());
        JpegInfo info;
        ASSERT_TRUE(JpegPrepare(jpeg.data(), jpeg.size(), info));
        EXPECT_EQ(info.stride, c.stride);
        EXPECT_EQ(info.components, c.components);
        std::vector<uint8_t> buffer = inBuffer(jpeg);
        ASSERT_EQ(DecodeThumbnailInPlace(buffer.data(), buffer.size(), jpeg.size()), ThumbResult::Decoded);
        if (c.components == 1) {
            // Grey: the red half is darker than the blue one only by luminance.
            const Rgb left = pixel(buffer, c.stride, 2, 2, 1);
            const Rgb right = pixel(buffer, c.stride, c.width - 3, c.height - 1, 1);
            EXPECT_NEAR(left.r, 86, 12);
            EXPECT_NEAR(right.r, 49, 12);
            continue;
        }
        near(pixel(buffer, c.stride, 2, 2), {220, 30, 20});
        near(pixel(buffer, c.stride, c.width - 3, c.height - 1), {20, 30, 220});
        near(pixel(buffer, c.stride, 2, c.height - 1), {220, 30, 20});
    }
}

TEST(DcThumbnail, APictureMustFitThe57600ByteImage)
{
    // Y 2x1 fills it exactly; Y 2x2 needs 128 rows of 480 bytes (61,440).
    const std::vector<uint8_t> fits = makeJpeg(160, 120, TJSAMP_422);
    JpegInfo info;
    ASSERT_TRUE(JpegPrepare(fits.data(), fits.size(), info));
    EXPECT_EQ(info.imageBytes, kThumbnailBytes);
    for (const auto& [jpeg, what] : {std::pair{makeJpeg(160, 120, TJSAMP_420), "Y 2x2 blocks"},
                                     std::pair{makeJpeg(200, 150, TJSAMP_444), "30,000 pixels"},
                                     std::pair{makeJpeg(320, 240, TJSAMP_420), "320 x 240"}}) {
        std::vector<uint8_t> buffer(jpeg.size() + kThumbnailBytes, 0);
        std::memcpy(buffer.data(), jpeg.data(), jpeg.size());
        EXPECT_EQ(DecodeThumbnailInPlace(buffer.data(), buffer.size(), jpeg.size()), ThumbResult::TooLarge) << what;
    }
}

TEST(DcThumbnail, ThreeComponentsNamedRgbAreNotConverted)
{
    std::vector<uint8_t> jpeg = makeJpeg(80, 60, TJSAMP_444);
    uint8_t* frame = segment(jpeg, 0xC0);
    uint8_t* scan = segment(jpeg, 0xDA);
    ASSERT_TRUE(frame != nullptr && scan != nullptr);
    ASSERT_EQ(frame[5], 3);
    frame[6] = 72;
    scan[1] = 72;
    std::vector<uint8_t> buffer = inBuffer(jpeg);
    ASSERT_EQ(DecodeThumbnailInPlace(buffer.data(), buffer.size(), jpeg.size()), ThumbResult::Decoded);
    // The red half's Y, Cb and Cr, stored as they are.
    near(pixel(buffer, 240, 2, 2), {86, 91, 224});
}

// A JPEG made with the library's own encoder, which the simple interface
// does not offer: a restart marker after every block row, or one scan per
// component instead of one interleaved scan.
std::vector<uint8_t> makeJpegWith(int width, int height, bool restarts, bool scanPerComponent)
{
    const std::vector<uint8_t> pixels = halves(width, height);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    for (int i = 0; i < 3; ++i)
        cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    cinfo.restart_in_rows = restarts ? 1 : 0;
    jpeg_scan_info scans[3] = {};
    for (int i = 0; i < 3; ++i) {
        scans[i].comps_in_scan = 1;
        scans[i].component_index[0] = i;
        scans[i].Se = 63;
    }
    if (scanPerComponent) {
        cinfo.scan_info = scans;
        cinfo.num_scans = 3;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(&pixels[static_cast<size_t>(cinfo.next_scanline) * width * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> jpeg(out, out + size);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return jpeg;
}

// Any restart marker is taken where one is due: 0xFFD3 in place of 0xFFD0.
TEST(DcThumbnail, AnyRestartMarkerIsTakenWhereOneIsDue)
{
    std::vector<uint8_t> jpeg = makeJpegWith(80, 60, true, false);
    ASSERT_NE(segment(jpeg, 0xDD), nullptr) << "a restart interval";
    const uint8_t* scan = segment(jpeg, 0xDA);
    ASSERT_NE(scan, nullptr);
    auto first = std::find_if(jpeg.begin() + (scan - jpeg.data()), jpeg.end() - 1,
                              [&](const uint8_t& b) { return b == 0xFF && (&b)[1] == 0xD0; });
    ASSERT_NE(first, jpeg.end() - 1);
    first[1] = 0xD3;
    std::vector<uint8_t> buffer = inBuffer(jpeg);
    ASSERT_EQ(DecodeThumbnailInPlace(buffer.data(), buffer.size(), jpeg.size()), ThumbResult::Decoded);
    near(pixel(buffer, 240, 2, 59), {220, 30, 20});
    near(pixel(buffer, 240, 77, 59), {20, 30, 220});
}

TEST(DcThumbnail, WhatIsNotDecoded)
{
    std::vector<uint8_t> wide = makeJpeg(160, 120, TJSAMP_444);
    uint8_t* table = segment(wide, 0xDB);
    ASSERT_NE(table, nullptr);
    table[0] |= 0x10; // a 16-bit quantisation table
    // Progressive, 4:4:0 and 16-bit tables stay JPEG, untouched.
    for (const auto& jpeg :
         {makeJpeg(160, 120, TJSAMP_420, TJFLAG_PROGRESSIVE), makeJpeg(160, 120, TJSAMP_440), wide}) {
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
    const std::vector<uint8_t> jpeg = makeJpeg(160, 120, TJSAMP_422);
    for (size_t cut : {size_t{20}, jpeg.size() / 3, jpeg.size() - 10}) {
        std::vector<uint8_t> buffer(kThumbnailBytes, 0);
        std::memcpy(buffer.data(), jpeg.data(), cut);
        const ThumbResult result = DecodeThumbnailInPlace(buffer.data(), buffer.size(), cut);
        EXPECT_TRUE(result == ThumbResult::Decoded || result == ThumbResult::LeftAsJpeg) << cut;
        if (result == ThumbResult::Decoded) // the part that arrived is the picture
            near(pixel(buffer, 480, 2, 2), {220, 30, 20});
    }
}

// Between segments any two bytes are a marker, skipped by its length when it
// is none the decoder reads.
TEST(DcThumbnail, AnUnknownMarkerIsSkippedByItsLength)
{
    const std::vector<uint8_t> plain = makeJpeg(80, 60, TJSAMP_444);
    std::vector<uint8_t> jpeg(plain.begin(), plain.begin() + 2);
    for (uint8_t b : {0x12, 0x34, 0x00, 0x04, 0xAA, 0xBB})
        jpeg.push_back(b);
    jpeg.insert(jpeg.end(), plain.begin() + 2, plain.end());
    std::vector<uint8_t> buffer = inBuffer(jpeg);
    ASSERT_EQ(DecodeThumbnailInPlace(buffer.data(), buffer.size(), jpeg.size()), ThumbResult::Decoded);
    near(pixel(buffer, 240, 2, 2), {220, 30, 20});
}

// A code-table segment must hold at least one byte; one too short for a
// table is skipped.
TEST(DcThumbnail, AnEmptyCodeTableSegmentFailsThePreparation)
{
    const std::vector<uint8_t> plain = makeJpeg(80, 60, TJSAMP_444);
    const std::pair<std::vector<uint8_t>, bool> cases[] = {
        {{0xFF, 0xC4, 0x00, 0x02}, false},
        {{0xFF, 0xC4, 0x00, 0x03, 0x00}, true},
    };
    for (const auto& [extra, prepared] : cases) {
        std::vector<uint8_t> jpeg(plain.begin(), plain.begin() + 2);
        jpeg.insert(jpeg.end(), extra.begin(), extra.end());
        jpeg.insert(jpeg.end(), plain.begin() + 2, plain.end());
        JpegInfo info;
        EXPECT_EQ(JpegPrepare(jpeg.data(), jpeg.size(), info), prepared) << extra.size();
    }
}

// The layout is the first scan's: a frame of three components whose first
// scan holds only Y is a grey thumbnail of Y.
TEST(DcThumbnail, AScanOfOneComponentOfThreeIsGrey)
{
    const std::vector<uint8_t> jpeg = makeJpegWith(80, 60, false, true);
    JpegInfo info;
    ASSERT_TRUE(JpegPrepare(jpeg.data(), jpeg.size(), info));
    EXPECT_EQ(info.components, 1);
    EXPECT_EQ(info.stride, 80u);
    std::vector<uint8_t> buffer = inBuffer(jpeg);
    ASSERT_EQ(DecodeThumbnailInPlace(buffer.data(), buffer.size(), jpeg.size()), ThumbResult::Decoded);
    EXPECT_NEAR(pixel(buffer, 80, 2, 2, 1).r, 86, 12);
    EXPECT_NEAR(pixel(buffer, 80, 77, 59, 1).r, 49, 12);
}

// Once the headers are read the thumbnail is decoded, whatever the scan
// yields: a code table no decoding can use gives the picture no rows, and
// the buffer still takes the image.
TEST(DcThumbnail, AThumbnailWithReadableHeadersIsNeverLeftAsJpeg)
{
    std::vector<uint8_t> jpeg = makeJpeg(80, 60, TJSAMP_444);
    uint8_t* table = segment(jpeg, 0xC4);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table[0], 0x00); // the first DC table
    ASSERT_GE(table[3], 1);
    // Two codes of one bit fill the code space before the longer ones.
    table[1] += 2;
    table[3] -= 2;
    ASSERT_GE(table[3] + 2, 2);
    std::vector<uint8_t> buffer = inBuffer(jpeg);
    EXPECT_EQ(DecodeThumbnailInPlace(buffer.data(), buffer.size(), jpeg.size()), ThumbResult::Decoded);
    EXPECT_NE(std::memcmp(buffer.data(), jpeg.data(), jpeg.size()), 0);
}

} // namespace
