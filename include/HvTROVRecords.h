#pragma once

// Records that cross the module boundary. x86-64, little-endian; every field
// width, offset and padding byte is fixed and checked below.
// Each layout here is the one the module fills in: the side that produces a
// record decides it, and the application reads it by these fields.
#include "HvTROVProcs.h"

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Objects of the module entry point
// ---------------------------------------------------------------------------

// Owned by the client, filled by the module.
struct tagHvTROVObject {
    uint32_t ulKind;       // kHvTROVObjectKind_*
    uint32_t ulID;         // within the parent (the module identifier for a module)
    uint64_t ullReference; // client's; the module only copies it with the record
    void* pObject;         // the module's object, null when closed
};
static_assert(sizeof(tagHvTROVObject) == 24);
static_assert(offsetof(tagHvTROVObject, ulKind) == 0);
static_assert(offsetof(tagHvTROVObject, ulID) == 4);
static_assert(offsetof(tagHvTROVObject, ullReference) == 8);
static_assert(offsetof(tagHvTROVObject, pObject) == 16);

// Input of TrovOpenCommandEntryPoint (also the open request of the SDK, which
// allocates 48 zeroed bytes).
struct tagHvTROVOpenInput {
    tagHvTROVObject* pNewObject;
    uint32_t ulChildID;
    uint32_t ulPadding;
    tagHvTROVObject** ppParent; // null opens the module
    uint8_t reserved[24];
};
static_assert(sizeof(tagHvTROVOpenInput) == 48);
static_assert(offsetof(tagHvTROVOpenInput, pNewObject) == 0);
static_assert(offsetof(tagHvTROVOpenInput, ulChildID) == 8);
static_assert(offsetof(tagHvTROVOpenInput, ppParent) == 16);

// Input of TrovCloseObjectEntryPoint.
struct tagHvTROVCloseInput {
    tagHvTROVObject* pObject;
};
static_assert(sizeof(tagHvTROVCloseInput) == 8);
static_assert(offsetof(tagHvTROVCloseInput, pObject) == 0);

// Input of TrovExecuteEntryPoint.
struct tagHvTROVExecuteInput {
    tagHvTROVObject* pObject;
    uint32_t ulCommand;
    uint32_t ulParam;
    uint32_t ulDataType;
    uint32_t ulPadding;
    void* pData;
    uint64_t ullReserved;
    HvTROVCompletionProc pfnCompletion;
    uint64_t ullReference;
};
static_assert(sizeof(tagHvTROVExecuteInput) == 56);
static_assert(offsetof(tagHvTROVExecuteInput, pObject) == 0);
static_assert(offsetof(tagHvTROVExecuteInput, ulCommand) == 8);
static_assert(offsetof(tagHvTROVExecuteInput, ulParam) == 12);
static_assert(offsetof(tagHvTROVExecuteInput, ulDataType) == 16);
static_assert(offsetof(tagHvTROVExecuteInput, pData) == 24);
static_assert(offsetof(tagHvTROVExecuteInput, pfnCompletion) == 40);
static_assert(offsetof(tagHvTROVExecuteInput, ullReference) == 48);

struct tagHvTROVEnumCapInfo;
struct tagHvTROVEnumDevices;

// Input of TrovEnumCapabilitiesEntryPoint.
struct tagHvTROVEnumCapInput {
    tagHvTROVObject* pObject;
    uint64_t ullReserved;
    tagHvTROVEnumCapInfo* pCapList;
};
static_assert(sizeof(tagHvTROVEnumCapInput) == 24);
static_assert(offsetof(tagHvTROVEnumCapInput, pObject) == 0);
static_assert(offsetof(tagHvTROVEnumCapInput, pCapList) == 16);

