#pragma once

// Thumbnail decoding: a camera thumbnail (baseline JPEG, one or three
// components, 4:4:4, 4:2:2 or 4:2:0) becomes an RGB image of at most
// 160 x 120 pixels in a 57,600-byte buffer, rows of width x 3 bytes without
// padding. Anything else stays JPEG.

#include <cstddef>
#include <cstdint>

constexpr size_t kThumbnailBytes = 57600;
constexpr uint32_t kThumbnailPixels = 160 * 120;

struct JpegInfo {
    int width = 0;
    int height = 0;
    int components = 0;
};

enum class ThumbResult {
    Decoded,   // the buffer now holds the RGB image
    LeftAsJpeg, // not a thumbnail we decode; the JPEG is untouched
    TooLarge,
    NoMemory,
};

// Reads the headers: true for a baseline JPEG whose sampling we decode.
bool JpegPrepare(const uint8_t* data, size_t size, JpegInfo& info);
// Decodes into out (width x height x 3 bytes); false when the data is broken.
bool JpegDecode(const uint8_t* data, size_t size, const JpegInfo& info, uint8_t* out, size_t outSize);
// Decodes the thumbnail in the buffer in place (the buffer holds at least
// kThumbnailBytes bytes; size is the JPEG's length).
ThumbResult DecodeThumbnailInPlace(uint8_t* buffer, size_t bufferSize, size_t size);
