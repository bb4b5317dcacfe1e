#pragma once

// Thumbnail decoding: a camera thumbnail (baseline JPEG whose first scan
// holds one or three components, sampled 1x1, Y 2x1 or Y 2x2) becomes a
// raw image in the 57,600-byte buffer. Rows run top to bottom, each `stride`
// bytes: the width rounded up to whole blocks of the layout (8, or 16 when Y
// is sampled 2x1 or 2x2), times the components; a pixel is R, G, B or one
// grey byte. The image occupies stride x (height rounded up to whole blocks)
// bytes, so a 160 x 120 thumbnail sampled Y 2x2 (61,440 bytes) does not fit.
// Headers of anything else leave it JPEG; once they are read, the buffer
// takes the image whatever the scan yields.

#include <cstddef>
#include <cstdint>

constexpr size_t kThumbnailBytes = 57600;
constexpr uint32_t kThumbnailPixels = 160 * 120;

struct JpegInfo {
    int width = 0;
    int height = 0;
    int components = 0;  // 1 grey, 3 colour
    int blockWidth = 0;  // 8 or 16 pixels
    int blockHeight = 0; // 8 or 16 pixels
    bool rgb = false;    // three components taken as R, G, B without conversion
    size_t stride = 0;   // bytes per output row
    size_t imageBytes = 0; // stride x the height in whole blocks
};

enum class ThumbResult {
    Decoded,   // the buffer now holds the image
    LeftAsJpeg, // not a thumbnail we decode; the JPEG is untouched
    TooLarge,
    NoMemory,
};

// Reads the headers up to the scan: true for a baseline JPEG of a layout we
// decode, with its output described in info.
bool JpegPrepare(const uint8_t* data, size_t size, JpegInfo& info);
// Decodes into out (info.imageBytes at least); stops, keeping the rows
// decoded so far, where the data ends or breaks. False only when nothing
// could be decoded.
bool JpegDecode(const uint8_t* data, size_t size, const JpegInfo& info, uint8_t* out, size_t outSize);
// Decodes the thumbnail in the buffer in place (the buffer holds at least
// kThumbnailBytes bytes; size is the JPEG's length).
ThumbResult DecodeThumbnailInPlace(uint8_t* buffer, size_t bufferSize, size_t size);
