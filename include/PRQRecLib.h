#pragma once

// The registration-record library: one record per installed product of the
// maker, kept in the machine-wide registration store and addressed by a group
// name and an item name. libPRQRecLib3 exports everything below;
// libPRQRecLib2 (built with PRQREC_VERSION=2) lacks the PRQRec3 functions.
//
// Texts are UTF-8. Fixed-width text fields are written NUL-padded to their
// width (a value that fills the field has no terminator) and read up to their
// first zero byte or their end. Read functions return 1 or 0, write and delete
// functions 1 for success and 0 for failure. No function writes more array
// elements than the caller's count.

#include <stddef.h>
#include <stdint.h>

#define PRQREC_API __attribute__((visibility("default")))

#if !defined(PRQREC_VERSION)
#define PRQREC_VERSION 3
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Bits of the `flags` word of PRQRecRecord and PRQRec3Record (host byte order).
#define PRQREC_FLAG_ADDITIONAL 0x80000000u     // "additional"
#define PRQREC_FLAG_UNCHK_REGION 0x08000000u   // "unchkRegion"
#define PRQREC_FLAG_UNCHK_LANGUAGE 0x04000000u // "unchkLanguage"

// Version-2 record, 72 bytes.
typedef struct PRQRecRecord {
    char item[32];      // item name; PRQRecRead's lookup key
    char region[4];     // 3 bytes NUL-padded, then a blank
    char language[4];   // 2 bytes NUL-padded, then two blanks
    char version[4];    // compact version, '1' '2' '3' ' ' for 1.2.3
    uint32_t reserved1;
    uint32_t flags;     // PRQREC_FLAG_*
    uint8_t reserved2[20];
} PRQRecRecord;

// Element of PRQRecAllRead, 104 bytes.
typedef struct PRQRecProduct {
    char group[32];
    PRQRecRecord record;
} PRQRecProduct;

// Application information, 1032 bytes.
typedef struct PRQRecAppInfo {
    uint32_t reserved;
    char path[1028];    // NUL-terminated; at most 1027 bytes of text
} PRQRecAppInfo;

#if PRQREC_VERSION >= 3
// Version-3 record, 1096 bytes.
typedef struct PRQRec3Record {
    char region[4];     // at most 3 bytes, NUL-terminated
    char language[4];   // at most 2 bytes when filled by the library
    uint32_t flags;     // PRQREC_FLAG_*
    uint32_t reserved1;
    char version1[4];   // the three parts of the stored version, 3 bytes each
    char version2[4];
    char version3[4];
    char productID[16]; // at most 15 bytes, NUL-terminated
    char delivery[16];  // at most 15 bytes, NUL-terminated
    PRQRecAppInfo appInfo;
    uint32_t reserved2;
} PRQRec3Record;

// Element of PRQRec3ArrayRead, PRQRec3AllRead and PRQRec3ArrayWrite, 1160 bytes.
typedef struct PRQRec3Product {
    char group[32];
    char item[32];
    PRQRec3Record record;
} PRQRec3Product;
#endif

// Version 2 -----------------------------------------------------------------

// Fills `record` (named by its `item`) from [group][item]; 0 leaves it untouched.
PRQREC_API uint8_t PRQRecRead(const char* group, PRQRecRecord* record);
// Fills up to `count` records of the group; returns the number written.
PRQREC_API int32_t PRQRecArrayRead(const char* group, int32_t count, PRQRecRecord* records);
// Fills up to `count` records of all groups; returns the number written.
PRQREC_API int32_t PRQRecAllRead(int32_t count, PRQRecProduct* products);
// Fills `info` with the record's application path when that file can be opened.
PRQREC_API uint8_t PRQRecReadAppInfo(const char* group, const char* item, PRQRecAppInfo* info);
// Stores the record under [group][record->item] with an empty path.
PRQREC_API int8_t PRQRecWrite(const char* group, const PRQRecRecord* record);
// Replaces the path of an existing record by info->path (an openable file).
PRQREC_API int8_t PRQRecWriteAppInfo(const char* group, const char* item, const PRQRecAppInfo* info);
PRQREC_API int8_t PRQRecDelete(const char* group, const char* item);
PRQREC_API int8_t PRQRecAllDelete(const char* group);
// Numbers of available records, in the group or in all groups.
PRQREC_API int32_t PRQRecGetCount(const char* group);
PRQREC_API int32_t PRQRecGetAllCount(void);

// Deprecated: log their name and return 0.
PRQREC_API int32_t PRQRecReadInstaller(void);
PRQREC_API int32_t PRQRecArrayReadInstaller(void);
PRQREC_API int32_t PRQRecArrayWrite(void);
PRQREC_API int32_t PRQRecItemRead(void);
PRQREC_API int32_t PRQRecItemWrite(void);

#if PRQREC_VERSION >= 3
// Version 3 -----------------------------------------------------------------

// Zero-fills and fills `record` from [group][item]; 0 leaves it untouched.
PRQREC_API uint8_t PRQRec3Read(const char* group, const char* item, PRQRec3Record* record);
PRQREC_API int32_t PRQRec3ArrayRead(const char* group, int32_t count, PRQRec3Product* products);
PRQREC_API int32_t PRQRec3AllRead(int32_t count, PRQRec3Product* products);
// Stores the record; first sets the last byte of each of its text fields to zero.
PRQREC_API int8_t PRQRec3Write(const char* group, const char* item, PRQRec3Record* record);
// Writes `count` elements; returns how many succeeded (at most 127).
PRQREC_API int8_t PRQRec3ArrayWrite(int32_t count, PRQRec3Product* products);
PRQREC_API int8_t PRQRec3Delete(const char* group, const char* item);
#endif

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(PRQRecRecord) == 72);
static_assert(offsetof(PRQRecRecord, item) == 0);
static_assert(offsetof(PRQRecRecord, region) == 32);
static_assert(offsetof(PRQRecRecord, language) == 36);
static_assert(offsetof(PRQRecRecord, version) == 40);
static_assert(offsetof(PRQRecRecord, reserved1) == 44);
static_assert(offsetof(PRQRecRecord, flags) == 48);
static_assert(offsetof(PRQRecRecord, reserved2) == 52);
static_assert(sizeof(PRQRecProduct) == 104);
static_assert(offsetof(PRQRecProduct, record) == 32);
static_assert(sizeof(PRQRecAppInfo) == 1032);
static_assert(offsetof(PRQRecAppInfo, path) == 4);
#if PRQREC_VERSION >= 3
static_assert(sizeof(PRQRec3Record) == 1096);
static_assert(offsetof(PRQRec3Record, language) == 4);
static_assert(offsetof(PRQRec3Record, flags) == 8);
static_assert(offsetof(PRQRec3Record, reserved1) == 12);
static_assert(offsetof(PRQRec3Record, version1) == 16);
static_assert(offsetof(PRQRec3Record, version2) == 20);
static_assert(offsetof(PRQRec3Record, version3) == 24);
static_assert(offsetof(PRQRec3Record, productID) == 28);
static_assert(offsetof(PRQRec3Record, delivery) == 44);
static_assert(offsetof(PRQRec3Record, appInfo) == 60);
static_assert(offsetof(PRQRec3Record, reserved2) == 1092);
static_assert(sizeof(PRQRec3Product) == 1160);
static_assert(offsetof(PRQRec3Product, item) == 32);
static_assert(offsetof(PRQRec3Product, record) == 64);
#endif
#endif
