#pragma once

// What the usage log takes from the rest of the library: the call frame, the
// shared objects, dates, the PC identifier, the PNG writer and the sealed
// product files.
#include "Ulix.h"
#include "UlixFrame.h"

#include <array>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace usagelog {

// Runs `work` and says whether memory lasted: no std::bad_alloc leaves a
// library call, each caller decides what running out means.
template <typename Work>
bool allocates(Work&& work)
{
    return ulixOutOfMemoryAs(1, [&] { work(); }) == 0;
}

// The same inside a library call: running out fails the call with 301 at
// `position`.
template <typename Work>
bool allocatesAt(UlixCall& call, int position, Work&& work)
{
    return ulixAllocatesAt(call, position, std::forward<Work>(work));
}

inline void frameInit(int* status) { obj_init(status); }
inline void frameClose(int* status) { obj_close(status); }

// The current library date (PC-information key 1510).
void currentDate(char* date);
// PC-information key 1110; false when it cannot be read.
bool readPcIdentifier(std::array<char, 16>& pcId);
inline std::uint16_t productIdOf(const ulix_ProductInfo& product) { return product.productId; }
void sleepMilliseconds(int milliseconds);

// One row of `width` RGB pixels as a PNG image (IHDR, IDAT, IEND only).
int encodeRowAsPng(const std::vector<std::uint8_t>& pixels, int width, std::vector<std::uint8_t>& image);

} // namespace usagelog
