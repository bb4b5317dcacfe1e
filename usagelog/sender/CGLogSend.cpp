// "/G": upload of the usage values of every installed product whose user
// agreed and whose version has been in use for at least a week.
#include "CGLog.h"

#include "Ulix.h"
#include "UsageLog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

std::atomic<bool> CGLog::timedOut_ {false};

namespace {

constexpr int kConsentProduct = 0;
constexpr int kConsentGroup = 1;
constexpr int kVersionDateGroup = 10020;
constexpr int kApplicationLock = 12;
constexpr int kWaitMs = 500;
constexpr int kTimeoutSlot = 1;
constexpr int kRequestKind = 3;
constexpr long kDaysBeforeSending = 7;
// One send starts no new product after this time.
constexpr int kSendTimeoutMs = 30000;
// The deciphered address's room, its terminating zero included.
constexpr int kAddressRoom = 472;

int readConsent()
{
    int error = 0;
    glog_init(&error, kConsentProduct);
    int value = 2;
    glog_get_key_value_int_one(&error, kConsentProduct, kConsentGroup, "", &value);
    glog_close(&error, kConsentProduct);
    return value;
}

// Opens a product's stores; when that fails, lets go of whatever it took
// without writing the (empty) stores over the real ones.
bool openProduct(ulix_ProductInfo& product)
{
    int error = 0;
    ulix_Init(&error, &product, 0, kWaitMs);
    if (error == 0)
        return true;
    int ignored = 0;
    ulix_Rollback(&ignored, &product);
    return false;
}

void closeProduct(ulix_ProductInfo& product)
{
    int error = 0;
    ulix_Close(&error, &product, kWaitMs, 0);
}

} // namespace

int CGLog::Send()
{
    CollectProducts();
    timedOut_ = false;
    int error = 0;
    ulix_InitializeThread(&error);
    ulix_CreateThread(&error, kTimeoutSlot, &CGLog::TimeoutProc, nullptr, 0);
    const int result = SendAll();
    if (!timedOut_)
        ulix_TerminateThread(&error, kTimeoutSlot);
    ulix_ReleaseThread(&error);
    return result;
}

void CGLog::TimeoutProc(void*)
{
    int error = 0;
    ulix_SleepThread(&error, kSendTimeoutMs);
    timedOut_ = true;
    glog_activate_stop();
}

int CGLog::CollectProducts()
{
    products_.clear();
    int error = 0;
    int count = 0;
    glog_get_productinfos(&error, nullptr, &count);
    if (error != 0)
        return error;
    if (count <= 0)
        return 90;
    std::vector<ulix_ProductInfo> records(static_cast<std::size_t>(count));
    ulix_ProductInfo* array = records.data();
    glog_get_productinfos(&error, &array, &count);
    if (error != 0)
        return error;
    records.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (ulix_ProductInfo& record : records) {
        if (!openProduct(record))
            continue;
        // The store gives the flag record its fixed 32 bytes.
        unsigned char flags[32] = {};
        int length = sizeof flags;
        ulix_GetRecordInfo(&error, 5250, &length, flags);
        const auto first = std::find(flags, flags + sizeof flags, 1);
        if (error == 0 && length > 0 && first != flags + sizeof flags) {
            const auto code = codeOfFlag_.find(static_cast<int>(first - flags));
            if (code != codeOfFlag_.end())
                record.callerValue = static_cast<std::uint16_t>(code->second);
            products_.push_back(record);
        }
        error = 0;
        closeProduct(record);
    }
    return 0;
}

int CGLog::SendAll()
{
    const int consent = readConsent();
    if (static_cast<unsigned>(consent) > 2)
        return 2;
    const std::optional<std::string> address = ServerAddress();
    if (!address)
        return 2;
    char today[7] = {};
    int error = 0;
    int size = sizeof today;
    ulix_GetPCInfo(&error, 1510, &size, today);
    if (error != 0)
        return 2;

    std::vector<int> results;
    for (ulix_ProductInfo& product : products_) {
        if (timedOut_)
            break;
        if (consent != 1)
            continue;
        ulix_Lock(&error, product.productId, kApplicationLock);
        if (error != 0) {
            results.push_back(1); // not taken: nothing to unlock
            continue;
        }
        const int r = SendProduct(*address, today, product);
        if (r == 0) {
            int ignored = 0;
            glog_delete(&ignored, product.productId);
        }
        results.push_back(r);
        int ignored = 0;
        ulix_UnLock(&ignored, product.productId, kApplicationLock);
    }
    WriteSendResults(today, results);
    return SummarizeResults(results);
}