// Input of TROVEnumDevicesEntryPoint; the three values are passed through.
struct tagHvTROVEnumDevicesInput {
    tagHvTROVObject* pObject;
    uint64_t ullReserved;
    tagHvTROVEnumDevices* pDeviceList;
    uint64_t ullValue1;
    uint64_t ullValue2;
    uint64_t ullValue3;
};
static_assert(sizeof(tagHvTROVEnumDevicesInput) == 48);
static_assert(offsetof(tagHvTROVEnumDevicesInput, pObject) == 0);
static_assert(offsetof(tagHvTROVEnumDevicesInput, pDeviceList) == 16);
static_assert(offsetof(tagHvTROVEnumDevicesInput, ullValue1) == 24);
static_assert(offsetof(tagHvTROVEnumDevicesInput, ullValue2) == 32);
static_assert(offsetof(tagHvTROVEnumDevicesInput, ullValue3) == 40);

// ---------------------------------------------------------------------------
// Devices
// ---------------------------------------------------------------------------

inline constexpr size_t kHvTROVDeviceNameBytes = 64;
inline constexpr size_t kHvTROVFirmwareVersionBytes = 64;

struct tagHvTROVDeviceInfo {
    uint32_t ulDeviceID;                            // non-zero; what ConnectDevice takes
    char szDeviceName[kHvTROVDeviceNameBytes];      // NUL-terminated
    uint32_t ulAvailability;                        // bit 0: free to connect
    uint32_t ulProcessID;                           // process that has the device open
    char szFirmwareVersion[kHvTROVFirmwareVersionBytes]; // NUL-terminated
};
static_assert(sizeof(tagHvTROVDeviceInfo) == 140);
static_assert(offsetof(tagHvTROVDeviceInfo, ulDeviceID) == 0);
static_assert(offsetof(tagHvTROVDeviceInfo, szDeviceName) == 4);
static_assert(offsetof(tagHvTROVDeviceInfo, ulAvailability) == 68);
static_assert(offsetof(tagHvTROVDeviceInfo, ulProcessID) == 72);
static_assert(offsetof(tagHvTROVDeviceInfo, szFirmwareVersion) == 76);

// The device list; also the value record of the children capability.
struct tagHvTROVEnumDevices {
    uint32_t ulCount;
    uint32_t ulConnectedDeviceID; // kHvTROVNoConnectedDevice when none; not an index
    tagHvTROVDeviceInfo* pDevices;
};
static_assert(sizeof(tagHvTROVEnumDevices) == 16);
static_assert(offsetof(tagHvTROVEnumDevices, ulCount) == 0);
static_assert(offsetof(tagHvTROVEnumDevices, ulConnectedDeviceID) == 4);
static_assert(offsetof(tagHvTROVEnumDevices, pDevices) == 8);

// ---------------------------------------------------------------------------
// Capabilities
// ---------------------------------------------------------------------------

inline constexpr size_t kHvTROVDescriptionBytes = 256;

struct tagHvTROVCapInfo {
    uint32_t ulID;
    uint32_t ulType;        // kHvTROVCapType_*
    uint32_t ulVisibility;
    uint32_t ulOperations;  // kHvTROVOperation_* bits
    char szDescription[kHvTROVDescriptionBytes];
};
static_assert(sizeof(tagHvTROVCapInfo) == 272);
static_assert(offsetof(tagHvTROVCapInfo, ulID) == 0);
static_assert(offsetof(tagHvTROVCapInfo, ulType) == 4);
static_assert(offsetof(tagHvTROVCapInfo, ulVisibility) == 8);
static_assert(offsetof(tagHvTROVCapInfo, ulOperations) == 12);
static_assert(offsetof(tagHvTROVCapInfo, szDescription) == 16);

struct tagHvTROVEnumCapInfo {
    uint32_t ulCapCount;
    uint32_t ulAllocationSize;  // ulCapCount * sizeof(tagHvTROVCapInfo)
    tagHvTROVCapInfo* pCapInfo; // null while only the count is asked for
};
static_assert(sizeof(tagHvTROVEnumCapInfo) == 16);
static_assert(offsetof(tagHvTROVEnumCapInfo, ulCapCount) == 0);
static_assert(offsetof(tagHvTROVEnumCapInfo, ulAllocationSize) == 4);
static_assert(offsetof(tagHvTROVEnumCapInfo, pCapInfo) == 8);

// ---------------------------------------------------------------------------
// Procedures: the client's set, and the callback record of data type 13
// ---------------------------------------------------------------------------

