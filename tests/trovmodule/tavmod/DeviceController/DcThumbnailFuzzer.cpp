// The thumbnail decoder on any bytes, in a buffer of the contract's size.
//
// The JPEG decoding itself is the system's libturbojpeg, built without the
// fuzzer's instrumentation: its branches never show as coverage, so inputs
// that take the decoder down new paths would look like nothing new and be
// dropped. The decoder's own answer for the same bytes (the header it reads,
// the error or warning it stops on) is turned into extra features, so the
// corpus keeps an input for each way the decoder treats a thumbnail.

#include <turbojpeg.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "DcThumbnail.h"

namespace {

// Counters libFuzzer reads after each input as features of their own.
constexpr std::size_t kOutcomeSlots = 4096;
__attribute__((section("__libfuzzer_extra_counters"))) std::uint8_t gOutcomes[kOutcomeSlots];

// Digits left out, so that "5 extraneous bytes" and "6 extraneous bytes" are
// one outcome of the decoder, not two.
std::uint32_t hashText(std::uint32_t seed, std::string_view text)
{
    std::uint32_t h = seed ^ 2166136261u;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            continue;
        h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return h;
}

void mark(std::uint32_t key)
{
    gOutcomes[key % kOutcomeSlots] = 1;
}

int bucket(int side)
{
    int b = 0;
    while (side > 0 && b < 15) {
        side >>= 1;
        ++b;
    }
    return b;
}

// What the decoder makes of the bytes on its own, as the product asks it.
void markDecoderOutcome(const std::uint8_t* data, std::size_t size)
{
    static tjhandle handle = tjInitDecompress();
    if (handle == nullptr || size == 0)
        return;
    int width = 0, height = 0, subsampling = -1, colorspace = -1;
    const unsigned long length = static_cast<unsigned long>(size);
    if (tjDecompressHeader3(handle, data, length, &width, &height, &subsampling, &colorspace) != 0) {
        mark(hashText(1, tjGetErrorStr2(handle)));
        return;
    }
    mark(hashText(2, {}) + static_cast<std::uint32_t>((subsampling + 1) * 16 + colorspace + 1));
    mark(hashText(3, {}) + static_cast<std::uint32_t>(bucket(width) * 16 + bucket(height)));
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kThumbnailPixels)
        return;
    static std::vector<std::uint8_t> pixels(kThumbnailBytes);
    const int rc = tjDecompress2(handle, data, length, pixels.data(), width, width * 3, height, TJPF_RGB,
                                 TJFLAG_ACCURATEDCT);
    mark(hashText(rc == 0 ? 4 : tjGetErrorCode(handle) == TJERR_WARNING ? 5 : 6, rc == 0 ? "" : tjGetErrorStr2(handle)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> buffer(std::max(size, kThumbnailBytes), 0);
    std::memcpy(buffer.data(), data, size);
    const ThumbResult result = DecodeThumbnailInPlace(buffer.data(), buffer.size(), size);
    mark(hashText(7, {}) + static_cast<std::uint32_t>(result));
    markDecoderOutcome(data, size);
    return 0;
}