std::optional<std::string> CGLog::ServerAddress() const
{
    int error = 0;
    int length = 0;
    const int size = static_cast<int>(enciphered_.size());
    const unsigned char* block = enciphered_.empty() ? nullptr : enciphered_.data();
    ulix_HashDecrypt(&error, size, block, &length, nullptr, 0);
    if (error != 0 || length >= kAddressRoom)
        return std::nullopt;
    char address[kAddressRoom] = {};
    ulix_HashDecrypt(&error, size, block, &length, reinterpret_cast<unsigned char*>(address), 0);
    if (error != 0 || address[0] == '\0')
        return std::nullopt;
    return std::string(address);
}

int CGLog::SummarizeResults(const std::vector<int>& results)
{
    if (results.empty())
        return 2;
    if (std::find(results.begin(), results.end(), 1) != results.end())
        return 1;
    if (std::find(results.begin(), results.end(), 0) != results.end())
        return 0;
    return 2;
}

int CGLog::SendProduct(const std::string& address, const char* today, ulix_ProductInfo& product)
{
    char versionDate[7] = {};
    ReadVersionDate(product, versionDate);
    int error = 0;
    long days = 0;
    glog_get_daydiff(&error, versionDate, today, &days);
    if (error != 0 || days < kDaysBeforeSending)
        return 2;

    glog_init(&error, product.productId);
    if (!openProduct(product)) {
        glog_close(&error, product.productId);
        return 2;
    }
    ulix_ResponseInfo reply {};
    // The library keeps the pointer to the address until the upload is over.
    std::vector<char> first(address.begin(), address.end());
    first.push_back('\0');
    static const char kNoSecondAddress[] = "";
    ulix_SetPCInfo(&error, 1140, static_cast<unsigned>(first.size()), first.data());
    ulix_SetPCInfo(&error, 1150, 1, kNoSecondAddress);
    int uploaded = 0;
    glog_activate(&uploaded, product.callerValue, kRequestKind, &product, &reply);
    const int r = uploaded == 0 ? 0 : 2;
    ulix_SetRecordInfo(&error, 5100, 7, today);
    closeProduct(product);
    glog_close(&error, product.productId);
    // Nothing may keep pointing at the address once it is gone.
    ulix_SetPCInfo(&error, 1140, 0, kNoSecondAddress);
    return r;
}

void CGLog::ReadVersionDate(const ulix_ProductInfo& product, char* date)
{
    char key[64] = {};
    std::snprintf(key, sizeof key, "%s_%.16s_%.16s_%.16s", "VLD", product.version1, product.version2,
        product.version3);
    int error = 0;
    glog_init(&error, product.productId);
    int length = 0;
    glog_get_key_value_str_one(&error, product.productId, kVersionDateGroup, key, nullptr, &length);
    char text[16] = {};
    if (length > 0 && length <= 15)
        glog_get_key_value_str_one(&error, product.productId, kVersionDateGroup, key, text, &length);
    glog_close(&error, product.productId);
    // Each character less '0', unchecked: a missing or broken value gives a
    // date that the day count refuses or finds too recent.
    auto digit = [&](int i) { return text[i] - '0'; };
    const int year = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
    date[0] = static_cast<char>((year >> 8) & 0xFF);
    date[1] = static_cast<char>(year & 0xFF);
    for (int i = 0; i < 5; ++i)
        date[2 + i] = static_cast<char>(digit(4 + 2 * i) * 10 + digit(5 + 2 * i));
}

void CGLog::WriteSendResults(const char* today, const std::vector<int>& results)
{
    const auto* d = reinterpret_cast<const unsigned char*>(today);
    char text[32] = {};
    std::snprintf(text, sizeof text, "%4.4d%2.2d%2.2d%2.2d%2.2d%2.2d", (d[0] << 8) | d[1], d[2], d[3], d[4], d[5],
        d[6]);
    int error = 0;
    glog_init(&error, kConsentProduct);
    glog_set_key_value_str_one(&error, kConsentProduct, kConsentGroup, "SendDate", text);
    for (std::size_t k = 0; k < results.size(); ++k) {
        char key[32] = {};
        std::snprintf(key, sizeof key, "Result%zu", k + 1);
        glog_set_key_value_int_one(&error, kConsentProduct, kConsentGroup, key, results[k]);
    }
    glog_close(&error, kConsentProduct);
}
