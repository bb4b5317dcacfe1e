#include "UploadChunk.h"

#include <cstring>

namespace usagelog {

namespace {

void putBig(std::uint8_t* at, std::uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) {
        at[i] = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
}

} // namespace

UploadChunk::UploadChunk(std::uint16_t productId, const std::array<char, 16>& pcId) : bytes_(kChunkBufferBytes, 0)
{
    const std::uint8_t magic[4] = {0x52, 0x47, 0x42, 0x01};
    std::memcpy(bytes_.data(), magic, 4);
    putBig(bytes_.data() + 4, productId, 2);
    std::memcpy(bytes_.data() + 6, pcId.data(), 16);
}

std::size_t UploadChunk::itemSize(const TAG_GLOG_KEY_VALUE& record)
{
    if (record.kind <= 0 || !record.hasValues())
        return 0;
    if (record.kind != 1 && record.kind != 4 && record.kind != 8)
        return 0;
    if (!fitsChunk(record.name.size(), record.count, record.kind))
        return 0;
    return 8 + record.name.size() + static_cast<std::size_t>(record.count) * static_cast<std::size_t>(record.kind);
}

void UploadChunk::add(const TAG_GLOG_KEY_VALUE& record)
{
    std::uint8_t* at = bytes_.data() + position_;
    at[0] = static_cast<std::uint8_t>(record.kind);
    putBig(at + 1, static_cast<std::uint32_t>(record.count), 2);
    putBig(at + 3, static_cast<std::uint32_t>(record.key), 4);
    at[7] = static_cast<std::uint8_t>(record.name.size());
    std::memcpy(at + 8, record.name.data(), record.name.size());
    std::uint8_t* values = at + 8 + record.name.size();
    const auto* from = reinterpret_cast<const std::uint8_t*>(record.values.data());
    const std::size_t count = static_cast<std::size_t>(record.count);
    if (record.kind == 1) {
        std::memcpy(values, from, count);
    } else {
        // Integers and doubles go big-endian, element by element.
        const std::size_t size = static_cast<std::size_t>(record.kind);
        for (std::size_t i = 0; i < count; ++i) {
            std::uint64_t element = 0;
            std::memcpy(&element, from + i * size, size); // little-endian host
            putBig(values + i * size, element, static_cast<int>(size));
        }
    }
    position_ += itemSize(record);
    items_ += 1;
}

const std::vector<std::uint8_t>& UploadChunk::finish()
{
    putBig(bytes_.data() + 22, items_, 4);
    std::memset(bytes_.data() + position_, 0, 4);
    bytes_.resize(position_ + 4);
    return bytes_;
}

void UploadChunk::reset()
{
    bytes_.resize(kChunkBufferBytes, 0);
    position_ = kChunkHeaderBytes;
    items_ = 0;
}

std::string uploadTextOf(const std::uint8_t* image, std::size_t length)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text = "<![CDATA[\n";
    const std::size_t groups = (length + 2) / 3;
    text.reserve(10 + groups * 4 + groups / 11 + 5);
    for (std::size_t g = 0; g < groups; ++g) {
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t index = g * 3 + i;
            bits = (bits << 8) | (index < length ? image[index] : 0u);
        }
        text += kAlphabet[(bits >> 18) & 0x3F];
        text += kAlphabet[(bits >> 12) & 0x3F];
        text += kAlphabet[(bits >> 6) & 0x3F];
        text += kAlphabet[bits & 0x3F];
        if ((g + 1) % 11 == 0)
            text += '\n';
    }
    text += "\n]]>";
    return text;
}

} // namespace usagelog
