#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The head of a JPEG file with an Exif block naming a camera model and the
// picture size, then a frame header of another size (which Exif overrides).
inline std::vector<std::uint8_t> exifJpegHead(const std::string& model, std::uint32_t width, std::uint32_t height,
                                              bool bigEndian = false, std::uint16_t sizeType = 4)
{
    std::vector<std::uint8_t> tiff;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            tiff.push_back(std::uint8_t(bigEndian ? v >> (8 * (bytes - 1 - i)) : v >> (8 * i)));
    };
    auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
        put(tag, 2);
        put(type, 2);
        put(count, 4);
        if (type == 3 && count == 1) {
            put(value, 2);
            put(0, 2);
        } else {
            put(value, 4);
        }
    };
    tiff.push_back(bigEndian ? 'M' : 'I');
    tiff.push_back(bigEndian ? 'M' : 'I');
    put(42, 2);
    put(8, 4);
    const std::uint32_t textAt = 8 + 2 + 2 * 12 + 4;
    const std::uint32_t exifAt = textAt + std::uint32_t(model.size() + 1);
    put(2, 2); // IFD0: model and the Exif pointer
    entry(0x0110, 2, std::uint32_t(model.size() + 1), textAt);
    entry(0x8769, 4, 1, exifAt);
    put(0, 4);
    tiff.insert(tiff.end(), model.begin(), model.end());
    tiff.push_back(0);
    put(2, 2); // Exif IFD: the picture size
    entry(0xA002, sizeType, 1, width);
    entry(0xA003, sizeType, 1, height);
    put(0, 4);

    std::vector<std::uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xE1};
    const std::size_t app1 = 2 + 6 + tiff.size();
    jpeg.push_back(std::uint8_t(app1 >> 8));
    jpeg.push_back(std::uint8_t(app1));
    for (char c : std::string("Exif\0\0", 6))
        jpeg.push_back(std::uint8_t(c));
    jpeg.insert(jpeg.end(), tiff.begin(), tiff.end());
    // Frame header: 8-bit, 120 x 160, one component.
    for (std::uint8_t b : {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x78, 0x00, 0xA0, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9})
        jpeg.push_back(b);
    return jpeg;
}
