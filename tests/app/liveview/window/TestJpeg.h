#pragma once

#include <turbojpeg.h>

#include <cmath>
#include <cstdint>
#include <vector>

// RGB pixels compressed to a JPEG frame for the tests.
inline std::vector<std::uint8_t> encodeJpeg(const std::vector<std::uint8_t>& rgb, int w, int h, int subsampling, int quality)
{
    tjhandle t = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(t, rgb.data(), w, 0, h, TJPF_RGB, &out, &size, subsampling, quality, 0);
    std::vector<std::uint8_t> bytes(out, out + size);
    tjFree(out);
    tjDestroy(t);
    return bytes;
}

// A test card: a sky gradient over a darker ground, with a sun.
inline std::vector<std::uint8_t> testCard(int w = 1024, int h = 682)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * h * 3));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = &rgb[static_cast<std::size_t>((y * w + x) * 3)];
            const bool ground = y > h * 2 / 3;
            const double sun = std::hypot(x - w * 0.68, y - h * 0.29);
            if (sun < h * 0.09) {
                p[0] = 250, p[1] = 230, p[2] = 150;
            } else if (ground) {
                p[0] = 40, p[1] = static_cast<std::uint8_t>(90 + x % 50), p[2] = 40;
            } else {
                const int row = y * 682 / h; // the gradient of the full-size card
                p[0] = static_cast<std::uint8_t>(60 + row / 4), p[1] = static_cast<std::uint8_t>(110 + row / 5), p[2] = 220;
            }
        }
    return encodeJpeg(rgb, w, h, TJSAMP_420, 85);
}
