#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

using namespace platform::crypto;

namespace {

std::vector<std::uint8_t> bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

std::string hex(std::span<const std::uint8_t> data)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : data) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

} // namespace

TEST(Crypto, DigestsOfKnownTexts)
{
    struct Case {
        Digest kind;
        const char* expected;
    } const cases[] = {
        {Digest::Md5, "900150983cd24fb0d6963f7d28e17f72"},
        {Digest::Sha1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {Digest::Sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    };
    const auto abc = bytes("abc");
    for (const auto& c : cases) {
        std::array<std::uint8_t, 32> out{};
        ASSERT_TRUE(digest(c.kind, abc, out));
        EXPECT_EQ(hex({out.data(), digestSize(c.kind)}), c.expected);
    }
    std::array<std::uint8_t, 8> small{};
    EXPECT_FALSE(digest(Digest::Sha256, abc, small));
}

TEST(Crypto, Crc32)
{
    EXPECT_EQ(crc32(bytes("abc")), 0x352441C2u);
    EXPECT_EQ(crc32({}), 0u);
}

TEST(Crypto, AesKnownAnswerAndRoundTrip)
{
    // FIPS-197 appendix C.3: AES-256 of one block.
    std::vector<std::uint8_t> key(32);
    for (int i = 0; i < 32; ++i)
        key[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::array<std::uint8_t, 16> block{};
    for (int i = 0; i < 16; ++i)
        block[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 0x11);
    std::size_t moved = 0;
    ASSERT_EQ(aes(AesDirection::Encrypt, AesMode::Ecb, false, key, {}, block.data(), 16, 16, moved), AesStatus::Ok);
    EXPECT_EQ(hex(block), "8ea2b7ca516745bfeafc49904b496089");

    std::vector<std::uint8_t> iv(16, 7);
    std::vector<std::uint8_t> data(40, 0x5a);
    data.resize(48);
    ASSERT_EQ(aes(AesDirection::Encrypt, AesMode::Cbc, true, key, iv, data.data(), 40, 48, moved), AesStatus::Ok);
    EXPECT_EQ(moved, 48u);
    ASSERT_EQ(aes(AesDirection::Decrypt, AesMode::Cbc, true, key, iv, data.data(), 48, 48, moved), AesStatus::Ok);
    EXPECT_EQ(moved, 40u);
    EXPECT_EQ(std::vector<std::uint8_t>(data.begin(), data.begin() + 40), std::vector<std::uint8_t>(40, 0x5a));
}

TEST(Crypto, AesRefusals)
{
    std::vector<std::uint8_t> key(32, 1), iv(16, 2), shortIv(8, 2), data(32, 3);
    std::size_t moved = 0;
    EXPECT_EQ(aes(AesDirection::Encrypt, AesMode::Cbc, false, std::vector<std::uint8_t>(20, 1), iv, data.data(), 32, 32, moved),
        AesStatus::ParamError);
    EXPECT_EQ(aes(AesDirection::Encrypt, AesMode::Cbc, false, key, shortIv, data.data(), 32, 32, moved), AesStatus::ParamError);
    EXPECT_EQ(aes(AesDirection::Encrypt, AesMode::Cbc, false, key, iv, data.data(), 31, 32, moved), AesStatus::AlignmentError);
    EXPECT_EQ(aes(AesDirection::Encrypt, AesMode::Cbc, true, key, iv, data.data(), 32, 32, moved), AesStatus::BufferTooSmall);
    EXPECT_EQ(aes(AesDirection::Encrypt, AesMode::Cbc, false, key, iv, data.data(), 32, 31, moved), AesStatus::BufferTooSmall);
    // Random bytes are no valid padding (almost always): a decode error, not a crash.
    std::vector<std::uint8_t> noise(32, 0x42);
    EXPECT_NE(aes(AesDirection::Decrypt, AesMode::Cbc, true, key, iv, noise.data(), 32, 32, moved), AesStatus::Ok);
}

TEST(Crypto, RandomBytesAndDeflate)
{
    std::array<std::uint8_t, 64> a{}, b{};
    ASSERT_TRUE(randomBytes(a));
    ASSERT_TRUE(randomBytes(b));
    EXPECT_NE(a, b);
    const auto packed = deflate(std::vector<std::uint8_t>(1000, 'x'));
    ASSERT_TRUE(packed);
    ASSERT_GE(packed->size(), 2u);
    EXPECT_EQ((*packed)[0], 0x78); // a zlib stream header
    EXPECT_LT(packed->size(), 100u);
}