// Passed by pointer to InitializeSDK; the first five must be non-null.
struct tagHvTROVCSCallback {
    HvTROVUIRequestProc pfnUIRequestProc;
    HvTROVEventProc pfnEventProc;
    HvTROVProgressProc pfnProgressProc;
    HvTROVCSDataProc pfnDataProc;
    HvTROVLiveViewDataProc pfnLiveViewDataProc;
    HvTROVGenericProc pfnReserved; // null
};
static_assert(sizeof(tagHvTROVCSCallback) == 48);
static_assert(offsetof(tagHvTROVCSCallback, pfnUIRequestProc) == 0);
static_assert(offsetof(tagHvTROVCSCallback, pfnEventProc) == 8);
static_assert(offsetof(tagHvTROVCSCallback, pfnProgressProc) == 16);
static_assert(offsetof(tagHvTROVCSCallback, pfnDataProc) == 24);
static_assert(offsetof(tagHvTROVCSCallback, pfnLiveViewDataProc) == 32);
static_assert(offsetof(tagHvTROVCSCallback, pfnReserved) == 40);

// Sets or reads a procedure capability (progress, event, data, UI request).
struct tagHvTROVCallback {
    HvTROVGenericProc pfnProc; // cast to the capability's procedure type
    void* pReference;          // handed back as the procedure's reference
};
static_assert(sizeof(tagHvTROVCallback) == 16);
static_assert(offsetof(tagHvTROVCallback, pfnProc) == 0);
static_assert(offsetof(tagHvTROVCallback, pReference) == 8);

// Built by the module for one UI request; valid during the call only.
struct tagHvTROVUIRequestInfo {
    uint32_t ulRequestKind;   // kHvTROVUIRequest_*
    uint32_t ulDefaultAnswer; // kHvTROVUIAnswer_*
    uint8_t bFlag;
    uint8_t padding[7];
    const char* pszPrompt;    // never null from the module
    const char* pszDetail;    // never null from the module
    void* pReserved1;
    void* pReserved2;
};
static_assert(sizeof(tagHvTROVUIRequestInfo) == 48);
static_assert(offsetof(tagHvTROVUIRequestInfo, ulRequestKind) == 0);
static_assert(offsetof(tagHvTROVUIRequestInfo, ulDefaultAnswer) == 4);
static_assert(offsetof(tagHvTROVUIRequestInfo, bFlag) == 8);
static_assert(offsetof(tagHvTROVUIRequestInfo, pszPrompt) == 16);
static_assert(offsetof(tagHvTROVUIRequestInfo, pszDetail) == 24);
static_assert(offsetof(tagHvTROVUIRequestInfo, pReserved1) == 32);
static_assert(offsetof(tagHvTROVUIRequestInfo, pReserved2) == 40);

// Parameters of events whose datum is the address of such a record.
struct tagHvTROVEventParam {
    uint32_t ulEvent;
    uint32_t ulParamCount;
    uint32_t ulParam1;
    uint32_t ulParam2;
};
static_assert(sizeof(tagHvTROVEventParam) == 16);
static_assert(offsetof(tagHvTROVEventParam, ulParam1) == 8);
static_assert(offsetof(tagHvTROVEventParam, ulParam2) == 12);

// ---------------------------------------------------------------------------
// Shooting
// ---------------------------------------------------------------------------

inline constexpr size_t kHvTROVShootingFolderBytes = 1027;
inline constexpr size_t kHvTROVShootingFolderMaxChars = 1008;

struct tagHvTROVShootingParam {
    int32_t lShootingType;   // kHvTROVShootingType_*
    uint32_t ulNumberOfShots; // StartShooting may lower it for continuous shooting
    uint32_t ulBulbTime;
    uint32_t ulDelay;
    uint32_t ulInterval;
    uint8_t bAFFlag;          // non-zero: autofocus before release
    char szSaveFolder[kHvTROVShootingFolderBytes]; // empty keeps the current folder
    void* pReserved;          // the module's; the client leaves it null
};
static_assert(sizeof(tagHvTROVShootingParam) == 1056);
static_assert(offsetof(tagHvTROVShootingParam, lShootingType) == 0);
static_assert(offsetof(tagHvTROVShootingParam, ulNumberOfShots) == 4);
static_assert(offsetof(tagHvTROVShootingParam, ulBulbTime) == 8);
static_assert(offsetof(tagHvTROVShootingParam, ulDelay) == 12);
static_assert(offsetof(tagHvTROVShootingParam, ulInterval) == 16);
static_assert(offsetof(tagHvTROVShootingParam, bAFFlag) == 20);
static_assert(offsetof(tagHvTROVShootingParam, szSaveFolder) == 21);
static_assert(offsetof(tagHvTROVShootingParam, pReserved) == 1048);

