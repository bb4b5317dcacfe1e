#include "CCrypt.h"

#include "platform/crypto/Crypto.h"

#include <algorithm>
#include <cstring>

int codeOfAesStatus(platform::crypto::AesStatus status)
{
    using platform::crypto::AesStatus;
    switch (status) {
    case AesStatus::Ok: return 0;
    case AesStatus::ParamError: return 203;
    case AesStatus::BufferTooSmall: return 204;
    case AesStatus::MemoryFailure: return 205;
    case AesStatus::AlignmentError: return 206;
    case AesStatus::DecodeError: return 207;
    case AesStatus::Unimplemented: return 208;
    case AesStatus::Other: break;
    }
    return 209;
}

void CCryptBase::checkInPlaceArguments(const std::uint8_t* data, const std::uint64_t* length, std::uint64_t capacity)
{
    if (!data)
        throw CCryptLibException(401);
    if (!length)
        throw CCryptLibException(402);
    if (capacity < *length)
        throw CCryptLibException(12);
}

void CCryptBase::SetSymmetricKey(const std::uint8_t* key, CryptKeySize length)
{
    if (!key && length > 0)
        throw CCryptLibException(401);
    key_.assign(key, key + length);
}

void CCryptAESBase::SetIV(const std::uint8_t* iv, CryptIvSize length)
{
    if (!iv && length > 0)
        throw CCryptLibException(401);
    iv_.assign(iv, iv + length);
    ivLength_ = length;
}

CCryptAES::Settings CCryptAES::CheckAndGetSettings() const
{
    if (ivLength_ != 16)
        throw CCryptLibException(452);
    if (key_.size() != 16 && key_.size() != 24 && key_.size() != 32)
        throw CCryptLibException(454);
    if (blockMode_ != kBlockModeECB && blockMode_ != kBlockModeCBC)
        throw CCryptLibException(453);
    if (paddingMode_ != kPaddingNone && paddingMode_ != kPaddingPKCS7)
        throw CCryptLibException(451);
    return {blockMode_ == kBlockModeECB, paddingMode_ == kPaddingPKCS7};
}

void CCryptAES::CryptByCommonCrypto(std::uint8_t* data, std::uint64_t* length, std::uint64_t capacity, int operation)
{
    using namespace platform::crypto;
    const Settings settings = CheckAndGetSettings();
    // A new object has no IV yet: chaining then starts from zeros.
    std::uint8_t zeros[16] = {};
    const std::uint8_t* iv = iv_.size() == 16 ? iv_.data() : zeros;
    std::size_t moved = 0;
    const AesStatus status = aes(operation == 0 ? AesDirection::Encrypt : AesDirection::Decrypt,
        settings.ecb ? AesMode::Ecb : AesMode::Cbc, settings.pkcs7, key_, {iv, 16}, data,
        static_cast<std::size_t>(*length), static_cast<std::size_t>(capacity), moved);
    if (const int code = codeOfAesStatus(status); code != 0)
        throw CCryptLibException(code);
    *length = moved;
}

void CCryptAES::Encrypt(std::uint8_t* data, std::uint64_t* length, std::uint64_t capacity)
{
    checkInPlaceArguments(data, length, capacity);
    CryptByCommonCrypto(data, length, capacity, 0);
}

void CCryptAES::Decrypt(std::uint8_t* data, std::uint64_t* length, std::uint64_t capacity)
{
    checkInPlaceArguments(data, length, capacity);
    CryptByCommonCrypto(data, length, capacity, 1);
}

std::uint64_t CCryptAES::trialRun(const std::uint8_t* data, std::uint64_t length, int operation)
{
    if (!data)
        throw CCryptLibException(401);
    std::vector<std::uint8_t> scratch(data, data + length);
    scratch.resize(static_cast<std::size_t>(length) + ivLength_);
    std::uint64_t moved = length;
    CryptByCommonCrypto(scratch.data(), &moved, scratch.size(), operation);
    return moved;
}

std::uint64_t CCryptAES::GetEncryptSize(const std::uint8_t* data, std::uint64_t length)
{
    return trialRun(data, length, 0);
}

std::uint64_t CCryptAES::GetDecryptSize(const std::uint8_t* data, std::uint64_t length)
{
    if (!data)
        throw CCryptLibException(401);
    // A failed trial is not reported: the length stays as given.
    try {
        return trialRun(data, length, 1);
    } catch (const CCryptLibException&) {
        return length;
    }
}

