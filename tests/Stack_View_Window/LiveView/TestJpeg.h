#pragma once

#include <turbojpeg.h>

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
