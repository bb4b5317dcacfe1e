#pragma once

// An ordered store from a signed 32-bit key to a byte string, and its
// self-describing, masked serialized form. The store holds addresses only:
// whoever sets a value keeps its bytes alive while the key is in the store.
#include <cstdint>
#include <map>

class CKeyValueItem {
public:
    CKeyValueItem() = default;
    CKeyValueItem(int length, const char* data) : length_(length), data_(data) {}
    virtual ~CKeyValueItem() = default;

    // Writes the length (nothing when `length` is null) and, when `copy` is
    // given, copies the bytes there.
    void GetKeyValueItem(int* length, char* copy) const;
    void SetKeyValueItem(int length, const char* data);
    const char* data() const { return data_; }
    int length() const { return length_; }

private:
    int length_ = 0;
    const char* data_ = nullptr;
};

class CKeyValue {
public:
    virtual ~CKeyValue() = default;

    // The value's address, or null when the key is absent. `length` gets the
    // length (0 when absent); the bytes are copied only when both are given.
    const char* GetKeyValue(int key, int* length, char* copy) const;
    // A length of 0 or null data removes the key.
    void SetKeyValue(int key, int length, const char* data);
    void GetSize(int* count) const;
    // Every key in ascending order; size the array with GetSize.
    void GetAllKey(int* keys) const;

    // Serialized form: with a null buffer only the size; masking uses the
    // random values unless `plain` is set or none are given.
    void Serialize(int* size, char* buffer, int randomCount, const unsigned* random, int plain);
    // Reads a block in place (the block is unmasked and the items point into
    // it). On failure the store is empty. `diagnosis` may be null.
    void Deserialize(int* status, int size, char* buffer, int* diagnosis);

    int writeCounter() const { return writeCounter_; }
    void setWriteCounter(int value) { writeCounter_ = value; }

private:
    int writeCounter_ = 0;
    std::map<std::int32_t, CKeyValueItem> items_;
};

// Helpers of the reader; each does nothing when its pointer argument is null.
void DeserializeXor(const char* source, int length, int enable, int mask, char* target);
void SetNullInt(int* target, int value, int mode);
int IsEQ(const int* target, int value);
void CheckIndex(int* status, int limit, int* position, int step, int* diagnosis, int bit);

// One item read at `item` with the body mask `mask` (0 once it was removed):
// its layout byte, key width, value length, key, value and size. With
// `position`, the item's size is added and checked against `limit`.
struct DeserializedItem {
    int layout = 0;
    int keyWidth = 0;
    int valueLength = 0;
    std::int32_t key = 0;
    char* value = nullptr;
    char* keyField = nullptr;
    int size = 0;
};
bool DeserializeItem(char* item, int available, int mask, DeserializedItem& out);
