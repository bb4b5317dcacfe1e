// A live-view frame as the camera sends it (header and JPEG) through the
// layer's header reader. The first byte picks the header layout the camera's
// model announces (384, 512 or 1024 bytes); the rest is the frame.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "CHVControlServiceUtility.h"
#include "CHVPrefetchLiveviewThread.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        setClientMemoryFunctions(&std::malloc, [](void* block, uint32_t) { std::free(block); });
        return true;
    }();
    (void)ready;
    if (size < 1)
        return 0;
    static constexpr std::uint32_t kLayouts[] = {384, 512, 1024};
    const std::uint32_t headerSize = kLayouts[data[0] % 3];
    tagHvTROVLiveViewData record {};
    if (ParseLiveViewData(data + 1, size - 1, &record, headerSize)) {
        // The image is exactly what follows the header.
        if (record.ulLvImageSize != size - 1 - headerSize
            || std::memcmp(record.pImageData, data + 1 + headerSize, record.ulLvImageSize) != 0)
            std::abort();
        std::free(record.pImageData);
    }
    return 0;
}
