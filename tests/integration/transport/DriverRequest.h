#pragma once

// The request record of one EXECUTE_IO, filled as the camera module fills it
// (for the transport tests and the driver's fuzz target alike).

#include <cstdint>

#include "HvDriverEntry.h"

namespace transporttest {

inline HVD_REQUEST executeIoRequest(std::uint64_t session, std::uint64_t phase, const HVD_PTP_BLOCK& command,
                                    std::uint64_t blockSize, void* data, std::uint64_t size,
                                    HVD_PTP_BLOCK& response, std::uint64_t asyncWord = 0)
{
    HVD_REQUEST r{};
    r.Word[0] = session;
    r.Word[1] = phase;
    r.Word[2] = asyncWord;
    r.Word[5] = blockSize;
    r.Word[6] = reinterpret_cast<std::uintptr_t>(&command);
    r.Word[7] = size;
    r.Word[8] = reinterpret_cast<std::uintptr_t>(data);
    r.Word[9] = sizeof response;
    r.Word[10] = reinterpret_cast<std::uintptr_t>(&response);
    return r;
}

} // namespace transporttest
