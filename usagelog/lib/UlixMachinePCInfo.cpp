// The PC-information keys answered from the machine information.
#include "UlixPCInfo.h"

#include "UlixFrame.h"

#include "platform/crypto/Crypto.h"

#include <cstdint>

void ulixGetMachinePCInfo(UlixCall& call, int key, int* size, void* buffer)
{
    if (key == 1810) {
        if (buffer && *size > 0 && !platform::crypto::randomBytes({static_cast<std::uint8_t*>(buffer), static_cast<std::size_t>(*size)}))
            call.fail(31, 323);
        return;
    }
    call.fail(29, kUlixNoKey);
}