// ---------------------------------------------------------------------------
// Capability value records (by eHvTROVDataType)
// ---------------------------------------------------------------------------

// Data type 14. Continuous ranges (ulSteps 0) fill the doubles, stepped ranges
// the indexes.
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
static_assert(offsetof(tagHvTROVRange, lfValue) == 0);
static_assert(offsetof(tagHvTROVRange, lfDefault) == 8);
static_assert(offsetof(tagHvTROVRange, ulValueIndex) == 16);
static_assert(offsetof(tagHvTROVRange, ulDefaultIndex) == 20);
static_assert(offsetof(tagHvTROVRange, lfLower) == 24);
static_assert(offsetof(tagHvTROVRange, lfUpper) == 32);
static_assert(offsetof(tagHvTROVRange, ulSteps) == 40);
static_assert(offsetof(tagHvTROVRange, ulPadding) == 44);

// Data type 16. For packed strings ulCount is the byte count of all texts.
struct tagHvTROVEnum {
    uint32_t ulType; // kHvTROVEnumType_*
    uint32_t ulCount;
    uint32_t ulIndex;
    uint32_t ulDefaultIndex;
    uint16_t wElementBytes;
    uint8_t padding[6];
    void* pData;     // ulCount * wElementBytes, the caller's
};
static_assert(sizeof(tagHvTROVEnum) == 32);
static_assert(offsetof(tagHvTROVEnum, ulType) == 0);
static_assert(offsetof(tagHvTROVEnum, ulCount) == 4);
static_assert(offsetof(tagHvTROVEnum, ulIndex) == 8);
static_assert(offsetof(tagHvTROVEnum, ulDefaultIndex) == 12);
static_assert(offsetof(tagHvTROVEnum, wElementBytes) == 16);
static_assert(offsetof(tagHvTROVEnum, pData) == 24);

// Data type 15.
struct tagHvTROVArray {
    uint32_t ulType;
    uint32_t ulCount;
    uint32_t ulDimension1;
    uint32_t ulDimension2;
    uint32_t ulDimension3;
    uint16_t wPhysicalBytes; // bytes per element
    uint16_t wLogicalBits;
    void* pData;             // ulCount * wPhysicalBytes, the caller's
};
static_assert(sizeof(tagHvTROVArray) == 32);
static_assert(offsetof(tagHvTROVArray, ulType) == 0);
static_assert(offsetof(tagHvTROVArray, ulCount) == 4);
static_assert(offsetof(tagHvTROVArray, ulDimension1) == 8);
static_assert(offsetof(tagHvTROVArray, ulDimension2) == 12);
static_assert(offsetof(tagHvTROVArray, ulDimension3) == 16);
static_assert(offsetof(tagHvTROVArray, wPhysicalBytes) == 20);
static_assert(offsetof(tagHvTROVArray, wLogicalBits) == 22);
static_assert(offsetof(tagHvTROVArray, pData) == 24);

// Data type 8.
struct tagHvTROVPoint {
    int32_t x;
    int32_t y;
};
static_assert(sizeof(tagHvTROVPoint) == 8);
static_assert(offsetof(tagHvTROVPoint, x) == 0);
static_assert(offsetof(tagHvTROVPoint, y) == 4);

// Data type 9.
struct tagHvTROVSize {
    uint32_t ulWidth;
    uint32_t ulHeight;
};
static_assert(sizeof(tagHvTROVSize) == 8);
static_assert(offsetof(tagHvTROVSize, ulWidth) == 0);
static_assert(offsetof(tagHvTROVSize, ulHeight) == 4);

