#include "CKeyValue.h"

#include "UlixTypes.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr int kCounterWrap = 999'999'999;

void putInt(char* at, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<char>(v >> (8 * i));
}

std::int32_t getInt(const char* at, int mask)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(at[i] ^ mask)) << (8 * i);
    return static_cast<std::int32_t>(v);
}

// Field offsets after the layout byte, for the six orders of an item.
struct Offsets {
    int width, key, length, value;
};

Offsets offsetsFor(int order, int width, int length)
{
    switch (order) {
    case 0: return {1, 5, 5 + width, 9 + width};
    case 1: return {1, 9, 5, 9 + width};
    case 2: return {1, 9 + length, 5, 9};
    case 3: return {5, 9, 1, 9 + width};
    case 4: return {5 + length, 9 + length, 1, 5};
    default: return {5, 9 + length, 1, 9};
    }
}

} // namespace

void CKeyValueItem::GetKeyValueItem(int* length, char* copy) const
{
    if (!length)
        return;
    *length = length_;
    if (copy && length_ > 0 && data_)
        std::memcpy(copy, data_, static_cast<std::size_t>(length_));
}

void CKeyValueItem::SetKeyValueItem(int length, const char* data)
{
    length_ = length;
    data_ = data;
}

const char* CKeyValue::GetKeyValue(int key, int* length, char* copy) const
{
    const auto found = items_.find(key);
    if (found == items_.end()) {
        if (length)
            *length = 0;
        return nullptr;
    }
    found->second.GetKeyValueItem(length, copy);
    return found->second.data();
}

void CKeyValue::SetKeyValue(int key, int length, const char* data)
{
    if (length <= 0 || !data) {
        items_.erase(key);
        return;
    }
    items_[key].SetKeyValueItem(length, data);
}

void CKeyValue::GetSize(int* count) const
{
    if (count)
        *count = static_cast<int>(items_.size());
}

void CKeyValue::GetAllKey(int* keys) const
{
    if (!keys)
        return;
    for (const auto& [key, item] : items_)
        *keys++ = key;
}

void CKeyValue::Serialize(int* size, char* buffer, int randomCount, const unsigned* random, int plain)
{
    if (!size)
        return;
    const int n = static_cast<int>(items_.size());
    long long total = 9LL + 3LL * n;
    for (const auto& [key, item] : items_)
        total += 13LL + item.length();
    if (total > std::numeric_limits<int>::max()) {
        *size = -1;
        return;
    }
    *size = static_cast<int>(total);
    if (!buffer)
        return;

    const bool masking = plain == 0 && randomCount >= 1 && random;
    int next = 0;
    auto nextRandom = [&]() -> unsigned {
        const unsigned value = random[next];
        next = (next + 1) % randomCount;
        return value;
    };

    const std::uint8_t bodyMask = masking ? static_cast<std::uint8_t>(nextRandom()) : 0;
    std::vector<std::uint8_t> keyMasks(static_cast<std::size_t>(n), 0);
    std::vector<std::uint8_t> valueMasks(static_cast<std::size_t>(n), 0);
    if (masking) {
        for (auto& m : keyMasks)
            m = static_cast<std::uint8_t>(nextRandom());
        for (auto& m : valueMasks)
            m = static_cast<std::uint8_t>(nextRandom());
    }

    char* out = buffer;
    *out++ = static_cast<char>(bodyMask);
    putInt(out, n);
    out += 4;
    std::copy(keyMasks.begin(), keyMasks.end(), out);
    out += n;
    std::copy(valueMasks.begin(), valueMasks.end(), out);
    out += n;
    writeCounter_ = writeCounter_ == kCounterWrap ? 0 : writeCounter_ + 1;
    putInt(out, writeCounter_);
    out += 4;

    char* const body = out;
    std::vector<std::uint8_t> checksums(static_cast<std::size_t>(n), 0);
    int i = 0;
    for (const auto& [key, item] : items_) {
        const int layout = masking ? static_cast<int>(nextRandom() % 12U) : 0;
        const int length = item.length();
        const Offsets at = offsetsFor(layout % 6, 4, length);
        out[0] = static_cast<char>(layout);
        putInt(out + at.width, 4);
        putInt(out + at.key, key);
        putInt(out + at.length, length);
        if (length > 0)
            std::memcpy(out + at.value, item.data(), static_cast<std::size_t>(length));
        for (int b = 0; b < 4; ++b)
            out[at.key + b] = static_cast<char>(out[at.key + b] ^ keyMasks[static_cast<std::size_t>(i)]);
        for (int b = 0; b < length; ++b)
            out[at.value + b] = static_cast<char>(out[at.value + b] ^ valueMasks[static_cast<std::size_t>(i)]);
        const int itemSize = 13 + length;
        std::uint8_t sum = 0;
        for (int b = 0; b < itemSize; ++b)
            sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(out[b]));
        checksums[static_cast<std::size_t>(i)] = sum;
        out += itemSize;
        ++i;
    }
    std::copy(checksums.begin(), checksums.end(), out);
    for (char* p = body; p < out; ++p)
        *p = static_cast<char>(*p ^ bodyMask);
}

