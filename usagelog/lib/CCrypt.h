#pragma once

// The library's ciphers: AES (through platform/crypto) and the WAKE stream
// cipher in output-feedback form. Failures throw CCryptLibException.
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace platform::crypto {
enum class AesStatus;
}

// The exception code of a failed platform cipher run; 0 for success.
int codeOfAesStatus(platform::crypto::AesStatus status);

class CCryptLibException : public std::exception {
public:
    explicit CCryptLibException(int code) : code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

using CryptKeySize = std::uint32_t;
using CryptIvSize = std::uint32_t;

enum BlockCipherMode : std::int32_t { kBlockModeECB = 1, kBlockModeCBC = 2 };
enum PaddingMode : std::int32_t { kPaddingNone = 0, kPaddingPKCS7 = 4 };

class CCryptBase {
public:
    virtual ~CCryptBase() = default;
    virtual void Encrypt(std::uint8_t* data, std::uint64_t* length, std::uint64_t capacity) = 0;
    virtual void Decrypt(std::uint8_t* data, std::uint64_t* length, std::uint64_t capacity) = 0;
    virtual std::uint64_t GetEncryptSize(const std::uint8_t* data, std::uint64_t length) = 0;
    virtual std::uint64_t GetDecryptSize(const std::uint8_t* data, std::uint64_t length) = 0;

    virtual void SetSymmetricKey(const std::uint8_t* key, CryptKeySize length);

protected:
    // The checks every in-place operation starts with: 401, 402, then 12.
    static void checkInPlaceArguments(const std::uint8_t* data, const std::uint64_t* length, std::uint64_t capacity);

    std::vector<std::uint8_t> key_;
};

class CCryptAESBase : public CCryptBase {
public:
    void SetIV(const std::uint8_t* iv, CryptIvSize length);
    void SetBlockMode(BlockCipherMode mode) { blockMode_ = mode; }
    void SetPaddingMode(PaddingMode mode) { paddingMode_ = mode; }

protected:
    std::int32_t blockMode_ = kBlockModeCBC;
    std::int32_t paddingMode_ = kPaddingPKCS7;
    std::vector<std::uint8_t> iv_;
    CryptIvSize ivLength_ = 16;
};

class CCryptAES : public CCryptAESBase {
public:
    void Encrypt(std::uint8_t* data, std::uint64_t* length, std::uint64_t capacity) override;
    void Decrypt(std::uint8_t* data, std::uint64_t* length, std::uint64_t capacity) override;
    std::uint64_t GetEncryptSize(const std::uint8_t* data, std::uint64_t length) override;
    std::uint64_t GetDecryptSize(const std::uint8_t* data, std::uint64_t length) override;

private:
    struct Settings {
        bool ecb;
        bool pkcs7;
    };
    Settings CheckAndGetSettings() const;
    void CryptByCommonCrypto(std::uint8_t* data, std::uint64_t* length, std::uint64_t capacity, int operation);
    // The output length of a run over a scratch copy of the data.
    std::uint64_t trialRun(const std::uint8_t* data, std::uint64_t length, int operation);
};

namespace ulixCryptLib {

class WAKE_Base {
protected:
    std::uint32_t M(std::uint32_t x, std::uint32_t y) const
    {
        const std::uint32_t w = x + y;
        return (w >> 8) ^ t[w & 255];
    }
    static std::uint32_t reverseByteOrder(std::uint32_t word)
    {
        return (word >> 24) | ((word >> 8) & 0xff00U) | ((word << 8) & 0xff0000U) | (word << 24);
    }
    void GenKey(std::uint32_t k0, std::uint32_t k1, std::uint32_t k2, std::uint32_t k3);

    std::uint32_t r3 = 0, r4 = 0, r5 = 0, r6 = 0;
    std::uint32_t t[257] = {};
};

class WAKE_Policy : public WAKE_Base {
public:
    void CipherSetKey(const std::uint8_t* key, std::size_t length);
    // One step: returns input XOR r6, then advances the registers.
    std::uint32_t wake_OFB(std::uint32_t input);
    std::uint32_t wake_CFB(std::uint32_t input) { return wake_OFB(input); }
    std::uint32_t wake_CTR(std::uint32_t input) { return wake_OFB(input); }

protected:
    static std::uint32_t copyByteEndian(const std::uint8_t* bytes);
    static void copyWord32Endian(std::uint32_t word, std::uint8_t* bytes);
};

class WAKE_OFB {
public:
    virtual ~WAKE_OFB() = default;
    // Always reads 32 bytes: the four registers, then the four key words.
    void SetKey(const std::uint8_t* key, std::size_t length);
    void ProcessString(std::uint8_t* output, const std::uint8_t* input, std::size_t length);
    void ProcessString(std::uint8_t* data, std::size_t length) { ProcessString(data, data, length); }
    void CreateMask();
    void XorBuffer(std::uint8_t* output, const std::uint8_t* input, const std::uint8_t* mask, std::size_t length) const;
    static const char* StaticAlgorithmName() { return "WAKE-OFB-LE"; }

private:
    static constexpr std::size_t kMaskSize = 256;
    WAKE_Policy policy_;
    std::unique_ptr<std::uint8_t[]> mask_;
    std::uint32_t unused_ = 0;
};

} // namespace ulixCryptLib

class CCryptWAKEOFB : public CCryptBase {
public:
    void SetSymmetricKey(const std::uint8_t* key, CryptKeySize length) override;
    void Encrypt(std::uint8_t* data, std::uint64_t* length, std::uint64_t capacity) override;
    void Decrypt(std::uint8_t* data, std::uint64_t* length, std::uint64_t capacity) override;
    std::uint64_t GetEncryptSize(const std::uint8_t* data, std::uint64_t length) override;
    std::uint64_t GetDecryptSize(const std::uint8_t* data, std::uint64_t length) override;

private:
    ulixCryptLib::WAKE_OFB engine_;
};
