#pragma once

// Records, result codes and numbers shared by every part of the usage-log
// library and by its callers.
#include <cstddef>
#include <cstdint>

// Result codes of the error word (0 is success).
enum UlixResult : int {
    kUlixOk = 0,
    kUlixNothing = 90,          // no records, no file, no registry copy
    kUlixLockHeld = 101,
    kUlixIsFile = 102,          // existence status: a regular file
    kUlixIsFolder = 103,        // existence status: a folder
    kUlixNoKey = 104,
    kUlixOutOfRange = 105,
    kUlixBadIndex = 106,
    kUlixChecksum = 206,
    kUlixNoMemory = 301,
    kUlixWriteFailed = 302,
    kUlixStoreMissing = 303,
    kUlixException = 321,
    kUlixPlatform1 = 322,
    kUlixPlatform2 = 323,
    kUlixStep1 = 351,
    kUlixBadSlot = 371,
    kUlixNoRecord = 372,
    kUlixNoValue = 373,
    kUlixNoArg374 = 374,
    kUlixNoArg375 = 375,
    kUlixNoArg376 = 376,
    kUlixNoArg377 = 377,
};

// Function numbers of the error stack and the trace.
enum UlixFunction : int {
    kFnActivateProductGlog = 1,
    kFnClose = 3,
    kFnDecrypt = 4,
    kFnEncrypt = 5,
    kFnGetRecordInfo = 6,
    kFnGetRecordInfoAllKey = 7,
    kFnGetPCInfo = 8,
    kFnGetPCInfoAllKey = 9,
    kFnGetProductInfo = 10,
    kFnGetVersionInfo = 11,
    kFnHashDecrypt = 12,
    kFnInit = 13,
    kFnInitProduct = 14,
    kFnIsNetworkAvailable = 15,
    kFnSetRecordInfo = 17,
    kFnSetPCInfo = 18,
    kFnSave = 24,
    kFnInitProductIndependent = 28,
};

// File kinds: with a product id they name a file or a lock of the library.
enum UlixFileKind : int {
    kKindPCInfoStore = 1,     // always product 0
    kKindRecordStore = 2,
    kKindRecordDigest = 3,    // copy of the record store's digest
    kKindDigestOfDigest = 4,
    kKindRegistry = 5,        // no such thing here
    kKindUploadLock = 6,
    kKindProductLock = 7,
    kKindStoreLock = 8,
    kKindLock9 = 9,
    kKindUsageStore = 10,
    kKindUsageLog = 11,
    kKindApplicationLock = 12,
};

// Whether a kind names a lock (kept in the runtime folder) or a store file.
constexpr bool ulixKindIsLock(int kind)
{
    return kind == kKindUploadLock || kind == kKindProductLock || kind == kKindStoreLock
        || kind == kKindLock9 || kind == kKindApplicationLock;
}

// The version record, 80 bytes.
struct ulix_VersionInfo {
    char name[32];
    char version[32];
    char shortVersion[16];
};
static_assert(sizeof(ulix_VersionInfo) == 80);

// The product record, 848 bytes; texts NUL-terminated, other bytes zero.
struct ulix_ProductInfo {
    char group[256];
    char item[256];
    char delivery[16];
    char region[16];
    char language[16];
    char version1[16];
    char version2[16];
    char version3[16];
    char uploadText1[32];
    char uploadText2[192];
    std::uint16_t productId;
    std::uint16_t callerValue;   // free for the caller (the sender's upload code)
    std::uint8_t callerFree[12];
};
static_assert(sizeof(ulix_ProductInfo) == 848);
static_assert(offsetof(ulix_ProductInfo, item) == 256);
static_assert(offsetof(ulix_ProductInfo, delivery) == 512);
static_assert(offsetof(ulix_ProductInfo, region) == 528);
static_assert(offsetof(ulix_ProductInfo, language) == 544);
static_assert(offsetof(ulix_ProductInfo, version1) == 560);
static_assert(offsetof(ulix_ProductInfo, version2) == 576);
static_assert(offsetof(ulix_ProductInfo, version3) == 592);
static_assert(offsetof(ulix_ProductInfo, uploadText1) == 608);
static_assert(offsetof(ulix_ProductInfo, uploadText2) == 640);
static_assert(offsetof(ulix_ProductInfo, productId) == 832);
static_assert(offsetof(ulix_ProductInfo, callerValue) == 834);

// The library date: year (big-endian), month, day, hour, minute, second; UTC.
inline constexpr int kUlixDateSize = 7;

using ulix_ThreadProc = void (*)(void*);
