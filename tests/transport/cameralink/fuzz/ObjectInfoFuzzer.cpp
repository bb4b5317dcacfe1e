// ObjectInfo datasets from a camera into catalog items.

#include "BGLCameraItem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    bellgate::BGLCameraItem::initWithData(bellgate::Bytes(data, data + size), 1, {});
    return 0;
}
