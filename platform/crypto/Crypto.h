#pragma once

#include "platform/crypto/CryptoExport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Ciphers, digests, checksums, random bytes and deflate over OpenSSL and zlib.
// Every function is safe to call from several threads at once.
namespace platform::crypto {

enum class Digest { Md5, Sha1, Sha256 };

// 16, 20 or 32.
SLV_CRYPTO_API std::size_t digestSize(Digest kind);
// Writes digestSize(kind) bytes to `out`; false when `out` is too small or
// the digest cannot be made.
SLV_CRYPTO_API bool digest(Digest kind, std::span<const std::uint8_t> data, std::span<std::uint8_t> out);

// The CRC-32 of ISO 3309 / IEEE 802.3 (zlib's); 0 for no bytes.
SLV_CRYPTO_API std::uint32_t crc32(std::span<const std::uint8_t> data);

enum class AesMode { Ecb, Cbc };
enum class AesDirection { Encrypt, Decrypt };

enum class AesStatus {
    Ok,
    ParamError,      // key or IV of a wrong length
    BufferTooSmall,  // the output would not fit into the capacity
    MemoryFailure,
    AlignmentError,  // no padding and a length that is not a multiple of 16
    DecodeError,     // padding of the deciphered data is not valid
    Unimplemented,   // the cipher cannot be had for this key length and mode
    Other,
};

// AES-128/192/256 (by the key's length: 16, 24 or 32 bytes) over `length`
// bytes of `buffer`, in place; the IV must be 16 bytes in CBC mode and is not
// used in ECB mode. With PKCS#7 padding the output may grow by up to 16
// bytes, which must fit into `capacity`. `moved` receives the output length;
// on failure the buffer may hold partial output.
SLV_CRYPTO_API AesStatus aes(AesDirection direction, AesMode mode, bool pkcs7,
    std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
    std::uint8_t* buffer, std::size_t length, std::size_t capacity, std::size_t& moved);

// Fills `out` from the kernel's random source; false when it fails.
SLV_CRYPTO_API bool randomBytes(std::span<std::uint8_t> out);

// A zlib stream (RFC 1950) of `data` at the default level.
SLV_CRYPTO_API std::optional<std::vector<std::uint8_t>> deflate(std::span<const std::uint8_t> data);

} // namespace platform::crypto
