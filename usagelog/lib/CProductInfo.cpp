#include "CProductInfo.h"

#include "Ulix.h"
#include "UlixFrame.h"

#include <cstring>
#include <new>
#include <optional>

namespace {

constexpr unsigned kNoId = 0x10000;

// The id of a product identifier of at most `width` characters, or of all
// `width` bytes of a field when `wholeField`; kNoId when it passes 65535.
unsigned productId(const char* text, std::size_t width, bool wholeField = false)
{
    unsigned value = 0;
    for (std::size_t i = 0; i < width && (wholeField || text[i] != '\0'); ++i) {
        if (text[i] < '0' || text[i] > '9')
            continue;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        if (value > 65535)
            return kNoId;
    }
    return value;
}

void copyField(char* target, const char* source, std::size_t length)
{
    std::memcpy(target, source, length);
}

void fillFromInstalled(ulix_ProductInfo& record, const PRQRec3Record& installed)
{
    copyField(record.delivery, installed.delivery, 8);
    copyField(record.region, installed.region, 4);
    copyField(record.language, installed.language, 4);
    copyField(record.version1, installed.version1, 4);
    copyField(record.version2, installed.version2, 4);
    copyField(record.version3, installed.version3, 4);
}

} // namespace

unsigned CProductInfo::ConvertProductId(const char* text)
{
    if (!text)
        return 0;
    const unsigned id = productId(text, 16);
    return id == kNoId ? 0 : id;
}

void CProductInfo::GetProductInfo(int* result, ulix_ProductInfo* record)
{
    if (!result)
        return;
    *result = 0;
    if (!record) {
        *result = kUlixNoRecord;
        return;
    }
    try {
        PRQRec3Record installed{};
        // The names are fixed-width fields: read them as bounded texts.
        const std::string group(record->group, strnlen(record->group, sizeof record->group));
        const std::string item(record->item, strnlen(record->item, sizeof record->item));
        if (PRQRec3Read(group.c_str(), item.c_str(), &installed) == 0) {
            *result = kUlixNoKey;
            return;
        }
        fillFromInstalled(*record, installed);
        const unsigned id = productId(installed.productID, sizeof installed.productID, true);
        if (id == kNoId) {
            *result = 353;
            return;
        }
        record->productId = static_cast<std::uint16_t>(id);
    } catch (...) {
        *result = kUlixException;
    }
}

int CProductInfo::GetPRQRec3List(std::vector<PRQRec3Product>& list)
{
    try {
        const int count = PRQRecGetAllCount();
        if (count < 1)
            return kUlixNothing;
        std::vector<PRQRec3Product> read(static_cast<std::size_t>(count));
        const int got = PRQRec3AllRead(count, read.data());
        if (got < 1)
            return kUlixNothing;
        list.insert(list.end(), read.begin(), read.begin() + std::min(got, count));
        return 0;
    } catch (...) {
        return kUlixException;
    }
}

void CProductInfo::GetProductInfoList(int* result, std::vector<ulix_ProductInfo>& list)
{
    if (!result)
        return;
    std::vector<PRQRec3Product> installed;
    *result = GetPRQRec3List(installed);
    if (*result != 0)
        return;
    for (const PRQRec3Product& element : installed) {
        const PRQRec3Record& r = element.record;
        if (r.productID[0] == '\0')
            continue;
        const unsigned id = productId(r.productID, sizeof r.productID);
        if (id == kNoId || id == 0)
            continue;
        try {
            ulix_ProductInfo record{};
            copyField(record.group, element.group, sizeof element.group);
            copyField(record.item, element.item, sizeof element.item);
            record.group[sizeof element.group] = record.item[sizeof element.item] = '\0';
            fillFromInstalled(record, r);
            record.productId = static_cast<std::uint16_t>(id);
            list.push_back(record);
        } catch (...) {
            *result = kUlixException;
            return;
        }
    }
}

void ulix_GetProductInfo(int* error, int productId, ulix_ProductInfo* record)
{
    UlixCall call(error, kFnGetProductInfo);
    if (!call.ok())
        return;
    call.argument(productId);
    call.begin();
    if (!record)
        return call.fail(1, kUlixNoValue);
    int result = 0;
    CProductInfo().GetProductInfo(&result, record);
    record->productId = static_cast<std::uint16_t>(productId);
    if (result != 0)
        return call.fail(2, result);
    int status = 0;
    ulix_SetPCInfo(&status, 2010, sizeof *record, record);
    if (status != 0)
        call.fail(3, status);
}
