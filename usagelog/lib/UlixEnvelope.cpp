// ulix_Encrypt, ulix_Decrypt and ulix_HashDecrypt over the shared cipher and
// digest objects.
#include "CCrypt.h"
#include "CHash.h"
#include "Ulix.h"
#include "UlixFrame.h"
#include "UlixParameterTable.h"
#include "UlixStrings.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr int kKeyLength = 32;
constexpr int kIvLength = 16;

// Selectors run from 0 to 3, not along the envelope kinds. The pointer is borrowed from the shared
// objects and must not be deleted.
CHashBase* digestObject(unsigned kind)
{
    UlixObjects& o = ulixObjects();
    switch (kind) {
    case 0: return o.crc32.get();
    case 1: return o.md5.get();
    case 2: return o.sha1.get();
    case 3: return o.sha256.get();
    default: return nullptr;
    }
}

// Digest kinds 2 to 5 of ulix_Encrypt: positions and codes of the size and
// the digest steps.
struct DigestStep {
    int sizeCode, sizePosition, hashCode, hashPosition;
};
// Indexed by kind minus 2, as is digestObject. Kind 4 takes row 2: a missing SHA-1 object reports
// 357 at position 7, a failed hash 358 at position 8.
constexpr DigestStep kDigestSteps[4] = {{351, 3, 352, 4}, {354, 5, 355, 6}, {357, 7, 358, 8}, {360, 9, 361, 10}};

// The step of each kind, the same in both directions: copy, digest, AES, WAKE.
int stepOfKind(unsigned kind)
{
    if (kind == 1)
        return 2;
    // Kinds 2 to 5 share step 3; kind 6 gives 4 and kind 7 gives 5.
    return kind <= 5 ? 3 : static_cast<int>(kind) - 2;
}

// Rounds up to whole 16-byte blocks: 17 gives 32, and 16 stays 16. Returns false, with rounded
// untouched, when adding 15 would overflow an int.
bool roundedLength(int length, int& rounded)
{
    if (length > INT_MAX - 15)
        return false;
    rounded = (length + 15) / 16 * 16;
    return true;
}

// Kind 6 in either direction: the shared AES object set up for the stores.
void aesSeal(UlixCall& call, bool encrypt, int keyOffset, int ivOffset, int length, const unsigned char* data,
    int* outputLength, unsigned char* destination)
{
    // The AES object is shared between calls, so modes, IV and key are all set again here and
    // nothing is assumed from the previous call.
    CCryptAES& aes = *ulixObjects().aes;
    try {
        aes.SetBlockMode(kBlockModeCBC);
    } catch (...) {
        call.fail(5, 351);
        return;
    }
    try {
        aes.SetPaddingMode(kPaddingNone);
    } catch (...) {
        call.fail(6, 352);
        return;
    }
    const auto iv = ulixParameterBytes(ivOffset, kIvLength);
    try {
        // A missing parameter block becomes an exception, so it is reported with the same position
        // and code as a refused IV. The key below is handled the same way.
        if (!iv)
            throw CCryptLibException(401);
        aes.SetIV(iv->data(), kIvLength);
    } catch (...) {
        call.fail(7, 353);
        return;
    }
    const auto key = ulixParameterBytes(keyOffset, kKeyLength);
    try {
        if (!key)
            throw CCryptLibException(401);
        aes.SetSymmetricKey(key->data(), kKeyLength);
    } catch (...) {
        call.fail(8, 354);
        return;
    }
    int rounded = 0;
    if (!roundedLength(length, rounded)) {
        call.fail(9, 355);
        return;
    }
    *outputLength = rounded;
    // A size query ends here, after the IV and key were set, so a bad offset is reported even
    // without a destination.
    if (!destination)
        return;
    // memmove allows sealing in place, where data and destination overlap. The destination must
    // hold the rounded length: 20 input bytes need 32. With padding off, the output does not tell
    // the original length, so the caller has to keep it.
    std::memmove(destination, data, static_cast<std::size_t>(length));
    // The filler up to the block size carries no meaning; it is zero.
    std::memset(destination + length, 0, static_cast<std::size_t>(rounded - length));
    try {
        std::uint64_t moved = static_cast<std::uint64_t>(rounded);
        if (encrypt)
            aes.Encrypt(destination, &moved, moved);
        else
            aes.Decrypt(destination, &moved, moved);
    } catch (...) {
        call.fail(10, 356);
    }
}