namespace ulixCryptLib {

void WAKE_Base::GenKey(std::uint32_t k0, std::uint32_t k1, std::uint32_t k2, std::uint32_t k3)
{
    static constexpr std::uint32_t kTable[8] = {0x726a8f3b, 0xe69a3b5c, 0xd3c71fe5, 0xab3c73d2,
        0x4d3a8eb3, 0x0396d6e8, 0x3d4c2f7a, 0x9ee27cf3};
    t[0] = k0;
    t[1] = k1;
    t[2] = k2;
    t[3] = k3;
    for (int p = 4; p < 256; ++p) {
        // The sum is signed here: its shift keeps the sign.
        const auto sum = static_cast<std::int32_t>(t[p - 4] + t[p - 1]);
        t[p] = static_cast<std::uint32_t>(sum >> 3) ^ kTable[sum & 7];
    }
    for (int p = 0; p < 23; ++p)
        t[p] += t[p + 89];
    std::uint32_t x = t[33];
    const std::uint32_t z = (t[59] | 0x01000001U) & 0xff7fffffU;
    for (int p = 0; p < 256; ++p) {
        x = (x & 0xff7fffffU) + z;
        t[p] = (t[p] & 0x00ffffffU) ^ x;
    }
    t[256] = t[0];
    x &= 255;
    for (int p = 0; p < 256; ++p) {
        x = (t[static_cast<std::uint32_t>(p) ^ x] ^ x) & 255;
        t[p] = t[x];
        t[x] = t[p + 1];
    }
}

std::uint32_t WAKE_Policy::copyByteEndian(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16
        | static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

void WAKE_Policy::copyWord32Endian(std::uint32_t word, std::uint8_t* bytes)
{
    bytes[0] = static_cast<std::uint8_t>(word >> 24);
    bytes[1] = static_cast<std::uint8_t>(word >> 16);
    bytes[2] = static_cast<std::uint8_t>(word >> 8);
    bytes[3] = static_cast<std::uint8_t>(word);
}

void WAKE_Policy::CipherSetKey(const std::uint8_t* key, std::size_t)
{
    r3 = copyByteEndian(key);
    r4 = copyByteEndian(key + 4);
    r5 = copyByteEndian(key + 8);
    r6 = copyByteEndian(key + 12);
    GenKey(copyByteEndian(key + 16), copyByteEndian(key + 20), copyByteEndian(key + 24), copyByteEndian(key + 28));
}

std::uint32_t WAKE_Policy::wake_OFB(std::uint32_t input)
{
    const std::uint32_t output = r6 ^ input;
    r3 = M(r3, r6);
    r4 = M(r4, r3);
    r5 = M(r5, r4);
    r6 = M(r6, r5);
    return output;
}

void WAKE_OFB::SetKey(const std::uint8_t* key, std::size_t length)
{
    policy_.CipherSetKey(key, length);
    unused_ = 0;
}

void WAKE_OFB::CreateMask()
{
    mask_ = std::make_unique<std::uint8_t[]>(kMaskSize);
    for (std::size_t word = 0; word < kMaskSize / 4; ++word) {
        const std::uint32_t stream = policy_.wake_OFB(0);
        for (int b = 0; b < 4; ++b)
            mask_[word * 4 + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(stream >> (8 * b));
    }
}

void WAKE_OFB::XorBuffer(std::uint8_t* output, const std::uint8_t* input, const std::uint8_t* mask,
    std::size_t length) const
{
    const std::size_t n = std::min(length, kMaskSize);
    for (std::size_t i = 0; i < n; ++i)
        output[i] = input[i] ^ mask[i];
}

void WAKE_OFB::ProcessString(std::uint8_t* output, const std::uint8_t* input, std::size_t length)
{
    if (length == 0 || !output || !input)
        return;
    if (unused_ != 0 && mask_) {
        const std::size_t n = std::min<std::size_t>(unused_, length);
        XorBuffer(output, input, mask_.get() + (kMaskSize - unused_), n);
        unused_ -= static_cast<std::uint32_t>(n);
        output += n;
        input += n;
        length -= n;
        if (length == 0)
            return;
    }
    if (length % 4 == 0) {
        for (std::size_t at = 0; at < length; at += 4) {
            std::uint32_t word = 0;
            for (int b = 0; b < 4; ++b)
                word |= static_cast<std::uint32_t>(input[at + static_cast<std::size_t>(b)]) << (8 * b);
            word = policy_.wake_OFB(word);
            for (int b = 0; b < 4; ++b)
                output[at + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(word >> (8 * b));
        }
        return;
    }
    while (length > 0) {
        const std::size_t chunk = std::min(length, kMaskSize);
        CreateMask();
        XorBuffer(output, input, mask_.get(), chunk);
        output += chunk;
        input += chunk;
        length -= chunk;
        unused_ = static_cast<std::uint32_t>(kMaskSize - chunk);
    }
}

} // namespace ulixCryptLib

void CCryptWAKEOFB::SetSymmetricKey(const std::uint8_t* key, CryptKeySize)
{
    if (!key)
        throw CCryptLibException(401);
    engine_.SetKey(key, 32);
}

void CCryptWAKEOFB::Encrypt(std::uint8_t* data, std::uint64_t* length, std::uint64_t capacity)
{
    checkInPlaceArguments(data, length, capacity);
    if (*length >= (std::uint64_t{1} << 32))
        throw CCryptLibException(11);
    engine_.ProcessString(data, static_cast<std::size_t>(*length));
}

void CCryptWAKEOFB::Decrypt(std::uint8_t* data, std::uint64_t* length, std::uint64_t capacity)
{
    Encrypt(data, length, capacity);
}

std::uint64_t CCryptWAKEOFB::GetEncryptSize(const std::uint8_t* data, std::uint64_t length)
{
    if (!data)
        throw CCryptLibException(401);
    return length;
}

std::uint64_t CCryptWAKEOFB::GetDecryptSize(const std::uint8_t* data, std::uint64_t length)
{
    return GetEncryptSize(data, length);
}