void DeserializeXor(const char* source, int length, int enable, int mask, char* target)
{
    if (!source || !target)
        return;
    const char m = enable ? static_cast<char>(mask) : 0;
    for (int i = 0; i < length; ++i)
        target[i] = static_cast<char>(source[i] ^ m);
}

void SetNullInt(int* target, int value, int mode)
{
    if (!target)
        return;
    if (mode == 0)
        *target = value;
    else if (mode == 1)
        *target |= value;
}

int IsEQ(const int* target, int value)
{
    if (!target)
        return -1;
    return *target == value ? 1 : 0;
}

void CheckIndex(int* status, int limit, int* position, int step, int* diagnosis, int bit)
{
    if (!status || !position)
        return;
    const long long moved = static_cast<long long>(*position) + step;
    *position = moved > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(moved);
    if (moved > limit) {
        *status = kUlixOutOfRange;
        SetNullInt(diagnosis, bit, 1);
    }
}

bool DeserializeItem(char* item, int available, int mask, DeserializedItem& out)
{
    if (!item || available < 9)
        return false;
    out.layout = static_cast<std::uint8_t>(item[0] ^ mask);
    if (out.layout > 11)
        return false;
    const int order = out.layout % 6;
    // The first length field sits right after the layout byte; the second
    // one's place depends on the first (orders 0 and 4).
    const int first = getInt(item + 1, mask);
    int width = 0;
    int length = 0;
    if (order <= 2) {
        width = first;
        if (width < 4 || width > available)
            return false;
        const long long lengthAt = order == 0 ? 5LL + width : 5;
        if (lengthAt + 4 > available)
            return false;
        length = getInt(item + lengthAt, mask);
    } else {
        length = first;
        if (length < 0 || length > available)
            return false;
        const long long widthAt = order == 4 ? 5LL + length : 5;
        if (widthAt + 4 > available)
            return false;
        width = getInt(item + widthAt, mask);
    }
    if (width < 4 || length < 0)
        return false;
    const long long size = 9LL + width + length;
    if (size > available)
        return false;
    const Offsets at = offsetsFor(order, width, length);
    out.keyWidth = width;
    out.valueLength = length;
    out.size = static_cast<int>(size);
    out.keyField = item + at.key;
    out.value = item + at.value;
    out.key = getInt(out.keyField, mask);
    return true;
}

void CKeyValue::Deserialize(int* status, int size, char* buffer, int* diagnosis)
{
    if (!status)
        return;
    items_.clear();
    *status = 0;
    SetNullInt(diagnosis, 0, 0);
    if (!buffer || size < 5) {
        *status = kUlixOutOfRange;
        SetNullInt(diagnosis, 0x01, 1);
        return;
    }
    const int bodyMask = static_cast<std::uint8_t>(buffer[0]);
    const int n = getInt(buffer + 1, 0);
    if (n < 0 || 9LL + 2LL * n > size) {
        *status = kUlixOutOfRange;
        SetNullInt(diagnosis, 0x02, 1);
        return;
    }
    const char* keyMasks = buffer + 5;
    const char* valueMasks = buffer + 5 + n;
    writeCounter_ = getInt(buffer + 5 + 2 * n, 0);

    const int bodyStart = 9 + 2 * n;
    int position = bodyStart;
    std::vector<int> starts;
    starts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        DeserializedItem item;
        if (!DeserializeItem(buffer + position, size - position, bodyMask, item)) {
            *status = kUlixOutOfRange;
            SetNullInt(diagnosis, 0x04, 1);
            return;
        }
        starts.push_back(position);
        CheckIndex(status, size, &position, item.size, diagnosis, 0x04);
        if (*status != 0)
            return;
    }
    DeserializeXor(buffer + bodyStart, position - bodyStart, 1, bodyMask, buffer + bodyStart);

    if (static_cast<long long>(position) + n > size) {
        *status = kUlixOutOfRange;
        SetNullInt(diagnosis, 0x08, 1);
        return;
    }
    const char* checksums = buffer + position;
    for (int i = 0; i < n; ++i) {
        const int start = starts[static_cast<std::size_t>(i)];
        const int end = i + 1 < n ? starts[static_cast<std::size_t>(i) + 1] : position;
        std::uint8_t sum = 0;
        for (int b = start; b < end; ++b)
            sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(buffer[b]));
        if (sum != static_cast<std::uint8_t>(checksums[i])) {
            *status = kUlixChecksum;
            SetNullInt(diagnosis, 0x10, 1);
            return;
        }
    }

    for (int i = 0; i < n; ++i) {
        DeserializedItem item;
        char* at = buffer + starts[static_cast<std::size_t>(i)];
        DeserializeItem(at, position - starts[static_cast<std::size_t>(i)], 0, item);
        DeserializeXor(item.keyField, 4, 1, static_cast<std::uint8_t>(keyMasks[i]), item.keyField);
        DeserializeXor(item.value, item.valueLength, 1, static_cast<std::uint8_t>(valueMasks[i]), item.value);
        const std::int32_t key = getInt(item.keyField, 0);
        if (item.valueLength > 0)
            items_[key].SetKeyValueItem(item.valueLength, item.value);
        else
            items_.erase(key);
    }
}
