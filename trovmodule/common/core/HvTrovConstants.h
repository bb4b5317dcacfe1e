#pragma once
// Numbers shared by the object model: data types, commands, operation bits,
// capability types, error kinds and entry-point results.
#include "HvTROVConstants.h"

#include <cstdint>

namespace hv {

// eHvTROVDataType values used inside the module.
inline constexpr uint32_t kDataNone = 0;
inline constexpr uint32_t kDataBoolValue = 1;
inline constexpr uint32_t kDataInt32Value = 2;
inline constexpr uint32_t kDataUInt32Value = 3;
inline constexpr uint32_t kDataBoolPtr = 4;
inline constexpr uint32_t kDataInt32Ptr = 5;
inline constexpr uint32_t kDataUInt32Ptr = 6;
inline constexpr uint32_t kDataDoublePtr = 7;
inline constexpr uint32_t kDataPoint = 8;
inline constexpr uint32_t kDataSize = 9;
inline constexpr uint32_t kDataText = 11;
inline constexpr uint32_t kDataDateTime = 12;
inline constexpr uint32_t kDataCallback = 13;
inline constexpr uint32_t kDataRange = 14;
inline constexpr uint32_t kDataArray = 15;
inline constexpr uint32_t kDataEnum = 16;
inline constexpr uint32_t kDataObject = 17;
inline constexpr uint32_t kDataGeneric = 19;
inline constexpr uint32_t kDataStringSteps = 20;

// Object commands of the entry point; 5 to 9 are capability operations.
inline constexpr uint32_t kCmdAsyncWork = 0;
inline constexpr uint32_t kCmdOpen = 1;
inline constexpr uint32_t kCmdClose = 2;
inline constexpr uint32_t kCmdCapCount = 3;
inline constexpr uint32_t kCmdCapInfo = 4;
inline constexpr uint32_t kCmdStart = 5;
inline constexpr uint32_t kCmdSet = 6;
inline constexpr uint32_t kCmdGet = 7;
inline constexpr uint32_t kCmdGetDefault = 8;
inline constexpr uint32_t kCmdGetArray = 9;
inline constexpr uint32_t kCmdMark = 10;
inline constexpr uint32_t kCmdAbortToMark = 11;
inline constexpr uint32_t kCmdAbortAll = 12;
inline constexpr uint32_t kCmdEnumChildren = 13;
inline constexpr uint32_t kCmdParentRecord = 14;

// Operation bits.
inline constexpr uint32_t kOpStart = 0x01;
inline constexpr uint32_t kOpGet = 0x02;
inline constexpr uint32_t kOpSet = 0x04;
inline constexpr uint32_t kOpGetArray = 0x08;
inline constexpr uint32_t kOpGetDefault = 0x10;

// Operation results.
inline constexpr int32_t kOpRunning = 0;
inline constexpr int32_t kOpDone = 1;
inline constexpr int32_t kOpFailed = 2;

// Capability types (ulType).
inline constexpr uint32_t kCapTypeProcess = 0;
inline constexpr uint32_t kCapTypeBoolean = 1;
inline constexpr uint32_t kCapTypeInteger = 2;
inline constexpr uint32_t kCapTypeUnsigned = 3;
inline constexpr uint32_t kCapTypeFloat = 4;
inline constexpr uint32_t kCapTypePoint = 5;
inline constexpr uint32_t kCapTypeSize = 6;
inline constexpr uint32_t kCapTypeString = 8;
inline constexpr uint32_t kCapTypeDateTime = 9;
inline constexpr uint32_t kCapTypeCallback = 10;
inline constexpr uint32_t kCapTypeArray = 11;
inline constexpr uint32_t kCapTypeEnum = 12;
inline constexpr uint32_t kCapTypeRange = 13;
inline constexpr uint32_t kCapTypeChildren = 14;
inline constexpr uint32_t kCapTypeStringSteps = 16;

// Error kinds set by the object model.
inline constexpr int32_t kErrNone = 0;
inline constexpr int32_t kErrNotSupported = 1;
inline constexpr int32_t kErrDataType = 2;
inline constexpr int32_t kErrRange = 3;
inline constexpr int32_t kErrBufferSize = 4;
inline constexpr int32_t kErrUnexpected = 5;
inline constexpr int32_t kErrConfig = 6;
inline constexpr int32_t kErrOutOfMemory = 7;
inline constexpr int32_t kErrDeviceGone = 8;
inline constexpr int32_t kErrDeviceLost = 9;
inline constexpr int32_t kErrNoEventProc = 12;
inline constexpr int32_t kErrBusy = 112;

// Object types kept in the identifier control.
inline constexpr uint32_t kObjModule = 0;
inline constexpr uint32_t kObjSource = 1;
inline constexpr uint32_t kObjItem = 2;
inline constexpr uint32_t kObjImage = 3;
inline constexpr uint32_t kObjThumbnail = 4;
inline constexpr uint32_t kObjVideo = 6;

// Results of the module entry points: the SDK's own result codes under the
// module's short names, so there is one vocabulary.
inline constexpr int32_t kResOk = kHvTROVResult_OK;
inline constexpr int32_t kResPending = kHvTROVResult_Pending;
inline constexpr int32_t kResNotSupported = kHvTROVResult_NotSupported;
inline constexpr int32_t kResDataType = kHvTROVResult_DataTypeMismatch;
inline constexpr int32_t kResCountMismatch = kHvTROVResult_CountMismatch;
inline constexpr int32_t kResAborted = kHvTROVResult_CommandDropped;
inline constexpr int32_t kResNotAlive = kHvTROVResult_ObjectNotAlive;
inline constexpr int32_t kResOutOfMemory = kHvTROVResult_OutOfMemory;
inline constexpr int32_t kResUnexpected = kHvTROVResult_Unexpected;
inline constexpr int32_t kResInvalidArgument = kHvTROVResult_InvalidArgument;
inline constexpr int32_t kResSourceGone = kHvTROVResult_CameraNotFound;
inline constexpr int32_t kResBatteryExhausted = kHvTROVResult_BatteryExhausted;

// Builds a location code: source unit in the upper 16 bits.
constexpr uint32_t errCode(uint32_t unit, uint32_t location) { return (unit << 16) | (location & 0xFFFFu); }

} // namespace hv
