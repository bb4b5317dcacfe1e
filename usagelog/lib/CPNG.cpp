#include "CPNG.h"

#include "platform/crypto/Crypto.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

void putBig(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data)
{
    putBig(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putBig(out, platform::crypto::crc32({out.data() + typeAt, out.size() - typeAt}));
}

} // namespace

void CPNG::SavePng(int*, const unsigned char* pixels, int width, unsigned char* output, int* size)
{
    if (!size)
        return;
    if (!pixels || width < 1 || width > (INT_MAX - 1) / 3) {
        *size = 0;
        return;
    }
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    putBig(header, static_cast<std::uint32_t>(width));
    putBig(header, 1);
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, no filter choice, no interlace
    chunk(png, "IHDR", header);

    std::vector<std::uint8_t> row(1 + 3 * static_cast<std::size_t>(width), 0);
    std::memcpy(row.data() + 1, pixels, 3 * static_cast<std::size_t>(width));
    const auto packed = platform::crypto::deflate(row);
    if (!packed) {
        *size = 0;
        return;
    }
    chunk(png, "IDAT", *packed);
    chunk(png, "IEND", {});
    if (png.size() > INT_MAX) {
        *size = 0;
        return;
    }
    if (output)
        std::memcpy(output, png.data(), png.size());
    *size = static_cast<int>(png.size());
}
