#include "CHash.h"

#include "CCrypt.h"

#include "platform/crypto/Crypto.h"

#include <cstring>
#include <vector>

namespace {

void platformDigest(platform::crypto::Digest kind, std::uint64_t size, std::uint8_t* output,
    const std::uint8_t* data, std::uint64_t length)
{
    if (!output)
        throw CCryptLibException(401);
    if (!data)
        throw CCryptLibException(402);
    // The length's low 32 bits count, as in the one-shot digest calls.
    const std::size_t counted = static_cast<std::uint32_t>(length);
    if (!platform::crypto::digest(kind, {data, counted}, {output, static_cast<std::size_t>(size)}))
        throw CCryptLibException(209);
}

} // namespace

void CHashBase::VerifyHash(bool* result, const std::uint8_t* expected, const std::uint8_t* data, std::uint64_t length)
{
    if (!result)
        throw CCryptLibException(401);
    if (!expected)
        throw CCryptLibException(402);
    if (!data)
        throw CCryptLibException(403);
    std::vector<std::uint8_t> scratch(static_cast<std::size_t>(HashSize()));
    GenerateHash(scratch.data(), data, length);
    *result = std::memcmp(scratch.data(), expected, scratch.size()) == 0;
}

void CHashCRC32Base::Initialize()
{
    if (built_)
        return;
    constexpr std::uint32_t kPolynomial = 0x04C11DB7;
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t value = Reflect(byte, 8) << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value << 1) ^ ((value & 0x80000000U) ? kPolynomial : 0);
        table_[byte] = Reflect(value, 32);
    }
    built_ = true;
}

std::uint32_t CHashCRC32Base::Reflect(std::uint32_t value, int bits)
{
    const int count = bits < 32 ? bits : 32;
    std::uint32_t mirrored = 0;
    for (int bit = 1; bit <= count; ++bit) {
        if (value & 1U)
            mirrored |= 1U << (count - bit);
        value >>= 1;
    }
    return mirrored;
}

std::uint32_t CHashCRC32Base::Calculate(const std::uint8_t* data, std::uint64_t length) const
{
    if (length == 0 || !data)
        return 0;
    std::uint32_t crc = 0xFFFFFFFFU;
    for (std::uint64_t i = 0; i < length; ++i)
        crc = (crc >> 8) ^ table_[(crc ^ data[i]) & 0xFF];
    return crc ^ 0xFFFFFFFFU;
}

void CHashCRC32::GenerateHash(std::uint8_t* output, const std::uint8_t* data, std::uint64_t length)
{
    if (!output)
        throw CCryptLibException(401);
    if (!data)
        throw CCryptLibException(402);
    const std::uint32_t value = table_.Calculate(data, length);
    output[0] = static_cast<std::uint8_t>(value >> 24);
    output[1] = static_cast<std::uint8_t>(value >> 16);
    output[2] = static_cast<std::uint8_t>(value >> 8);
    output[3] = static_cast<std::uint8_t>(value);
}

void CHashMD5::GenerateHash(std::uint8_t* output, const std::uint8_t* data, std::uint64_t length)
{
    platformDigest(platform::crypto::Digest::Md5, HashSize(), output, data, length);
}

void CHashSHA1::GenerateHash(std::uint8_t* output, const std::uint8_t* data, std::uint64_t length)
{
    platformDigest(platform::crypto::Digest::Sha1, HashSize(), output, data, length);
}

void CHashSHA256::GenerateHash(std::uint8_t* output, const std::uint8_t* data, std::uint64_t length)
{
    platformDigest(platform::crypto::Digest::Sha256, HashSize(), output, data, length);
}
