/*
 * Checks the AES and WAKE ciphers and the hash classes directly, and then the same work through
 * the C calls whose names begin with ulix_. The classes report trouble by throwing, which codeOf
 * turns into a number to compare, while the C calls answer through their error argument. WAKE is
 * built up in layers: first the key set-up, then a single step against a second implementation,
 * then whole streams against single words. The trace tests read a logger that the C calls share,
 * and reading empties it, so they clear it before the call they measure.
 */
#include "CCrypt.h"
#include "CHash.h"
#include "CLogger.h"
#include "UlixParameterTable.h"
#include "UlixTestSupport.h"

#include "platform/crypto/Crypto.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numeric>

namespace {

// Gives the code of a thrown CCryptLibException, or 0 when the action returns normally. An
// exception of another type is not caught here and fails the test.
int codeOf(auto&& action)
{
    try {
        action();
    } catch (const CCryptLibException& e) {
        return e.code();
    }
    return 0;
}

// Counts up from start and wraps after 255: in sequence(300, 7) index 248 holds 255 and index 249
// holds 0. Calling it again with the same arguments gives an untouched copy to compare a processed
// buffer with.
std::vector<std::uint8_t> sequence(std::size_t n, std::uint8_t start = 1)
{
    std::vector<std::uint8_t> out(n);
    std::iota(out.begin(), out.end(), start);
    return out;
}

} // namespace

TEST(CryptAES, RoundTripAndSettingChecks)
{
    const auto key = sequence(32), iv = sequence(16, 100);
    CCryptAES aes;
    aes.SetSymmetricKey(key.data(), 32);
    aes.SetIV(iv.data(), 16);
    // Without padding the 32 bytes, two whole blocks, keep their length, so one buffer and one
    // length serve both directions.
    aes.SetPaddingMode(kPaddingNone);
    auto data = sequence(32, 7);
    std::uint64_t length = 32;
    aes.Encrypt(data.data(), &length, 32);
    EXPECT_EQ(length, 32u);
    EXPECT_NE(data, sequence(32, 7));
    // The IV is not set again in between: decrypting has to start from the one SetIV stored, not
    // from where Encrypt left the chain.
    aes.Decrypt(data.data(), &length, 32);
    EXPECT_EQ(data, sequence(32, 7));

    CCryptAES wrongKey;
    // The setter is called outside codeOf, so it must accept the odd length; the refusal is
    // expected only once Encrypt runs.
    wrongKey.SetSymmetricKey(key.data(), 20);
    wrongKey.SetIV(iv.data(), 16);
    EXPECT_EQ(codeOf([&] { wrongKey.Encrypt(data.data(), &length, 32); }), 454);
    // Key and IV now both have a wrong length, so the code that comes back tells which of them is
    // looked at first.
    wrongKey.SetIV(iv.data(), 8);
    EXPECT_EQ(codeOf([&] { wrongKey.Encrypt(data.data(), &length, 32); }), 452) << "the IV is checked first";
    aes.SetBlockMode(static_cast<BlockCipherMode>(3));
    EXPECT_EQ(codeOf([&] { aes.Encrypt(data.data(), &length, 32); }), 453);
    // The refused block mode is put back first, so the padding mode is the only setting left to
    // refuse.
    aes.SetBlockMode(kBlockModeCBC);
    aes.SetPaddingMode(static_cast<PaddingMode>(1));
    EXPECT_EQ(codeOf([&] { aes.Encrypt(data.data(), &length, 32); }), 451);
    aes.SetPaddingMode(kPaddingNone);

    // A capacity of 31 is one byte short of the 32 to be written. The copy proves that the refusal
    // comes before any byte of the buffer changes.
    const auto before = data;
    EXPECT_EQ(codeOf([&] { aes.Encrypt(data.data(), &length, 31); }), 12);
    EXPECT_EQ(data, before);
    EXPECT_EQ(codeOf([&] { aes.Encrypt(nullptr, &length, 32); }), 401);
    EXPECT_EQ(codeOf([&] { aes.Encrypt(data.data(), nullptr, 32); }), 402);

    // Twenty bytes are no whole number of 16-byte blocks. Asked for a decrypt size without
    // padding, the class neither refuses nor rounds them; with PKCS7 the encrypt size below grows
    // by 12 bytes to 32.
    const auto odd = sequence(20);
    std::uint64_t size = 0;
    EXPECT_EQ(codeOf([&] { size = aes.GetDecryptSize(odd.data(), 20); }), 0);
    EXPECT_EQ(size, 20u);
    aes.SetPaddingMode(kPaddingPKCS7);
    EXPECT_EQ(aes.GetEncryptSize(odd.data(), 20), 32u);
}

