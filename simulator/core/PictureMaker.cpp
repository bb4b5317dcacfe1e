/*
 * Generates repeatable test pictures: scene() paints RGB pixels from the size and sequence number,
 * encode() compresses them with TurboJPEG, and the public functions choose size, quality and
 * chroma sampling. RAW files bypass both and write a computed mosaic directly, while movies call
 * jpeg() once per frame. No state is kept between calls.
 */
#include "simulator/core/PictureMaker.h"

#include <turbojpeg.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace sim {

namespace {

// Lets unique_ptr release the compressor on every way out of encode(), including the throws.
struct TjDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

std::vector<std::uint8_t> scene(int width, int height, std::uint32_t sequence)
{
    // Rows are packed without padding, which matches the pitch of 0 that encode() passes. The
    // width must be at least 1, because the bar position is taken modulo it.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    // A diagonal gradient with a bar that moves a little with every sequence number.
    const int bar = static_cast<int>((sequence * 7u) % static_cast<std::uint32_t>(width));
    // At width 160 and sequence 30 the bar starts at 210 % 160 = 50 and is 160 / 16 + 1 = 11
    // columns wide, so it covers columns 50 to 60. Near the right edge it is cut off, not wrapped.
    const int barWidth = width / 16 + 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            const bool onBar = x >= bar && x < bar + barWidth;
            // Dividing by width - 1 brings the last column to exactly 255; the inner test avoids a
            // division by zero when the picture is one pixel wide.
            p[0] = onBar ? 240 : static_cast<std::uint8_t>((x * 255) / (width > 1 ? width - 1 : 1));
            p[1] = onBar ? 240 : static_cast<std::uint8_t>((y * 255) / (height > 1 ? height - 1 : 1));
            p[2] = static_cast<std::uint8_t>((sequence * 13u + static_cast<std::uint32_t>(x + y)) & 0xFF);
        }
    }
    return rgb;
}

std::vector<std::uint8_t> encode(int width, int height, std::uint32_t sequence, int quality, int sampling)
{
    std::unique_ptr<void, TjDeleter> tj(tjInitCompress());
    if (!tj)
        throw std::runtime_error("turbojpeg: no compressor");
    const std::vector<std::uint8_t> rgb = scene(width, height, sequence);
    // A null buffer makes the library allocate the output, so it has to go back through tjFree
    // once its bytes are copied.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Huffman-coded baseline; no progressive or arithmetic coding.
    if (tjCompress2(tj.get(), rgb.data(), width, 0, height, TJPF_RGB, &out, &size, sampling, quality,
                    0) != 0) {
        tjFree(out);
        throw std::runtime_error(std::string("turbojpeg: ") + tjGetErrorStr2(tj.get()));
    }
    std::vector<std::uint8_t> result(out, out + size);
    tjFree(out);
    return result;
}

} // namespace

std::vector<std::uint8_t> PictureMaker::jpeg(int width, int height, std::uint32_t sequence, int quality)
{
    return encode(width, height, sequence, quality, TJSAMP_420);
}

// Cameras sample thumbnails Y 2x1: 160 x 120 then fills the 57,600-byte
// image exactly, where Y 2x2 blocks would need 128 rows.
std::vector<std::uint8_t> PictureMaker::thumbnail(std::uint32_t sequence)
{
    return encode(kThumbWidth, kThumbHeight, sequence, 80, TJSAMP_422);
}

// All numbers are little-endian. The header takes 24 bytes (8 of magic and four 32-bit fields) and
// each pixel two more, so a 4 x 2 picture is 24 + 16 = 40 bytes.
std::vector<std::uint8_t> PictureMaker::raw(int width, int height, std::uint32_t sequence)
{
    static constexpr char kMagic[8] = {'H', 'V', 'R', 'A', 'W', '0', '1', 0};
    std::vector<std::uint8_t> out(kMagic, kMagic + sizeof kMagic);
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put32(static_cast<std::uint32_t>(width));
    put32(static_cast<std::uint32_t>(height));
    put32(sequence);
    put32(14); // bits per sample
    out.reserve(out.size() + static_cast<std::size_t>(width) * height * 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A Bayer-like mosaic: each 2x2 cell carries different channel levels.
            const std::uint32_t channel = static_cast<std::uint32_t>((y & 1) * 2 + (x & 1));
            // The mask keeps 14 bits, as the header announces. For x = 3, y = 2 and sequence 1 the
            // channel is 1, so v = 80 + 1024 + 31 = 1135, stored as 0x6F 0x04.
            const std::uint32_t v = ((static_cast<std::uint32_t>(x + y) * 16 + channel * 1024 + sequence * 31) & 0x3FFF);
            out.push_back(static_cast<std::uint8_t>(v));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    }
    return out;
}

std::vector<std::uint8_t> PictureMaker::movie(int width, int height, int frames, std::uint32_t sequence)
{
    std::vector<std::uint8_t> body;
    for (int i = 0; i < frames; ++i) {
        const std::vector<std::uint8_t> frame = jpeg(width, height, sequence + static_cast<std::uint32_t>(i), 70);
        body.insert(body.end(), frame.begin(), frame.end());
    }
    // An 'ftyp' box and one 'mdat' box holding the frames back to back.
    std::vector<std::uint8_t> out;
    auto putBe32 = [&out](std::uint32_t v) {
        for (int i = 3; i >= 0; --i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto putTag = [&out](const char* tag) { out.insert(out.end(), tag, tag + 4); };
    // A box size counts its own 8-byte size and tag: 8 + 4 (brand) + 4 (version) + 4 (compatible
    // brand) = 20.
    putBe32(20);
    putTag("ftyp");
    putTag("qt  ");
    putBe32(0);
    putTag("qt  ");
    // This size field has 32 bits, so the frames together must stay below 4 GiB less the 8 header
    // bytes. With no frames the box is just its header.
    putBe32(static_cast<std::uint32_t>(body.size() + 8));
    putTag("mdat");
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace sim