// Kind 7 in either direction; it takes a key but no IV. The output length comes from the cipher
// object, not from rounding as for AES.
void wakeSeal(UlixCall& call, bool encrypt, int keyOffset, int length, const unsigned char* data, int* outputLength,
    unsigned char* destination)
{
    CCryptWAKEOFB& wake = *ulixObjects().wake;
    const auto key = ulixParameterBytes(keyOffset, kKeyLength);
    try {
        if (!key)
            throw CCryptLibException(401);
        wake.SetSymmetricKey(key->data(), kKeyLength);
    } catch (...) {
        call.fail(11, 351);
        return;
    }
    std::uint64_t size = 0;
    try {
        size = encrypt ? wake.GetEncryptSize(data, static_cast<std::uint64_t>(length))
                       : wake.GetDecryptSize(data, static_cast<std::uint64_t>(length));
        // The length is handed back as an int, so a larger size is thrown into the same failure
        // path as a failed size query.
        if (size > INT_MAX)
            throw CCryptLibException(11);
    } catch (...) {
        call.fail(12, 355);
        return;
    }
    *outputLength = static_cast<int>(size);
    if (!destination)
        return;
    std::memmove(destination, data, static_cast<std::size_t>(length));
    try {
        // The cipher works in place on the copy, and the count starts as the input length, not as
        // the size reported above.
        std::uint64_t moved = static_cast<std::uint64_t>(length);
        if (encrypt)
            wake.Encrypt(destination, &moved, moved);
        else
            wake.Decrypt(destination, &moved, moved);
    } catch (...) {
        call.fail(13, 356);
    }
}

} // namespace

// The checks run in a fixed order and the first that fails decides position and code. The output
// length is set before the destination is looked at, so a null destination makes a size query.
// Only kinds 6 and 7 use the key offset, and only kind 6 the IV offset.
void ulix_Encrypt(int* error, unsigned kind, int keyOffset, int ivOffset, int length, const unsigned char* data,
    int* outputLength, unsigned char* destination)
{
    UlixCall call(error, kFnEncrypt);
    if (!call.ok())
        return;
    call.argument(static_cast<int>(kind));
    call.argument(keyOffset);
    call.argument(ivOffset);
    call.argument(length);
    call.begin();
    if (kind < 1 || kind > 7)
        return call.fail(1, kUlixNoRecord);
    if (!data)
        return call.fail(2, kUlixNoArg376);
    if (length < 1)
        return call.fail(3, kUlixNoValue);
    if (!outputLength)
        return call.fail(4, kUlixNoArg375);
    call.step(stepOfKind(kind));
    switch (kind) {
    case 1:
        *outputLength = length;
        if (destination)
            std::memmove(destination, data, static_cast<std::size_t>(length));
        return;
    case 2:
    case 3:
    case 4:
    case 5: {
        const DigestStep& s = kDigestSteps[kind - 2];
        CHashBase* hash = digestObject(kind - 2);
        if (!hash)
            return call.fail(s.sizePosition, s.sizeCode);
        *outputLength = static_cast<int>(hash->HashSize());
        if (!destination)
            return;
        try {
            hash->GenerateHash(destination, data, static_cast<std::uint64_t>(length));
        } catch (...) {
            call.fail(s.hashPosition, s.hashCode);
        }
        return;
    }
    case 6: return aesSeal(call, true, keyOffset, ivOffset, length, data, outputLength, destination);
    // The range check above leaves only kind 7 for this branch.
    default: return wakeSeal(call, true, keyOffset, length, data, outputLength, destination);
    }
}