TEST(CryptAES, PlatformFailuresBecomeTheirOwnCodes)
{
    using platform::crypto::AesStatus;
    struct Case {
        AesStatus status;
        int code;
    };
    // The codes all differ, so a caller can tell the failures apart; Ok gives 0, which is also
    // what codeOf answers when nothing was thrown.
    const Case cases[] = {{AesStatus::Ok, 0}, {AesStatus::ParamError, 203}, {AesStatus::BufferTooSmall, 204},
        {AesStatus::MemoryFailure, 205}, {AesStatus::AlignmentError, 206}, {AesStatus::DecodeError, 207},
        {AesStatus::Unimplemented, 208}, {AesStatus::Other, 209}};
    for (const Case& c : cases)
        EXPECT_EQ(codeOfAesStatus(c.status), c.code) << static_cast<int>(c.status);
}

// The engine's registers and table, which only its key set-up fills.
struct WakeProbe : ulixCryptLib::WAKE_Policy {
    // Listed from r3 to r6, so index 3 is r6. WakeStep::r and setState keep the same order, which
    // lets the arrays be compared directly.
    std::array<std::uint32_t, 4> registers() const { return {r3, r4, r5, r6}; }
    // Replaces the whole state without a key, so a step can be tested apart from the key set-up.
    // The copy writes 257 words, and t must have room for them.
    void setState(const std::array<std::uint32_t, 4>& r, const std::array<std::uint32_t, 257>& table)
    {
        r3 = r[0], r4 = r[1], r5 = r[2], r6 = r[3];
        std::copy(table.begin(), table.end(), t);
    }
};

// The cipher's step written out on its own: the output is r6 XOR the input,
// then each register takes M of itself and the one updated before it.
struct WakeStep {
    std::array<std::uint32_t, 4> r;
    // M masks its index to 0..255, so entry 256 is never read here; it is carried because setState
    // copies the full 257 words.
    std::array<std::uint32_t, 257> t;
    // The sum wraps at 32 bits; its low byte picks a table entry, which is XORed with the other
    // three bytes shifted down. For 0x01234567 and 0x0badf00d the sum is 0x0cd13574, so the result
    // is 0x000cd135 ^ t[0x74].
    std::uint32_t M(std::uint32_t x, std::uint32_t y) const
    {
        const std::uint32_t w = x + y;
        return (w >> 8) ^ t[w & 255];
    }
    std::uint32_t step(std::uint32_t input)
    {
        // Taken before the registers move, since the last line of the update overwrites r[3]. The
        // order of the four updates matters too: r[0] mixes in the old r[3], while r[1] to r[3]
        // each mix in a value made just before.
        const std::uint32_t out = r[3] ^ input;
        r[0] = M(r[0], r[3]);
        r[1] = M(r[1], r[0]);
        r[2] = M(r[2], r[1]);
        r[3] = M(r[3], r[2]);
        return out;
    }
};

