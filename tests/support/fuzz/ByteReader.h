/*
 * Each typed read goes through take(), which checks the remaining length before it advances.
 */
#pragma once

// Takes a fuzz input apart field by field (little-endian); every read fails
// once the input has run out.

#include <cstddef>
#include <cstdint>

namespace solvane::fuzz {

struct ByteReader {
    const std::uint8_t* data;
    std::size_t left;

    // Gives a pointer into the input, not a copy. On failure neither the position nor the output
    // changes.
    bool take(std::size_t n, const std::uint8_t*& out)
    {
        if (left < n)
            return false;
        out = data;
        data += n;
        left -= n;
        return true;
    }
    bool u8(std::uint8_t& v)
    {
        const std::uint8_t* p = nullptr;
        if (!take(1, p))
            return false;
        v = *p;
        return true;
    }
    bool u16(std::uint16_t& v)
    {
        const std::uint8_t* p = nullptr;
        if (!take(2, p))
            return false;
        // Bytes 34 12 give 0x1234.
        v = static_cast<std::uint16_t>(p[0] | p[1] << 8);
        return true;
    }
    bool u32(std::uint32_t& v)
    {
        const std::uint8_t* p = nullptr;
        if (!take(4, p))
            return false;
        // The top byte is widened to unsigned first, since 0x80 or more shifted by 24 does not fit
        // an int.
        v = static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24);
        return true;
    }
};

} // namespace solvane::fuzz
