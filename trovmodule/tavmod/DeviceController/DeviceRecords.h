#pragma once

// The request records that the facade hands to the device object's operations.
// Each begins with DeviceRequestHeader; the device reads only the fields named
// here and writes back only the out fields, and only on success.

#include <cstdint>

#include "DcTypes.h"

struct DeviceRequestHeader {
    int32_t lSourceID;
    uint32_t ulObjectHandle;
    // The caller's own fields (a read's completion procedure and its context);
    // the device never reads them.
    void* pfnCompletion;
    void* pCompletionContext;
};

struct DeviceActionRecord {
    DeviceRequestHeader header;
    uint32_t ulParam1;
    uint32_t ulParam2;
    uint32_t ulParam3;
};

struct DeviceDataRecord {
    DeviceRequestHeader header;
    uint32_t ulParam1;
    uint32_t ulParam2;
    uint32_t ulParam3;
    uint32_t ulParam4;
    uint32_t ulSize;
    uint8_t* pData;
};

struct DeviceRangeRecord {
    DeviceRequestHeader header;
    int32_t lValue;
    int32_t lDefault;
    int32_t lMinimum;
    int32_t lMaximum;
    int64_t llValue;
    uint8_t ucGetSet;
};

struct DeviceEnumRecord {
    DeviceRequestHeader header;
    int32_t lValue;
    int32_t lDefault;
    uint8_t ucGetSet;
    uint32_t ulCount;
    int32_t alValues[kDcEnumCapacity];
};

struct DeviceTextRecord {
    DeviceRequestHeader header;
    int32_t lLength;
    char achText[kDcTextCapacity];
};

struct DeviceArrayRecord {
    DeviceRequestHeader header;
    int32_t lCount;
    int32_t alValues[kDcArrayCapacity];
    int32_t lDefaultCount;
    int32_t alDefaultValues[kDcArrayCapacity];
    uint8_t ucGetSet;
};

struct DeviceReadRecord {
    DeviceRequestHeader header;
    uint32_t ulParam;
    uint32_t ulOffset;
    uint32_t ulSecondSize;
    uint32_t ulKind;
    uint32_t ulSize;
    uint8_t* pBuffer;
};

// One camera of the last enumeration, as command 2 answers it.
struct DeviceSourceInfoRecord {
    int32_t lDeviceID;
    char achModelName[64];
    char achVersion[64];
    uint32_t ulReserved;
    uint8_t bAvailability;
    uint32_t ulProcessID;
};

// The enumeration procedure: device id, model name, context; 0 goes on, any
// other value stops the walk and becomes the error kind.
using DeviceEnumProc = uint32_t (*)(uint32_t deviceID, const char* modelName, void* context);