// Data type 11: a text buffer of this size, NUL-terminated.
inline constexpr size_t kHvTROVTextBytes = 256;

// Data type 12. wMonth counts from 0 (January).
struct tagHvTROVDateTime {
    uint16_t wYear;
    uint16_t wMonth;
    uint16_t wDay;
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint8_t reserved[4]; // kept and returned unchanged
};
static_assert(sizeof(tagHvTROVDateTime) == 16);
static_assert(offsetof(tagHvTROVDateTime, wYear) == 0);
static_assert(offsetof(tagHvTROVDateTime, wMonth) == 2);
static_assert(offsetof(tagHvTROVDateTime, wDay) == 4);
static_assert(offsetof(tagHvTROVDateTime, wHour) == 6);
static_assert(offsetof(tagHvTROVDateTime, wMinute) == 8);
static_assert(offsetof(tagHvTROVDateTime, wSecond) == 10);
static_assert(offsetof(tagHvTROVDateTime, reserved) == 12);

// Data type 20: a stepped value shown as text. Get fills the current text and
// the step value, get default the default text, set reads the two set values.
struct tagHvTROVStringSteps {
    char szCurrent[kHvTROVTextBytes];
    char szDefault[kHvTROVTextBytes];
    uint32_t ulStepValue;
    uint32_t ulSetValue1;
    uint32_t ulSetValue2;
};
static_assert(sizeof(tagHvTROVStringSteps) == 524);
static_assert(offsetof(tagHvTROVStringSteps, szCurrent) == 0);
static_assert(offsetof(tagHvTROVStringSteps, szDefault) == 256);
static_assert(offsetof(tagHvTROVStringSteps, ulStepValue) == 512);
static_assert(offsetof(tagHvTROVStringSteps, ulSetValue1) == 516);
static_assert(offsetof(tagHvTROVStringSteps, ulSetValue2) == 520);

// ---------------------------------------------------------------------------
// Data-information records handed to a data procedure with each chunk
// ---------------------------------------------------------------------------

struct tagHvTROVFileDataInfo {
    uint32_t ulDataKind; // kHvTROVDataKind_File
    uint32_t ulFileDataType;
    uint32_t ulTotalLength;
    uint32_t ulOffset;
    uint32_t ulChunkLength;
};
static_assert(sizeof(tagHvTROVFileDataInfo) == 20);
static_assert(offsetof(tagHvTROVFileDataInfo, ulDataKind) == 0);
static_assert(offsetof(tagHvTROVFileDataInfo, ulFileDataType) == 4);
static_assert(offsetof(tagHvTROVFileDataInfo, ulTotalLength) == 8);
static_assert(offsetof(tagHvTROVFileDataInfo, ulOffset) == 12);
static_assert(offsetof(tagHvTROVFileDataInfo, ulChunkLength) == 16);

struct tagHvTROVImageDataInfo {
    uint32_t ulDataKind; // kHvTROVDataKind_Image or _Thumbnail
    uint32_t ulTotalWidth;
    uint32_t ulTotalHeight;
    uint32_t ulColorSpace;
    uint32_t ulLeft;
    uint32_t ulTop;
    uint32_t ulWidth;
    uint32_t ulHeight;
    uint32_t ulBytesPerRow;
};
static_assert(sizeof(tagHvTROVImageDataInfo) == 36);
static_assert(offsetof(tagHvTROVImageDataInfo, ulDataKind) == 0);
static_assert(offsetof(tagHvTROVImageDataInfo, ulTotalWidth) == 4);
static_assert(offsetof(tagHvTROVImageDataInfo, ulTotalHeight) == 8);
static_assert(offsetof(tagHvTROVImageDataInfo, ulColorSpace) == 12);
static_assert(offsetof(tagHvTROVImageDataInfo, ulLeft) == 16);
static_assert(offsetof(tagHvTROVImageDataInfo, ulTop) == 20);
static_assert(offsetof(tagHvTROVImageDataInfo, ulWidth) == 24);
static_assert(offsetof(tagHvTROVImageDataInfo, ulHeight) == 28);
static_assert(offsetof(tagHvTROVImageDataInfo, ulBytesPerRow) == 32);