// Reads four bytes, the first as the highest: 9, 10, 11, 12 give 0x090a0b0c. The casts keep the
// shifts unsigned; a first byte of 128 or more would otherwise be shifted into the sign bit of an
// int.
std::uint32_t bigEndian(const std::uint8_t* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

TEST(CryptWAKE, KeySetUpLoadsTheRegistersBigEndian)
{
    // Starting at 200 makes every key byte larger than 127, so a byte widened with its sign would
    // show; starting at 9 keeps them all small.
    for (std::uint8_t start : {std::uint8_t{9}, std::uint8_t{200}}) {
        const auto key = sequence(32, start);
        WakeProbe probe;
        probe.CipherSetKey(key.data(), 32);
        EXPECT_EQ(probe.registers(), (std::array<std::uint32_t, 4>{bigEndian(&key[0]), bigEndian(&key[4]),
                                         bigEndian(&key[8]), bigEndian(&key[12])}));

        // So the keystream opens with r6, lowest byte first.
        CCryptWAKEOFB wake;
        wake.SetSymmetricKey(key.data(), 32);
        // Encrypting zeros leaves the bare keystream in the buffer, because the cipher only XORs
        // it onto the data.
        std::vector<std::uint8_t> zeros(4, 0);
        std::uint64_t length = 4;
        wake.Encrypt(zeros.data(), &length, 4);
        // With start 9, key bytes 12 to 15 are 21, 22, 23 and 24, so r6 is 0x15161718 and the
        // stream opens with 0x18, 0x17, 0x16, 0x15.
        EXPECT_EQ(zeros, (std::vector<std::uint8_t>{key[15], key[14], key[13], key[12]}));
    }
}

TEST(CryptWAKE, StepChainsTheRegistersThroughTheTable)
{
    WakeStep reference {};
    reference.r = {0x01234567u, 0x89abcdefu, 0xdeadbeefu, 0x0badf00du};
    for (std::uint32_t i = 0; i < 257; ++i)
        reference.t[i] = (i * 0x9e3779b9u) ^ (i << 13) ^ 0x5bd1e995u;
    WakeProbe probe;
    probe.setState(reference.r, reference.t);
    for (std::uint32_t n = 0; n < 300; ++n) {
        // The input changes from step to step to show that it reaches the output only. If it fed
        // back into the registers, the two sides would part at the next step.
        const std::uint32_t input = n * 0x01010101u;
        ASSERT_EQ(probe.wake_OFB(input), reference.step(input)) << "step " << n;
    }
    EXPECT_EQ(probe.registers(), reference.r);
}

TEST(CryptWAKE, TheStreamAppliesEachWordLowestByteFirstAcrossMasks)
{
    const auto key = sequence(32, 40);
    WakeProbe words;
    words.CipherSetKey(key.data(), 32);
    // More than one 64-word mask, and a length that ends inside a word.
    const std::size_t total = 4 * 150 + 3;
    std::vector<std::uint8_t> expected;
    // The 603 bytes are two full masks of 256 bytes, then 22 words and 3 bytes. The inner
    // condition stops inside the last word and drops its fourth byte.
    while (expected.size() < total) {
        const std::uint32_t word = words.wake_OFB(0);
        for (int b = 0; b < 4 && expected.size() < total; ++b)
            expected.push_back(static_cast<std::uint8_t>(word >> (8 * b)));
    }
    CCryptWAKEOFB wake;
    wake.SetSymmetricKey(key.data(), 32);
    std::vector<std::uint8_t> stream(total, 0);
    std::uint64_t length = total;
    wake.Encrypt(stream.data(), &length, total);
    EXPECT_EQ(stream, expected);
}

TEST(CryptWAKE, RoundTripForAnyLengthAndSplit)
{
    const auto key = sequence(32, 9);
    // The lengths lie on and around the edges of a 4-byte word and of a 256-byte mask.
    for (std::size_t n : {1u, 3u, 4u, 5u, 255u, 256u, 257u, 600u, 1024u}) {
        CCryptWAKEOFB wake;
        wake.SetSymmetricKey(key.data(), 32);
        auto data = sequence(n);
        std::uint64_t length = n;
        wake.Encrypt(data.data(), &length, n);
        // A keystream byte of zero leaves its data byte as it was, so a very short ciphertext need
        // not differ from the plaintext.
        if (n >= 4) {
            EXPECT_NE(data, sequence(n)) << n;
        }
        // Setting the key again rewinds the keystream. Without this, Decrypt would go on from
        // where Encrypt stopped and would not give the data back.
        wake.SetSymmetricKey(key.data(), 32);
        wake.Decrypt(data.data(), &length, n);
        EXPECT_EQ(data, sequence(n)) << n;
    }

    // One call or many without a new key: the same keystream.
    const std::size_t total = 700;
    CCryptWAKEOFB whole;
    whole.SetSymmetricKey(key.data(), 32);
    auto expected = sequence(total);
    std::uint64_t length = total;
    whole.Encrypt(expected.data(), &length, total);
    // Pieces of 1, 5, 7 or 255 bytes end inside a word, so the unused rest of that word has to be
    // kept for the next call. Pieces of 4 end on a word, and those of 300 run past a whole mask.
    for (std::size_t split : {1u, 4u, 5u, 7u, 255u, 300u}) {
        CCryptWAKEOFB pieces;
        pieces.SetSymmetricKey(key.data(), 32);
        auto data = sequence(total);
        for (std::size_t at = 0; at < total; at += split) {
            // The last piece may be shorter: with a split of 300 the calls take 300, 300 and 100
            // bytes.
            std::uint64_t n = std::min(split, total - at);
            pieces.Encrypt(data.data() + at, &n, n);
        }
        EXPECT_EQ(data, expected) << "pieces of " << split;
    }

    // A new key with the same bytes restarts the keystream.
    CCryptWAKEOFB restart;
    restart.SetSymmetricKey(key.data(), 32);
    // Five bytes stop one byte into the second word, so the new key has to discard the leftover
    // bytes as well as reset the registers.
    auto skip = sequence(5);
    std::uint64_t five = 5;
    restart.Encrypt(skip.data(), &five, 5);
    restart.SetSymmetricKey(key.data(), 32);
    auto again = sequence(total);
    length = total;
    restart.Encrypt(again.data(), &length, total);
    EXPECT_EQ(again, expected);

    // The first length that no longer fits in 32 bits. It is passed as the capacity too, so the
    // capacity check cannot be what refuses it, and the refusal must come before the 700-byte
    // buffer is touched.
    std::uint64_t huge = std::uint64_t{1} << 32;
    EXPECT_EQ(codeOf([&] { restart.Encrypt(again.data(), &huge, huge); }), 11);
    EXPECT_EQ(codeOf([&] { restart.Encrypt(again.data(), &length, length - 1); }), 12);
    EXPECT_STREQ(ulixCryptLib::WAKE_OFB::StaticAlgorithmName(), "WAKE-OFB-LE");
}

TEST(Hash, Crc32IsTheTableDrivenStandardChecksum)
{
    struct Mirror {
        std::uint32_t value;
        int bits;
        std::uint32_t mirrored;
    };
    // Reflect mirrors only the lowest bits asked for: 0b1011 over 4 becomes 0b1101, and 0xFF00
    // over 8 becomes 0 because its set bits lie above them. A width of zero or less gives 0.
    const Mirror mirrors[] = {{1, 8, 0x80}, {0x04C11DB7, 32, 0xEDB88320}, {0b1011, 4, 0b1101}, {0xFF00, 8, 0},
        {5, 0, 0}, {5, -3, 0}};
    for (const Mirror& m : mirrors)
        EXPECT_EQ(CHashCRC32Base::Reflect(m.value, m.bits), m.mirrored) << m.value << " over " << m.bits;

    CHashCRC32Base table;
    EXPECT_TRUE(table.built()) << "a new object builds its table at once";
    // The table already exists at this point; the sums below show that a further Initialize leaves
    // it usable.
    table.Initialize();
    // The usual check input for CRC-32, written as single characters because a string literal
    // would add a terminating zero to sizeof.
    const std::uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(table.Calculate(check, sizeof check), 0xCBF43926U);
    EXPECT_EQ(table.Calculate(check, 0), 0U);
    const auto data = sequence(300, 7);
    for (std::size_t length : {1u, 3u, 4u, 255u, 256u, 300u})
        EXPECT_EQ(table.Calculate(data.data(), length), platform::crypto::crc32({data.data(), length})) << length;
}

TEST(Hash, DigestsAndVerification)
{
    const std::uint8_t abc[] = {'a', 'b', 'c'};
    std::uint8_t out[32] = {};
    CHashCRC32 crc;
    crc.GenerateHash(out, abc, 3);
    // The checksum of abc is 0x352441C2, stored highest byte first. Empty input gives four zero
    // bytes, matching the 0 that Calculate returns for length 0.
    EXPECT_EQ((std::vector<std::uint8_t>(out, out + 4)), (std::vector<std::uint8_t>{0x35, 0x24, 0x41, 0xC2}));
    crc.GenerateHash(out, abc, 0);
    EXPECT_EQ((std::vector<std::uint8_t>(out, out + 4)), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(CHashMD5().HashSize(), 16u);
    EXPECT_EQ(CHashSHA1().HashSize(), 20u);

    CHashSHA256 sha;
    sha.GenerateHash(out, abc, 3);
    bool same = false;
    sha.VerifyHash(&same, out, abc, 3);
    EXPECT_TRUE(same);
    // One changed bit in the last of the 32 bytes: a comparison that stopped early would still
    // answer true.
    out[31] ^= 1;
    sha.VerifyHash(&same, out, abc, 3);
    EXPECT_FALSE(same);
    EXPECT_EQ(codeOf([&] { sha.VerifyHash(&same, out, nullptr, 3); }), 403);
    EXPECT_EQ(codeOf([&] { sha.GenerateHash(nullptr, abc, 3); }), 401);
}

using ulixtest::LibraryTest;

TEST_F(LibraryTest, EnvelopeSizesAndRefusals)
{
    const auto data = sequence(64);
    int error = 0, out = -1;
    // Sizes go up to the next multiple of 16, but 32 stays 32. PKCS7 padding would add a whole
    // block there and give 48.
    const std::pair<int, int> aesSizes[] = {{1, 16}, {32, 32}, {33, 48}};
    for (auto [in, expected] : aesSizes) {
        ulix_Encrypt(&error, 6, kUlixKeyOffset, kUlixIvOffset, in, data.data(), &out, nullptr);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(out, expected);
    }
    for (unsigned kind : {0u, 8u}) {
        // Reset for each kind, so the -1 found afterwards proves that a refused call leaves the
        // length unwritten.
        out = -1;
        ulix_Encrypt(&error, kind, 0, 0, 4, data.data(), &out, nullptr);
        EXPECT_EQ(error, kUlixNoRecord);
        EXPECT_EQ(out, -1);
    }
    // Kind 5 is a digest, which ulix_Encrypt accepts below; it cannot be undone, so ulix_Decrypt
    // has no such kind.
    ulix_Decrypt(&error, 5, 0, 0, 4, data.data(), &out, nullptr);
    EXPECT_EQ(error, kUlixNoRecord);
    // The two calls answer an empty input with different codes, so a caller cannot test for just
    // one of them.
    ulix_Encrypt(&error, 1, 0, 0, 0, data.data(), &out, nullptr);
    EXPECT_EQ(error, kUlixNoValue);
    ulix_Decrypt(&error, 1, 0, 0, 0, data.data(), &out, nullptr);
    EXPECT_EQ(error, kUlixNoArg375);
    ulix_Encrypt(&error, 1, 0, 0, 4, nullptr, &out, nullptr);
    EXPECT_EQ(error, kUlixNoArg376);
    ulix_Decrypt(&error, 6, 0, 0, 4, data.data(), nullptr, nullptr);
    EXPECT_EQ(error, kUlixNoArg377);
    // Only eight bytes of the table are left from this offset, so a longer key runs past its end.
    // The range is checked even though this call only asks for a size.
    ulix_Encrypt(&error, 6, kUlixParameterTableSize - 8, kUlixIvOffset, 4, data.data(), &out, nullptr);
    EXPECT_EQ(error, 354) << "a key range outside the table";

    // Without a destination a digest is only sized; with one, exactly its
    // size is written there, and the data stay as they were.
    std::array<std::uint8_t, 32> digest{};
    // The marker shows how far a call writes: the four-byte checksum has to leave the other 28
    // bytes at 0xee.
    digest.fill(0xee);
    ulix_Encrypt(&error, 5, 0, 0, 3, data.data(), &out, nullptr);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(out, 32);
    EXPECT_EQ(data, sequence(64));
    ulix_Encrypt(&error, 2, 0, 0, 3, data.data(), &out, digest.data());
    EXPECT_EQ(out, 4);
    const std::uint32_t crc = platform::crypto::crc32({data.data(), 3});
    EXPECT_EQ(std::vector<std::uint8_t>(digest.begin(), digest.begin() + 4),
        (std::vector<std::uint8_t>{static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
            static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)}));
    EXPECT_TRUE(std::all_of(digest.begin() + 4, digest.end(), [](std::uint8_t b) { return b == 0xee; }));
    EXPECT_EQ(data, sequence(64));
}

// In an entry with step 0, level holds the value of an argument, which is how tracedArguments
// reads it.
struct TracedEntry {
    int library, step, level;
};

// The trace entries of one function, in order; the trace is emptied.
std::vector<TracedEntry> tracedEntries(int function)
{
    std::vector<TracedEntry> entries;
    CLogger& trace = *ulixObjects().logger;
    // Pops until the logger reports a status other than 0. Entries of other functions are dropped
    // on the way, so the trace of two functions cannot be collected one after the other.
    for (;;) {
        int status = 0, library = 0, module = 0, traced = 0, step = 0, level = 0;
        trace.Pop(&status, nullptr, &library, &module, &traced, &step, &level);
        if (status != 0)
            return entries;
        if (traced == function)
            entries.push_back({library, step, level});
    }
}

// The numbers a call traced at its entry (step 0), in order.
std::vector<int> tracedArguments(int function)
{
    std::vector<int> levels;
    for (const TracedEntry& e : tracedEntries(function))
        if (e.step == 0)
            levels.push_back(e.level);
    return levels;
}

TEST_F(LibraryTest, EnvelopeCallsTraceEveryArgumentThatIsNoPointer)
{
    const auto data = sequence(16);
    int error = 0, out = 0;
    struct Case {
        const char* call;
        void (*run)(int*, unsigned, int, int, int, const unsigned char*, int*, unsigned char*);
        int function;
    };
    const Case cases[] = {{"ulix_Encrypt", ulix_Encrypt, kFnEncrypt}, {"ulix_Decrypt", ulix_Decrypt, kFnDecrypt}};
    for (const Case& c : cases) {
        c.run(&error, 1, 0, 0, 16, data.data(), &out, nullptr);
        tracedArguments(c.function); // what the shared objects' making traced
        // The four numbers all differ, so two arguments traced in the wrong order would show.
        c.run(&error, 1, 7, 9, 16, data.data(), &out, nullptr);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(tracedArguments(c.function), (std::vector<int>{1, 7, 9, 16}))
            << c.call << ": kind, key offset, IV offset, data length";
    }
}

// The step numbers a call traced after its arguments, in order.
std::vector<int> tracedSteps(int function)
{
    std::vector<int> steps;
    // Step 0 carries the arguments and is left out, as are entries of other libraries, even where
    // they bear the same function number.
    for (const TracedEntry& e : tracedEntries(function))
        if (e.library == 1 && e.step != 0)
            steps.push_back(e.step);
    return steps;
}

TEST_F(LibraryTest, EnvelopeCallsTraceTheStepOfTheirKind)
{
    const auto data = sequence(32);
    std::vector<std::uint8_t> out(64);
    int error = 0, length = 0;
    ulix_Encrypt(&error, 1, 0, 0, 32, data.data(), &length, nullptr);
    tracedSteps(kFnEncrypt); // what the shared objects' making traced
    struct Case {
        const char* call;
        void (*run)(int*, unsigned, int, int, int, const unsigned char*, int*, unsigned char*);
        int function;
        unsigned kind;
        int step;
    };
    const Case cases[] = {{"ulix_Encrypt", ulix_Encrypt, kFnEncrypt, 1, 2},
        {"ulix_Encrypt", ulix_Encrypt, kFnEncrypt, 3, 3}, {"ulix_Encrypt", ulix_Encrypt, kFnEncrypt, 6, 4},
        {"ulix_Encrypt", ulix_Encrypt, kFnEncrypt, 7, 5}, {"ulix_Decrypt", ulix_Decrypt, kFnDecrypt, 1, 2},
        {"ulix_Decrypt", ulix_Decrypt, kFnDecrypt, 6, 4}, {"ulix_Decrypt", ulix_Decrypt, kFnDecrypt, 7, 5}};
    for (const Case& c : cases) {
        c.run(&error, c.kind, kUlixKeyOffset, kUlixIvOffset, 32, data.data(), &length, out.data());
        EXPECT_EQ(error, 0) << c.call << " kind " << c.kind;
        // Step 1 opens a call and 99 closes it, with the step of the kind in between: kind 6 gives
        // 1, 4, 99 in both directions.
        EXPECT_EQ(tracedSteps(c.function), (std::vector<int>{1, c.step, 99})) << c.call << " kind " << c.kind;
    }
    // A refused kind runs no step.
    ulix_Encrypt(&error, 8, 0, 0, 32, data.data(), &length, out.data());
    EXPECT_EQ(tracedSteps(kFnEncrypt), (std::vector<int>{1, 99}));

    // Two groups of eight bytes: the number of a hash, a position in its digest, and six bytes to
    // hash. Each group decodes to the one digest byte at that position, so two bytes of output are
    // enough.
    const unsigned char encoded[16] = {1, 0x80, 'a', 'b', 'c', 'd', 'e', 'f', 2, 3, 'g', 'h', 'i', 'j', 'k', 'l'};
    unsigned char decoded[2] = {};
    ulix_HashDecrypt(&error, 16, encoded, &length, decoded, 0);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(tracedSteps(kFnHashDecrypt), (std::vector<int>{1, 2, 3, 99}));
    ulix_HashDecrypt(&error, 16, encoded, &length, nullptr, 0);
    EXPECT_EQ(tracedSteps(kFnHashDecrypt), (std::vector<int>{1, 2, 99})) << "a size question decodes nothing";
}

TEST_F(LibraryTest, SealingRoundTripsWithThePerUserTable)
{
    const auto data = sequence(40);
    int error = 0, sealedLength = 0;
    std::vector<std::uint8_t> sealed(48);
    ulix_Encrypt(&error, 6, kUlixKeyOffset, kUlixIvOffset, 40, data.data(), &sealedLength, sealed.data());
    ASSERT_EQ(error, 0);
    ASSERT_EQ(sealedLength, 48);
    const auto table = ulixParameterTablePath();
    ASSERT_TRUE(table);
    struct stat info {};
    ASSERT_EQ(::stat(table->c_str(), &info), 0);
    // The mask strips the file type from st_mode and keeps the permission bits. The table supplies
    // the keys, so only its owner may read or write it.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(info.st_size, kUlixParameterTableSize);

    std::vector<std::uint8_t> plain(48);
    int plainLength = 0;
    ulix_Decrypt(&error, 6, kUlixKeyOffset, kUlixIvOffset, 48, sealed.data(), &plainLength, plain.data());
    ASSERT_EQ(error, 0);
    // The answer is the padded length, 48 and not 40. The sealed data do not tell where the
    // original ended, so a caller has to keep that length itself.
    EXPECT_EQ(plainLength, 48);
    EXPECT_EQ(std::vector<std::uint8_t>(plain.begin(), plain.begin() + 40), data);

    std::vector<std::uint8_t> wake(40);
    ulix_Encrypt(&error, 7, kUlixKeyOffset, 0, 40, data.data(), &plainLength, wake.data());
    ASSERT_EQ(error, 0);
    // Source and destination are the same buffer, which works here because this kind keeps the
    // length of the data.
    ulix_Decrypt(&error, 7, kUlixKeyOffset, 0, 40, wake.data(), &plainLength, wake.data());
    EXPECT_EQ(wake, data);
}

TEST_F(LibraryTest, ConfiguredTableIsNeverMadeUp)
{
    const std::string missing = (std::filesystem::temp_directory_path() / "no-such-table").string();
    ::setenv("SOLVANE_ULOG_KEY_FILE", missing.c_str(), 1);
    const auto data = sequence(16);
    int error = 0, out = 0;
    std::vector<std::uint8_t> sealed(16);
    // The variable is cleared right after this call; left set, it would point later tests in the
    // same process at the missing file.
    ulix_Encrypt(&error, 6, kUlixKeyOffset, kUlixIvOffset, 16, data.data(), &out, sealed.data());
    ::unsetenv("SOLVANE_ULOG_KEY_FILE");
    EXPECT_EQ(error, 353);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(LibraryTest, HashDecrypt)
{
    // Two whole groups and a partial one.
    std::vector<std::uint8_t> encoded(20, 0);
    encoded[0] = 0x01;  // MD5
    encoded[1] = 0x80;  // position 0
    encoded[8] = 0x03;  // SHA-256
    encoded[9] = 31;
    int error = 0, length = 0;
    ulix_HashDecrypt(&error, 20, encoded.data(), &length, nullptr, 0);
    ASSERT_EQ(error, 0);
    // 20 / 8 gives 2: the four bytes left over form no whole group and yield no output.
    EXPECT_EQ(length, 2);
    std::uint8_t out[2] = {};
    ulix_HashDecrypt(&error, 20, encoded.data(), &length, out, 0);
    ASSERT_EQ(error, 0);
    std::uint8_t md5[16], sha[32];
    // Only the six bytes after the hash number and the position are hashed, not the whole group.
    CHashMD5().GenerateHash(md5, encoded.data() + 2, 6);
    CHashSHA256().GenerateHash(sha, encoded.data() + 10, 6);
    EXPECT_EQ(out[0], md5[0]);
    EXPECT_EQ(out[1], sha[31]);

    // Position 20 would be valid for the 32 bytes of SHA-256, so the limit depends on the hash the
    // group names. The length of 8 passed below keeps the second group out of it.
    encoded[1] = 20; // beyond the 16 bytes of MD5
    ulix_HashDecrypt(&error, 8, encoded.data(), &length, out, 0);
    EXPECT_EQ(error, kUlixOutOfRange);
    ulix_HashDecrypt(&error, 8, nullptr, &length, out, 0);
    EXPECT_EQ(error, kUlixNoValue);
    ulix_HashDecrypt(&error, 8, encoded.data(), nullptr, out, 0);
    EXPECT_EQ(error, kUlixNoArg374);
}
