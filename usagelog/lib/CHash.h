#pragma once

// The library's digests: CRC-32 (big-endian bytes), MD5, SHA-1, SHA-256.
// Failures throw CCryptLibException.
#include <cstdint>

class CHashBase {
public:
    explicit CHashBase(std::uint64_t size) : hashSize_(size) {}
    virtual ~CHashBase() = default;
    std::uint64_t HashSize() const { return hashSize_; }
    virtual void GenerateHash(std::uint8_t* output, const std::uint8_t* data, std::uint64_t length) = 0;
    void VerifyHash(bool* result, const std::uint8_t* expected, const std::uint8_t* data, std::uint64_t length);

private:
    std::uint64_t hashSize_;
};

// The standard reflected CRC-32 (ISO 3309, IEEE 802.3), table-driven.
class CHashCRC32Base {
public:
    CHashCRC32Base() { Initialize(); }
    virtual ~CHashCRC32Base() = default;
    // Builds the lookup table once.
    void Initialize();
    std::uint32_t Calculate(const std::uint8_t* data, std::uint64_t length) const;
    // The lowest `bits` bits of the value in mirrored order; 0 for no bits.
    static std::uint32_t Reflect(std::uint32_t value, int bits);
    bool built() const { return built_; }

private:
    std::uint32_t table_[256] = {};
    bool built_ = false;
};

class CHashCRC32 : public CHashBase {
public:
    CHashCRC32() : CHashBase(4) {}
    void GenerateHash(std::uint8_t* output, const std::uint8_t* data, std::uint64_t length) override;

private:
    CHashCRC32Base table_;
};

class CHashMD5Base : public CHashBase {
public:
    CHashMD5Base() : CHashBase(16) {}
};
class CHashSHA1Base : public CHashBase {
public:
    CHashSHA1Base() : CHashBase(20) {}
};
class CHashSHA256Base : public CHashBase {
public:
    CHashSHA256Base() : CHashBase(32) {}
};

class CHashMD5 : public CHashMD5Base {
public:
    void GenerateHash(std::uint8_t* output, const std::uint8_t* data, std::uint64_t length) override;
};
class CHashSHA1 : public CHashSHA1Base {
public:
    void GenerateHash(std::uint8_t* output, const std::uint8_t* data, std::uint64_t length) override;
};
class CHashSHA256 : public CHashSHA256Base {
public:
    void GenerateHash(std::uint8_t* output, const std::uint8_t* data, std::uint64_t length) override;
};
