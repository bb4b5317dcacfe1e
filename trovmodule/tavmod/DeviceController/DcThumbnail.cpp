#include "DcThumbnail.h"

#include <turbojpeg.h>

#include <cstring>
#include <memory>
#include <new>

namespace {

struct TjHandle {
    tjhandle handle = tjInitDecompress();
    ~TjHandle()
    {
        if (handle != nullptr)
            tjDestroy(handle);
    }
};

// Walks the markers up to the first frame header; true when it is SOF0.
bool isBaseline(const uint8_t* data, size_t size)
{
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF)
            return false;
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xC0)
            return true;
        if ((marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) ||
            marker == 0xDA || marker == 0xD9)
            return false;
        const size_t length = static_cast<size_t>(data[at + 2]) << 8 | data[at + 3];
        if (length < 2)
            return false;
        at += 2 + length;
    }
    return false;
}

} // namespace

bool JpegPrepare(const uint8_t* data, size_t size, JpegInfo& info)
{
    if (data == nullptr || size == 0 || size > 0x7FFFFFFF || !isBaseline(data, size))
        return false;
    TjHandle tj;
    if (tj.handle == nullptr)
        return false;
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(tj.handle, data, static_cast<unsigned long>(size), &width, &height, &subsampling,
                            &colorspace) != 0)
        return false;
    switch (subsampling) {
    case TJSAMP_444:
    case TJSAMP_422:
    case TJSAMP_420:
        info.components = 3;
        break;
    case TJSAMP_GRAY:
        info.components = 1;
        break;
    default:
        return false;
    }
    if (width <= 0 || height <= 0)
        return false;
    info.width = width;
    info.height = height;
    return true;
}

bool JpegDecode(const uint8_t* data, size_t size, const JpegInfo& info, uint8_t* out, size_t outSize)
{
    const size_t needed = static_cast<size_t>(info.width) * static_cast<size_t>(info.height) * 3;
    if (out == nullptr || needed > outSize)
        return false;
    TjHandle tj;
    if (tj.handle == nullptr)
        return false;
    // The library pads partial MCUs inside its own buffers; our rows are
    // exactly width x 3 bytes.
    const int rc = tjDecompress2(tj.handle, data, static_cast<unsigned long>(size), out, info.width,
                                 info.width * 3, info.height, TJPF_RGB, TJFLAG_ACCURATEDCT);
    // A warning (a thumbnail cut short) still leaves a whole image.
    return rc == 0 || tjGetErrorCode(tj.handle) == TJERR_WARNING;
}

ThumbResult DecodeThumbnailInPlace(uint8_t* buffer, size_t bufferSize, size_t size)
{
    if (buffer == nullptr || bufferSize < kThumbnailBytes)
        return ThumbResult::LeftAsJpeg;
    size = std::min(size, bufferSize);
    JpegInfo info;
    if (!JpegPrepare(buffer, size, info))
        return ThumbResult::LeftAsJpeg;
    if (static_cast<uint64_t>(info.width) * static_cast<uint64_t>(info.height) > kThumbnailPixels)
        return ThumbResult::TooLarge;
    std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[kThumbnailBytes]);
    if (!image)
        return ThumbResult::NoMemory;
    std::memset(image.get(), 0, kThumbnailBytes);
    if (!JpegDecode(buffer, size, info, image.get(), kThumbnailBytes))
        return ThumbResult::LeftAsJpeg;
    std::memcpy(buffer, image.get(), kThumbnailBytes);
    return ThumbResult::Decoded;
}
