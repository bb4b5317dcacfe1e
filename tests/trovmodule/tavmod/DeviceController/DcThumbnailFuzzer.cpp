// The thumbnail decoder on any bytes, in a buffer of the contract's size.
// The JPEG decoding is the system's libturbojpeg; what it makes of the same
// bytes (the header it reads, the error or warning it stops on) is fed back
// as features, so the corpus keeps inputs that reach it in new ways.

#include <turbojpeg.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "DcThumbnail.h"
#include "fuzz/DecoderOutcomes.h"

namespace {

using solvane::fuzz::markOutcome;
using solvane::fuzz::sideClass;

void markDecoderOutcome(const std::uint8_t* data, std::size_t size)
{
    static const tjhandle handle = tjInitDecompress();
    if (handle == nullptr || size == 0)
        return;
    int width = 0, height = 0, subsampling = -1, colorspace = -1;
    const auto length = static_cast<unsigned long>(size);
    if (tjDecompressHeader3(handle, data, length, &width, &height, &subsampling, &colorspace) != 0) {
        markOutcome(1, tjGetErrorStr2(handle));
        return;
    }
    markOutcome(2, {}, static_cast<std::uint32_t>((subsampling + 1) * 16 + colorspace + 1));
    markOutcome(3, {}, sideClass(width) * 16 + sideClass(height));
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kThumbnailPixels)
        return;
    static std::vector<std::uint8_t> pixels(kThumbnailBytes);
    if (tjDecompress2(handle, data, length, pixels.data(), width, width * 3, height, TJPF_RGB, TJFLAG_ACCURATEDCT) == 0)
        markOutcome(4);
    else
        markOutcome(tjGetErrorCode(handle) == TJERR_WARNING ? 5 : 6, tjGetErrorStr2(handle));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> buffer(std::max(size, kThumbnailBytes), 0);
    std::memcpy(buffer.data(), data, size);
    markOutcome(7, {}, static_cast<std::uint32_t>(DecodeThumbnailInPlace(buffer.data(), buffer.size(), size)));
    markDecoderOutcome(data, size);
    return 0;
}
