#include <gtest/gtest.h>

#include "ExifJpeg.h"
#include "platform/usbcamera/CameraImage.h"

using namespace platform::usbcamera;

TEST(ImageMetadataReader, ExifInEitherByteOrderAndSizeType)
{
    struct Case {
        bool bigEndian;
        std::uint16_t sizeType;
    };
    for (const Case c : {Case{false, 4}, Case{true, 4}, Case{false, 3}, Case{true, 3}}) {
        SCOPED_TRACE(testing::Message() << "big endian " << c.bigEndian << ", type " << c.sizeType);
        const auto md = readImageMetadata(exifJpegHead("Y 20", 6000, 4000, c.bigEndian, c.sizeType));
        ASSERT_TRUE(md);
        EXPECT_EQ(md->model, "Y 20");
        EXPECT_EQ(md->pixelWidth, 6000u);
        EXPECT_EQ(md->pixelHeight, 4000u);
    }
}

TEST(ImageMetadataReader, FrameHeaderWithoutExif)
{
    const std::vector<std::uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x01, 0x2C,
                                         0x02, 0x58, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9};
    const auto md = readImageMetadata(jpeg);
    ASSERT_TRUE(md);
    EXPECT_FALSE(md->model);
    EXPECT_EQ(md->pixelWidth, 600u);
    EXPECT_EQ(md->pixelHeight, 300u);
}

TEST(ImageMetadataReader, BrokenInputNeverReadsPastTheEnd)
{
    EXPECT_FALSE(readImageMetadata(std::vector<std::uint8_t>{}));
    EXPECT_FALSE(readImageMetadata(std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a'}));
    const auto whole = exifJpegHead("Y 20", 6000, 4000);
    // Every cut inside the Exif block still answers, without the block.
    const std::size_t frameHeader = 15;
    for (std::size_t n = 4; n < whole.size() - frameHeader; ++n) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(n));
        const auto md = readImageMetadata(cut);
        ASSERT_TRUE(md) << n;
        EXPECT_FALSE(md->model) << n; // the Exif block is incomplete, so it is not read
    }
    // A model whose count points past the block, and an IFD offset past the end.
    auto bad = whole;
    bad[12 + 8 + 2 + 4] = 0xFF; // count of the model entry
    auto md = readImageMetadata(bad);
    ASSERT_TRUE(md);
    EXPECT_FALSE(md->model);
    bad = whole;
    bad[12 + 4] = 0xF0; // first IFD offset
    md = readImageMetadata(bad);
    ASSERT_TRUE(md);
    EXPECT_FALSE(md->model);
    EXPECT_EQ(md->pixelWidth, 160u); // from the frame header
}
