#pragma once
// Records of the module boundary that this folder needs before the shared SDK
// header carries them. TO MOVE into include/HvTROVSdk.h; delete this file then.
#include <cstddef>
#include <cstdint>

#if !defined(HVTROV_RECORDS_FROM_SDK)

struct tagHvTROVObject {
    uint32_t ulKind;       // 1 module, 2 source, 3 item, 4 data object
    uint32_t ulID;         // identifier within the parent
    uint64_t ullClientRef; // the client's; untouched by the module
    void* pObject;         // the object's IHvCapabilityManager, one count held
};
static_assert(sizeof(tagHvTROVObject) == 24);
static_assert(offsetof(tagHvTROVObject, pObject) == 16);

struct tagHvTROVCapInfo {
    uint32_t ulID;
    uint32_t ulType;
    uint32_t ulVisibility;
    uint32_t ulOperations;
    char szDescription[256];
};
static_assert(sizeof(tagHvTROVCapInfo) == 272);

struct tagHvTROVEnumCapInfo {
    uint32_t ulCapCount;
    uint32_t ulAllocationSize;
    tagHvTROVCapInfo* pCapInfo;
};
static_assert(sizeof(tagHvTROVEnumCapInfo) == 16);

struct tagHvTROVRange {
    double lfValue;
    double lfDefault;
    uint32_t ulValueIndex;
    uint32_t ulDefaultIndex;
    double lfLower;
    double lfUpper;
    uint32_t ulSteps;
    uint32_t ulPadding;
};
static_assert(sizeof(tagHvTROVRange) == 48);
static_assert(offsetof(tagHvTROVRange, ulSteps) == 40);

struct tagHvTROVEnum {
    uint32_t ulType;
    uint32_t ulCount;
    uint32_t ulIndex;
    uint32_t ulDefaultIndex;
    uint16_t wElementBytes;
    uint8_t reserved[6];
    void* pData;
};
static_assert(sizeof(tagHvTROVEnum) == 32);
static_assert(offsetof(tagHvTROVEnum, pData) == 24);

struct tagHvTROVArray {
    uint32_t ulType;
    uint32_t ulCount;
    uint32_t ulDimension1;
    uint32_t ulDimension2;
    uint32_t ulDimension3;
    uint16_t wPhysicalBytes;
    uint16_t wLogicalBits;
    void* pData;
};
static_assert(sizeof(tagHvTROVArray) == 32);
static_assert(offsetof(tagHvTROVArray, pData) == 24);

struct tagHvTROVPoint {
    int32_t x;
    int32_t y;
};
static_assert(sizeof(tagHvTROVPoint) == 8);

struct tagHvTROVDateTime {
    uint16_t wYear;
    uint16_t wMonth; // 0 January .. 11 December
    uint16_t wDay;
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint8_t reserved[4];
};
static_assert(sizeof(tagHvTROVDateTime) == 16);

struct tagHvTROVStringSteps {
    char szText[256];
    char szDefaultText[256];
    uint32_t ulStep;
    uint32_t ulSetValue1;
    uint32_t ulSetValue2;
};
static_assert(offsetof(tagHvTROVStringSteps, ulStep) == 512);
static_assert(offsetof(tagHvTROVStringSteps, ulSetValue2) == 520);

struct tagHvTROVCallback {
    void* pProc;
    uint64_t ullRef;
};
static_assert(sizeof(tagHvTROVCallback) == 16);

struct tagHvTROVUIRequestInfo {
    uint32_t ulRequest;
    uint32_t ulDefault;
    uint8_t bFlag;
    uint8_t reserved[7];
    const char* pszPrompt;
    const char* pszDetail;
    uint64_t reserved1;
    uint64_t reserved2;
};
static_assert(sizeof(tagHvTROVUIRequestInfo) == 48);
static_assert(offsetof(tagHvTROVUIRequestInfo, pszPrompt) == 16);

struct tagHvTROVDeviceInfo {
    uint32_t ulDeviceID;
    char szName[64];
    uint32_t ulAvailability;
    uint32_t ulProcessID;
    char szVersion[64];
};
static_assert(sizeof(tagHvTROVDeviceInfo) == 140);
static_assert(offsetof(tagHvTROVDeviceInfo, ulProcessID) == 72);

struct tagHvTROVEnumDevices {
    uint32_t ulCount;
    uint32_t ulConnectedDeviceID;
    tagHvTROVDeviceInfo* pDevices;
};
static_assert(sizeof(tagHvTROVEnumDevices) == 16);

#endif
