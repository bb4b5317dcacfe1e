/*
 * Decodes a JPEG in memory with TurboJPEG: the header comes first to bound the size, then the
 * pixels are unpacked as RGB and widened to ARGB.
 */
#include "platform/usbcamera/CameraImage.h"

#include <turbojpeg.h>

namespace platform::usbcamera {

namespace {
// A thumbnail larger than this is no thumbnail.
constexpr int kMaxThumbnailSide = 4096;
} // namespace

std::optional<CameraImage> decodeJpegImage(std::span<const std::uint8_t> jpeg)
{
    if (jpeg.empty())
        return std::nullopt;
    tjhandle decoder = tjInitDecompress();
    if (!decoder)
        return std::nullopt;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    std::vector<std::uint8_t> rgb;
    // The sides are checked before the buffer is sized, so a header can ask for 4096 x 4096 x 3
    // bytes, 48 MiB, at most.
    bool ok = tjDecompressHeader3(decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width, &height,
                                  &subsampling, &colorspace) == 0 &&
              width > 0 && height > 0 && width <= kMaxThumbnailSide && height <= kMaxThumbnailSide;
    if (ok) {
        rgb.resize(std::size_t(width) * std::size_t(height) * 3);
        // The pitch of 0 means rows without padding, width * 3 bytes each, which is how rgb was
        // sized.
        ok = tjDecompress2(decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()), rgb.data(), width, 0,
                           height, TJPF_RGB, 0) == 0;
    }
    tjDestroy(decoder);
    if (!ok)
        return std::nullopt;
    auto argb = std::make_shared<std::vector<std::uint8_t>>(std::size_t(width) * std::size_t(height) * 4);
    // Pixel 2 is read at p = 6 and written at q = 8.
    for (std::size_t p = 0, q = 0; p < rgb.size(); p += 3, q += 4) {
        (*argb)[q] = 0xFF;
        (*argb)[q + 1] = rgb[p];
        (*argb)[q + 2] = rgb[p + 1];
        (*argb)[q + 3] = rgb[p + 2];
    }
    return CameraImage{std::uint32_t(width), std::uint32_t(height), std::move(argb)};
}

} // namespace platform::usbcamera
