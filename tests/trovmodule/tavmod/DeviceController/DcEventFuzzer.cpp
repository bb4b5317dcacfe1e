// The decoding of one event poll on any bytes.

#include <cstddef>
#include <cstdint>

#include "DcInternal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DcSession session;
    DecodeCameraEvents(session, data, size);
    while (session.TakeEvent(0).ulEvent != 0) {
    }
    return 0;
}
