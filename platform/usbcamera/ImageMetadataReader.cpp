// The picture size and camera model from the head of a JPEG file: the Exif
// block when there is one, the frame header for the size otherwise.

#include <algorithm>

#include "platform/usbcamera/CameraImage.h"

namespace platform::usbcamera {

namespace {

// Exif tags and value types read here.
enum : std::uint16_t { kTagModel = 0x0110, kTagExifIfd = 0x8769, kTagPixelX = 0xA002, kTagPixelY = 0xA003 };
enum : std::uint16_t { kTypeAscii = 2, kTypeShort = 3, kTypeLong = 4 };
constexpr std::size_t kMaxModel = 255;
constexpr int kMaxIfdEntries = 512;

// The TIFF structure inside the Exif block; every read is checked against it.
class Tiff {
public:
    explicit Tiff(std::span<const std::uint8_t> bytes) : b_(bytes) {}

    // Reads the 8-byte TIFF header. It must succeed before walk() is used, because the byte order
    // mark it finds decides how each later number is read.
    bool header(std::uint32_t& firstIfd)
    {
        if (b_.size() < 8)
            return false;
        if (b_[0] == 'I' && b_[1] == 'I')
            little_ = true;
        else if (b_[0] == 'M' && b_[1] == 'M')
            little_ = false;
        else
            return false;
        // The comma expression stores the offset and yields true, so the offset itself is not
        // judged here; walk() checks it.
        return u16(2) == 42 && (firstIfd = u32(4), true);
    }

    // Calls entry(tag, type, count, offset of the value field) for each entry.
    template <class F>
    void walk(std::uint32_t ifd, F&& entry)
    {
        // The first test keeps the subtraction in the second from wrapping below zero.
        if (ifd > b_.size() || b_.size() - ifd < 2)
            return;
        const int count = std::min<int>(u16(ifd), kMaxIfdEntries);
        for (int i = 0; i < count; ++i) {
            // Entries of 12 bytes follow the 2-byte count: for a directory at 8, entry 1 starts at
            // 8 + 2 + 12 = 22.
            const std::size_t at = std::size_t(ifd) + 2 + std::size_t(i) * 12;
            // A directory cut off by the end of the block still yields the entries that fit whole.
            if (at + 12 > b_.size())
                return;
            entry(u16(at), u16(at + 2), u32(at + 4), at + 8);
        }
    }

    // Takes single values only. A short fills the first two bytes of the 4-byte field in either
    // byte order, so it is read at the field's start.
    std::optional<std::uint32_t> number(std::uint16_t type, std::uint32_t count, std::size_t field)
    {
        if (count != 1)
            return std::nullopt;
        if (type == kTypeShort)
            return u16(field);
        if (type == kTypeLong)
            return u32(field);
        return std::nullopt;
    }

    std::optional<std::string> text(std::uint16_t type, std::uint32_t count, std::size_t field)
    {
        if (type != kTypeAscii || count == 0)
            return std::nullopt;
        // Up to 4 bytes stand in the value field itself, such as "X10" with its final NUL; longer
        // text stands at the offset the field holds, counted from the start of the TIFF block.
        const std::size_t at = count <= 4 ? field : u32(field);
        if (at > b_.size() || b_.size() - at < count)
            return std::nullopt;
        std::string out;
        for (std::size_t i = 0; i < count && out.size() < kMaxModel; ++i) {
            const char c = char(b_[at + i]);
            if (c == '\0')
                break;
            // The cast keeps bytes from 0x80 up, which are negative where char is signed, from
            // being taken for control characters.
            out.push_back(static_cast<unsigned char>(c) < 0x20 ? ' ' : c);
        }
        return out;
    }

    // A read past the end gives 0 instead of failing.
    std::uint16_t u16(std::size_t at) const
    {
        if (at + 2 > b_.size())
            return 0;
        return little_ ? std::uint16_t(b_[at] | b_[at + 1] << 8) : std::uint16_t(b_[at] << 8 | b_[at + 1]);
    }
    std::uint32_t u32(std::size_t at) const
    {
        if (at + 4 > b_.size())
            return 0;
        // lo is the half that comes first in the file. The bytes 12 34 56 78 (hex) give 0x12345678
        // in big-endian order and 0x78563412 in little-endian order.
        const std::uint32_t lo = u16(at), hi = u16(at + 2);
        return little_ ? lo | hi << 16 : lo << 16 | hi;
    }

private:
    std::span<const std::uint8_t> b_;
    bool little_ = true;
};

// Walks the first directory for the model and the offset of the Exif directory, then walks that
// one for the size. No further offsets are followed, so a file whose directories point at each
// other cannot cause a loop.
void readExif(std::span<const std::uint8_t> tiffBytes, ImageMetadata& out)
{
    Tiff tiff(tiffBytes);
    std::uint32_t ifd0 = 0;
    if (!tiff.header(ifd0))
        return;
    std::optional<std::uint32_t> exifIfd;
    tiff.walk(ifd0, [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::size_t field) {
        if (tag == kTagModel)
            out.model = tiff.text(type, count, field);
        else if (tag == kTagExifIfd)
            exifIfd = tiff.number(type, count, field);
    });
    if (!exifIfd || *exifIfd == ifd0)
        return;
    tiff.walk(*exifIfd, [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::size_t field) {
        if (tag == kTagPixelX)
            out.pixelWidth = tiff.number(type, count, field);
        else if (tag == kTagPixelY)
            out.pixelHeight = tiff.number(type, count, field);
    });
}

// The three markers left out lie in the same range but start no frame: 0xC4 holds Huffman tables,
// 0xC8 is reserved and 0xCC sets arithmetic coding.
bool isFrameHeader(std::uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

} // namespace

std::optional<ImageMetadata> readImageMetadata(std::span<const std::uint8_t> head)
{
    if (head.size() < 4 || head[0] != 0xFF || head[1] != 0xD8)
        return std::nullopt;
    ImageMetadata out;
    std::optional<std::uint32_t> frameWidth, frameHeight;
    std::size_t at = 2;
    while (at + 4 <= head.size() && head[at] == 0xFF) {
        const std::uint8_t marker = head[at + 1];
        if (marker == 0xD9 || marker == 0xDA) // end of image, start of scan
            break;
        // The length counts its own two bytes but not the marker: 17 means a body of 15 bytes, and
        // the next marker 19 bytes after this one.
        const std::size_t length = std::size_t(head[at + 2]) << 8 | head[at + 3];
        // A segment that runs past the given bytes ends the search, but what was found before it
        // is still returned.
        if (length < 2 || head.size() - (at + 2) < length)
            break;
        const auto body = head.subspan(at + 4, length - 2);
        if (marker == 0xE1 && body.size() > 6 && std::equal(body.begin(), body.begin() + 6, "Exif\0\0"))
            readExif(body.subspan(6), out);
        else if (isFrameHeader(marker) && body.size() >= 5 && !frameWidth) {
            // body[0] is the sample precision; the height comes before the width.
            frameHeight = std::uint32_t(body[1] << 8 | body[2]);
            frameWidth = std::uint32_t(body[3] << 8 | body[4]);
        }
        at += 2 + length;
    }
    // Both sides come from the same source: an Exif width without a height is dropped in favour of
    // the frame's pair.
    if (!out.pixelWidth || !out.pixelHeight) {
        out.pixelWidth = frameWidth;
        out.pixelHeight = frameHeight;
    }
    return out;
}

} // namespace platform::usbcamera
