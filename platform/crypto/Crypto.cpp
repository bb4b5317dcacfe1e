#include "platform/crypto/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/random.h>
#include <zlib.h>

#include <cerrno>
#include <climits>
#include <memory>

namespace platform::crypto {

namespace {

const EVP_MD* messageDigest(Digest kind)
{
    switch (kind) {
    case Digest::Md5: return EVP_md5();
    case Digest::Sha1: return EVP_sha1();
    case Digest::Sha256: return EVP_sha256();
    }
    return nullptr;
}

const EVP_CIPHER* aesCipher(AesMode mode, std::size_t keyLength)
{
    const bool ecb = mode == AesMode::Ecb;
    switch (keyLength) {
    case 16: return ecb ? EVP_aes_128_ecb() : EVP_aes_128_cbc();
    case 24: return ecb ? EVP_aes_192_ecb() : EVP_aes_192_cbc();
    case 32: return ecb ? EVP_aes_256_ecb() : EVP_aes_256_cbc();
    default: return nullptr;
    }
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

} // namespace

std::size_t digestSize(Digest kind)
{
    switch (kind) {
    case Digest::Md5: return 16;
    case Digest::Sha1: return 20;
    case Digest::Sha256: return 32;
    }
    return 0;
}

bool digest(Digest kind, std::span<const std::uint8_t> data, std::span<std::uint8_t> out)
{
    if (out.size() < digestSize(kind))
        return false;
    unsigned int written = 0;
    static const std::uint8_t kNothing = 0;
    const void* bytes = data.empty() ? &kNothing : data.data();
    return EVP_Digest(bytes, data.size(), out.data(), &written, messageDigest(kind), nullptr) == 1
        && written == digestSize(kind);
}

std::uint32_t crc32(std::span<const std::uint8_t> data)
{
    uLong value = ::crc32(0L, Z_NULL, 0);
    const std::uint8_t* bytes = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const uInt piece = left > UINT_MAX ? UINT_MAX : static_cast<uInt>(left);
        value = ::crc32(value, bytes, piece);
        bytes += piece;
        left -= piece;
    }
    return static_cast<std::uint32_t>(value);
}

AesStatus aes(AesDirection direction, AesMode mode, bool pkcs7,
    std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
    std::uint8_t* buffer, std::size_t length, std::size_t capacity, std::size_t& moved)
{
    moved = 0;
    const EVP_CIPHER* cipher = aesCipher(mode, key.size());
    if (!cipher || (mode == AesMode::Cbc && iv.size() != 16) || (!buffer && length > 0) || length > INT_MAX)
        return AesStatus::ParamError;
    if (length > capacity)
        return AesStatus::BufferTooSmall;
    if (!pkcs7 && length % 16 != 0)
        return AesStatus::AlignmentError;
    const bool encrypt = direction == AesDirection::Encrypt;
    if (encrypt && pkcs7 && (length / 16 + 1) * 16 > capacity)
        return AesStatus::BufferTooSmall;

    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context)
        return AesStatus::MemoryFailure;
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(),
            mode == AesMode::Cbc ? iv.data() : nullptr, encrypt ? 1 : 0) != 1)
        return AesStatus::Unimplemented;
    EVP_CIPHER_CTX_set_padding(context.get(), pkcs7 ? 1 : 0);

    // Deciphering with padding holds back the last block until the final
    // call, so output never overtakes input and in place is safe.
    int updated = 0;
    if (length > 0 && EVP_CipherUpdate(context.get(), buffer, &updated, buffer, static_cast<int>(length)) != 1)
        return AesStatus::Other;
    int finished = 0;
    if (EVP_CipherFinal_ex(context.get(), buffer + updated, &finished) != 1)
        return encrypt ? AesStatus::Other : AesStatus::DecodeError;
    moved = static_cast<std::size_t>(updated) + static_cast<std::size_t>(finished);
    return AesStatus::Ok;
}

bool randomBytes(std::span<std::uint8_t> out)
{
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::getrandom(out.data() + done, out.size() - done, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> deflate(std::span<const std::uint8_t> data)
{
    if (data.size() > ULONG_MAX / 2)
        return std::nullopt;
    uLongf bound = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(bound);
    static const Bytef kNothing = 0;
    if (compress2(out.data(), &bound, data.empty() ? &kNothing : data.data(),
            static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return std::nullopt;
    out.resize(bound);
    return out;
}

} // namespace platform::crypto
