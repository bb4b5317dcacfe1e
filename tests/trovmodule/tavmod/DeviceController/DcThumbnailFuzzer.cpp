// The thumbnail decoder on any bytes, in a buffer of the contract's size.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "DcThumbnail.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> buffer(std::max(size, kThumbnailBytes), 0);
    std::memcpy(buffer.data(), data, size);
    DecodeThumbnailInPlace(buffer.data(), buffer.size(), size);
    return 0;
}
