#pragma once

// Typed access to the two stores: the PC identifier of the PC-info store, and
// the record store's fixed records (keys below 10000, held in fields here)
// and free records (9100, 9300, 9400 and 10000 up, held by their callers).
#include <array>
#include <cstdint>

class CKeyValue;

class CPCInfo {
public:
    static constexpr int kPCIdentifier = 1110;
    static constexpr int kPCIdentifierSize = 16;

    void GetPCInfo(int* status, CKeyValue* store, int key, int* size, char* output);
    void SetPCInfo(int* status, CKeyValue* store, int key, int length, const char* data);

private:
    std::array<char, kPCIdentifierSize> identifier_{};
};

class CRecordInfo {
public:
    // With an output, a free key writes the address of its bytes (one pointer).
    void GetRecordInfo(int* status, CKeyValue* store, int key, int* size, void* output);
    // Fixed records are copied (cut to their width); free ones are kept by address.
    void SetRecordInfo(int* status, CKeyValue* store, int key, int length, const char* data);

    // The width of a fixed record key, 0 for any other key.
    static int fixedWidth(int key);
    static bool isFreeKey(int key) { return key >= 10000 || key == 9100 || key == 9300 || key == 9400; }

private:
    char* field(int key);

    std::array<char, 848> productInfo_{};
    std::array<char, 144> responseInfo_{};
    std::array<char, 42> text5010_{};
    std::array<char, 7> date5100_{};
    std::array<char, 7> date5150_{};
    std::array<char, 4> number5200_{};
    std::array<char, 32> flags5250_{};
    std::array<char, 4> status5260_{};
};
