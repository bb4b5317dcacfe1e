/*
 * Turns JPEG bytes into a displayable image and a luminance histogram. prepareFrame decodes,
 * counts the levels, then wraps the same pixel buffer in a QImage without copying it. The decoder
 * handle is thread-local, so threads can decode at the same time without locking.
 */
#include "LiveViewImage.h"

#include <turbojpeg.h>

#include <QImage>

#include <memory>

namespace solvane::liveview {
namespace {

struct Handle {
    tjhandle h = tjInitDecompress();
    ~Handle()
    {
        if (h)
            tjDestroy(h);
    }
};

} // namespace

std::optional<DecodedFrame> decodeJpeg(std::span<const std::uint8_t> jpeg, std::string* error)
{
    thread_local Handle handle;
    auto fail = [&](const char* why) -> std::optional<DecodedFrame> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!handle.h)
        return fail("no decoder");
    // An empty span stops here, before its pointer reaches the decoder.
    if (jpeg.size() < 4 || jpeg.size() > 0x7FFFFFFF)
        return fail("not a JPEG image");
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    auto* data = const_cast<unsigned char*>(jpeg.data());
    const auto size = static_cast<unsigned long>(jpeg.size());
    if (tjDecompressHeader3(handle.h, data, size, &width, &height, &subsamp, &colorspace) != 0)
        return fail(tjGetErrorStr2(handle.h));
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide)
        return fail("frame size out of range");
    DecodedFrame frame;
    frame.width = width;
    frame.height = height;
    // The side limit is checked first, so this allocates at most 8192 * 8192 * 4 = 268,435,456
    // bytes.
    frame.bgrx.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Pitch 0 means tightly packed rows of width * 4 bytes, the stride prepareFrame gives to
    // QImage.
    if (tjDecompress2(handle.h, data, size, frame.bgrx.data(), width, 0, height, TJPF_BGRX, TJFLAG_FASTDCT) != 0) {
        // A truncated frame decodes with a warning; anything worse is refused.
        if (tjGetErrorCode(handle.h) != TJERR_WARNING)
            return fail(tjGetErrorStr2(handle.h));
    }
    return frame;
}

std::array<double, 256> histogramYData(const DecodedFrame& frame)
{
    std::array<std::uint32_t, 256> r {}, g {}, b {};
    const std::size_t pixels = frame.bgrx.size() / 4;
    const std::uint8_t* p = frame.bgrx.data();
    for (std::size_t i = 0; i < pixels; ++i, p += 4) {
        ++b[p[0]];
        ++g[p[1]];
        ++r[p[2]];
    }
    // With 200 red, 100 green and 50 blue counts at one level, the result is 0.01 * (59.8 + 58.7 +
    // 5.7) = 1.242.
    std::array<double, 256> y {};
    for (std::size_t i = 0; i < 256; ++i)
        y[i] = 0.01 * (0.299 * r[i] + 0.587 * g[i] + 0.114 * b[i]);
    return y;
}

std::optional<ShownFrame> prepareFrame(std::span<const std::uint8_t> jpeg)
{
    auto decoded = decodeJpeg(jpeg);
    if (!decoded)
        return std::nullopt;
    ShownFrame out;
    // The histogram must be taken before the move below empties the decoded frame.
    out.histogram = histogramYData(*decoded);
    // The image owns the pixel buffer through the shared frame.
    auto pixels = std::make_shared<DecodedFrame>(std::move(*decoded));
    // QImage only borrows the bytes; its cleanup function deletes the heap-held shared pointer
    // when the last copy of the image goes, which frees the buffer.
    QImage view(pixels->bgrx.data(), pixels->width, pixels->height, pixels->width * 4, QImage::Format_RGB32,
        [](void* p) { delete static_cast<std::shared_ptr<DecodedFrame>*>(p); }, new std::shared_ptr<DecodedFrame>(pixels));
    out.image = std::make_shared<const QImage>(std::move(view));
    return out;
}

} // namespace solvane::liveview
