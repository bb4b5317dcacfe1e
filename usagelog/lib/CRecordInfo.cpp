#include "CRecordInfo.h"

#include "CKeyValue.h"
#include "UlixTypes.h"

#include <algorithm>
#include <cstring>

void CPCInfo::GetPCInfo(int* status, CKeyValue* store, int key, int* size, char* output)
{
    if (!status)
        return;
    *status = 0;
    if (!size) {
        *status = kUlixNoArg374;
        return;
    }
    // A copy needs the store whatever the key; a size query does not.
    if (output && !store) {
        *status = kUlixNoRecord;
        return;
    }
    if (key != kPCIdentifier) {
        *status = kUlixNoKey;
        return;
    }
    if (!output) {
        *size = kPCIdentifierSize;
        return;
    }
    std::memcpy(output, identifier_.data(), identifier_.size());
    *size = kPCIdentifierSize;
}

void CPCInfo::SetPCInfo(int* status, CKeyValue* store, int key, int length, const char* data)
{
    if (!status)
        return;
    *status = 0;
    if (key != kPCIdentifier) {
        *status = kUlixNoKey;
        return;
    }
    if (length == 0) {
        if (store)
            store->SetKeyValue(key, 0, nullptr);
        return;
    }
    if (!data || length < 0) {
        *status = kUlixNoValue;
        return;
    }
    const int kept = std::min(length, kPCIdentifierSize);
    std::memcpy(identifier_.data(), data, static_cast<std::size_t>(kept));
    if (store)
        store->SetKeyValue(key, kept, identifier_.data());
}

int CRecordInfo::fixedWidth(int key)
{
    switch (key) {
    case 2010: return 848;
    case 2020: return 144;
    case 5010: return 42;
    case 5100: return 7;
    case 5150: return 7;
    case 5200: return 4;
    case 5250: return 32;
    case 5260: return 4;
    default: return 0;
    }
}

char* CRecordInfo::field(int key)
{
    switch (key) {
    case 2010: return productInfo_.data();
    case 2020: return responseInfo_.data();
    case 5010: return text5010_.data();
    case 5100: return date5100_.data();
    case 5150: return date5150_.data();
    case 5200: return number5200_.data();
    case 5250: return flags5250_.data();
    case 5260: return status5260_.data();
    default: return nullptr;
    }
}

void CRecordInfo::GetRecordInfo(int* status, CKeyValue* store, int key, int* size, void* output)
{
    if (!status)
        return;
    *status = 0;
    if (!size) {
        *status = kUlixNoArg374;
        return;
    }
    const int width = fixedWidth(key);
    const bool free = isFreeKey(key);
    if (width == 0 && !free) {
        *status = kUlixNoKey;
        return;
    }
    if (!output) {
        if (width > 0)
            *size = width;
        else
            store ? (void)store->GetKeyValue(key, size, nullptr) : (void)(*size = 0);
        return;
    }
    if (!store) {
        *status = kUlixNoRecord;
        return;
    }
    if (width > 0) {
        std::memcpy(output, field(key), static_cast<std::size_t>(width));
        *size = width;
        return;
    }
    const char* bytes = store->GetKeyValue(key, size, nullptr);
    std::memcpy(output, &bytes, sizeof bytes);
}

void CRecordInfo::SetRecordInfo(int* status, CKeyValue* store, int key, int length, const char* data)
{
    if (!status)
        return;
    *status = 0;
    const int width = fixedWidth(key);
    if (width == 0 && !isFreeKey(key)) {
        *status = kUlixNoKey;
        return;
    }
    if (!store) {
        *status = kUlixNoRecord;
        return;
    }
    if (width == 0 || length == 0) {
        // An empty value takes the key out of the store; a fixed field keeps its bytes.
        store->SetKeyValue(key, length, data);
        return;
    }
    if (!data || length < 0) {
        *status = kUlixNoValue;
        return;
    }
    // A longer value is cut to the record's width, never written past it.
    const int kept = width == 4 ? 4 : std::min(length, width);
    if (width == 4 && length < 4) {
        *status = kUlixNoValue;
        return;
    }
    std::memcpy(field(key), data, static_cast<std::size_t>(kept));
    store->SetKeyValue(key, kept, field(key));
}