// Digests cannot be reversed, so only the copy and the two ciphers are accepted. The checks differ
// from ulix_Encrypt in order and codes: a length below 1 is tested before the data and gives
// kUlixNoArg375 here, but kUlixNoValue there.
void ulix_Decrypt(int* error, unsigned kind, int keyOffset, int ivOffset, int length, const unsigned char* data,
    int* outputLength, unsigned char* destination)
{
    UlixCall call(error, kFnDecrypt);
    if (!call.ok())
        return;
    call.argument(static_cast<int>(kind));
    call.argument(keyOffset);
    call.argument(ivOffset);
    call.argument(length);
    call.begin();
    if (kind != 1 && kind != 6 && kind != 7)
        return call.fail(1, kUlixNoRecord);
    if (length < 1)
        return call.fail(2, kUlixNoArg375);
    if (!data)
        return call.fail(3, kUlixNoArg376);
    if (!outputLength)
        return call.fail(4, kUlixNoArg377);
    call.step(stepOfKind(kind));
    if (kind == 1) {
        *outputLength = length;
        if (destination)
            std::memmove(destination, data, static_cast<std::size_t>(length));
        return;
    }
    if (kind == 6)
        return aesSeal(call, false, keyOffset, ivOffset, length, data, outputLength, destination);
    wakeSeal(call, false, keyOffset, length, data, outputLength, destination);
}

void ulix_HashDecrypt(int* error, int length, const unsigned char* encoded, int* decodedLength,
    unsigned char* destination, int mode)
{
    UlixCall call(error, kFnHashDecrypt);
    if (!call.ok())
        return;
    call.argument(length);
    call.argument(mode);
    call.begin();
    // The decoder returns its failure instead of reporting it, which lets it run without a call
    // object too. The mode is recorded above but does not affect decoding.
    if (const UlixDecodeFailure failed = ulixHashDecode(length, encoded, decodedLength, destination, &call);
        failed.code != 0)
        call.fail(failed.position, failed.code);
}

// Each group of 8 bytes yields one output byte. Byte 0 selects a digest by its low two bits, byte
// 1 gives a position, and bytes 2 to 7 are hashed; the digest byte at that position is the result.
UlixDecodeFailure ulixHashDecode(int length, const unsigned char* encoded, int* decodedLength, unsigned char* destination,
    UlixCall* traced)
{
    const auto step = [traced](int number) {
        if (traced)
            traced->step(number);
    };
    if (!encoded)
        return {1, kUlixNoValue};
    if (!decodedLength)
        return {2, kUlixNoArg374};
    // Bytes after the last whole group are ignored, so a length of 20 gives 2 groups; zero or
    // negative lengths give none.
    const int groups = length > 0 ? length / 8 : 0;
    *decodedLength = groups;
    step(2);
    std::uint64_t largest = 0;
    // Checking all four digests first lets the loop below use them without a null test and keeps
    // each digest within the 32-byte work buffer.
    for (unsigned selector = 0; selector < 4; ++selector) {
        CHashBase* hash = digestObject(selector);
        if (!hash)
            return {3, kUlixStep1};
        largest = std::max(largest, hash->HashSize());
    }
    if (largest > 32)
        return {4, kUlixOutOfRange};
    if (!destination)
        return {};
    step(3);
    std::uint8_t work[32];
    for (int g = 0; g < groups; ++g) {
        const unsigned char* group = encoded + 8 * g;
        const unsigned selector = group[0] & 3U;
        // Values from 128 up lose 128, so 130 means position 2. Values 122 to 127 turn negative
        // and are refused below.
        const int position = group[1] <= 121 ? group[1] : group[1] - 128;
        CHashBase* hash = digestObject(selector);
        // A position outside the digest has no meaning: the string is broken.
        if (position < 0 || static_cast<std::uint64_t>(position) >= hash->HashSize())
            return {4, kUlixOutOfRange};
        try {
            hash->GenerateHash(work, group + 2, 6);
        } catch (...) {
            // Selector 2 reports position 7 and code 354. Bytes decoded from earlier groups stay
            // in the destination.
            return {5 + static_cast<int>(selector), 352 + static_cast<int>(selector)};
        }
        destination[g] = work[position];
    }
    return {};
}
