#pragma once

// Numbers that both sides of the module boundary agree on. Records carry them
// as plain uint32_t/int32_t fields; the enums below only name the values.
#include <cstdint>

// ---------------------------------------------------------------------------
// SDK and entry-point result codes (int32). Negative codes are the module's own,
// positive codes from 128 on report camera conditions.
// ---------------------------------------------------------------------------
inline constexpr int32_t kHvTROVResult_OK = 0;
// The module entry point accepted a command that completes later.
inline constexpr int32_t kHvTROVResult_Pending = 1;
// FreeSDK, DisconnectDevice, GetShootingStatus and GetRemainingShootCount
// report any failure as 1 instead of a negative code.
inline constexpr int32_t kHvTROVResult_Failed = 1;

inline constexpr int32_t kHvTROVResult_InvalidState = -92;
inline constexpr int32_t kHvTROVResult_InvalidArgument = -93;
inline constexpr int32_t kHvTROVResult_BulbTimeZero = -94;
inline constexpr int32_t kHvTROVResult_IntervalZero = -96;
inline constexpr int32_t kHvTROVResult_WrongShootingMode = -100;
inline constexpr int32_t kHvTROVResult_TooFewShots = -101;
inline constexpr int32_t kHvTROVResult_NothingToCancel = -102;
// Cancel of a shooting type that cannot be cancelled; also an unknown
// shooting type or a bulb request the type does not take.
inline constexpr int32_t kHvTROVResult_CannotCancel = -103;
inline constexpr int32_t kHvTROVResult_OperationNotAllowed = -106;
inline constexpr int32_t kHvTROVResult_CapabilityNotListed = -107;
inline constexpr int32_t kHvTROVResult_InterfaceBusy = -108;
inline constexpr int32_t kHvTROVResult_InvalidDeviceId = -110;
inline constexpr int32_t kHvTROVResult_DeviceError = -116;
inline constexpr int32_t kHvTROVResult_Unexpected = -117;
inline constexpr int32_t kHvTROVResult_OutOfMemory = -118;
inline constexpr int32_t kHvTROVResult_ObjectNotAlive = -119;
inline constexpr int32_t kHvTROVResult_NoEventProc = -121;
// Movie recording refused because no card is inserted.
inline constexpr int32_t kHvTROVResult_NoCard = -122;
inline constexpr int32_t kHvTROVResult_CommandDropped = -123;
inline constexpr int32_t kHvTROVResult_CountMismatch = -124;
inline constexpr int32_t kHvTROVResult_OutOfRange = -125;
inline constexpr int32_t kHvTROVResult_DataTypeMismatch = -126;
inline constexpr int32_t kHvTROVResult_NotSupported = -127;

// Camera conditions. Only the ones with a stated meaning carry a name; the
// others pass through as numbers within the range.
inline constexpr int32_t kHvTROVResult_CameraConditionFirst = 128;
inline constexpr int32_t kHvTROVResult_CameraConditionLast = 186;
inline constexpr int32_t kHvTROVResult_CardFull = 131;
inline constexpr int32_t kHvTROVResult_CameraNotFound = 134;
// FreeSDK while references remain; live view cannot start or be read.
inline constexpr int32_t kHvTROVResult_ServiceUnavailable = 139;
inline constexpr int32_t kHvTROVResult_BatteryExhausted = 147;
inline constexpr int32_t kHvTROVResult_CameraBusy = 152;
inline constexpr int32_t kHvTROVResult_CardProtected = 162;
inline constexpr int32_t kHvTROVResult_Waiting_2ndRelease = 168;
// A movie start answered with 173 to 175 did start the recording.
inline constexpr int32_t kHvTROVResult_MovieStartedFirst = 173;
inline constexpr int32_t kHvTROVResult_MovieStartedLast = 175;
inline constexpr int32_t kHvTROVResult_LiveViewPhotoMode = 180;
inline constexpr int32_t kHvTROVResult_LiveViewImageZoomed = 181;
inline constexpr int32_t kHvTROVResult_MovieInBuffer = 183;
inline constexpr int32_t kHvTROVResult_CardNotFormatted = 184;
inline constexpr int32_t kHvTROVResult_CardError = 185;

// ---------------------------------------------------------------------------
// Data types: how the data argument of an operation is to be read.
// ---------------------------------------------------------------------------
enum eHvTROVDataType : uint32_t {
    kHvTROVDataType_None = 0,
    kHvTROVDataType_Boolean = 1,            // value in the argument
    kHvTROVDataType_Integer = 2,            // int32 in the argument
    kHvTROVDataType_UnsignedInteger = 3,    // uint32 (or an index) in the argument
    kHvTROVDataType_BooleanPtr = 4,         // one byte
    kHvTROVDataType_IntegerPtr = 5,         // int32
    kHvTROVDataType_UnsignedIntegerPtr = 6, // uint32
    kHvTROVDataType_FloatPtr = 7,           // double
    kHvTROVDataType_Point = 8,              // tagHvTROVPoint
    kHvTROVDataType_Size = 9,               // tagHvTROVSize
    kHvTROVDataType_String = 11,            // 256-byte text buffer
    kHvTROVDataType_DateTime = 12,          // tagHvTROVDateTime
    kHvTROVDataType_Callback = 13,          // tagHvTROVCallback
    kHvTROVDataType_Range = 14,             // tagHvTROVRange
    kHvTROVDataType_Array = 15,             // tagHvTROVArray
    kHvTROVDataType_Enum = 16,              // tagHvTROVEnum
    kHvTROVDataType_Object = 17,            // tagHvTROVObject (open a child)
    kHvTROVDataType_Generic = 19,           // caller-supplied record
    kHvTROVDataType_StringSteps = 20,       // tagHvTROVStringSteps
};

// Capability types (ulType of tagHvTROVCapInfo).
inline constexpr uint32_t kHvTROVCapType_Process = 0;
inline constexpr uint32_t kHvTROVCapType_Boolean = 1;
inline constexpr uint32_t kHvTROVCapType_Integer = 2;
inline constexpr uint32_t kHvTROVCapType_UnsignedInteger = 3;
inline constexpr uint32_t kHvTROVCapType_Float = 4;
inline constexpr uint32_t kHvTROVCapType_Point = 5;
inline constexpr uint32_t kHvTROVCapType_Size = 6;
inline constexpr uint32_t kHvTROVCapType_String = 8;
inline constexpr uint32_t kHvTROVCapType_DateTime = 9;
inline constexpr uint32_t kHvTROVCapType_Procedure = 10;
inline constexpr uint32_t kHvTROVCapType_Array = 11;
inline constexpr uint32_t kHvTROVCapType_Enum = 12;
inline constexpr uint32_t kHvTROVCapType_Range = 13;
inline constexpr uint32_t kHvTROVCapType_Children = 14;
inline constexpr uint32_t kHvTROVCapType_StringSteps = 16;

// Element types of tagHvTROVEnum.
inline constexpr uint32_t kHvTROVEnumType_Unsigned = 2;
inline constexpr uint32_t kHvTROVEnumType_Double = 3;
inline constexpr uint32_t kHvTROVEnumType_PackedString = 7;
inline constexpr uint32_t kHvTROVEnumType_String = 8;

// ---------------------------------------------------------------------------
// Commands of TROVEntryPointE and the operation bits a capability allows.
// ---------------------------------------------------------------------------
enum TrovCommandCode : uint32_t {
    kTrovCommand_AsyncWork = 0,
    kTrovCommand_Open = 1,
    kTrovCommand_Close = 2,
    kTrovCommand_CapabilityCount = 3,
    kTrovCommand_CapabilityInfo = 4,
    kTrovCommand_Start = 5,
    kTrovCommand_Set = 6,
    kTrovCommand_Get = 7,
    kTrovCommand_GetDefault = 8,
    kTrovCommand_GetArray = 9,
    kTrovCommand_Mark = 10,
    kTrovCommand_AbortToMark = 11,
    kTrovCommand_AbortAll = 12,
    kTrovCommand_EnumChildren = 13,
    kTrovCommand_CopyParentRecord = 14,
};

inline constexpr uint32_t kHvTROVOperation_Start = 0x01;
inline constexpr uint32_t kHvTROVOperation_Get = 0x02;
inline constexpr uint32_t kHvTROVOperation_Set = 0x04;
inline constexpr uint32_t kHvTROVOperation_GetArray = 0x08;
inline constexpr uint32_t kHvTROVOperation_GetDefault = 0x10;

// Object kinds of tagHvTROVObject.
inline constexpr uint32_t kHvTROVObjectKind_Module = 1;
inline constexpr uint32_t kHvTROVObjectKind_Source = 2;
inline constexpr uint32_t kHvTROVObjectKind_Item = 3;
inline constexpr uint32_t kHvTROVObjectKind_Data = 4;

// No device connected (tagHvTROVEnumDevices::ulConnectedDeviceID).
inline constexpr uint32_t kHvTROVNoConnectedDevice = 0xFFFF;

// ---------------------------------------------------------------------------
// SDK argument values.
// ---------------------------------------------------------------------------
enum eHvSDKGetSettingRequestType : uint32_t {
    kHvSDKGetSetting_Current = 0,
    kHvSDKGetSetting_List = 1, // array, enumeration or range list
    kHvSDKGetSetting_Default = 2,
};

enum eHvTROVLoggingLevel : int32_t {
    kHvTROVLoggingLevel_SystemError = 1,
    kHvTROVLoggingLevel_Error = 2,
    kHvTROVLoggingLevel_Debug = 3,
};

// GetShootingStatus writes 0 to 4; their meaning beyond the numbers is the
// client's.
using eHvTROVShootingStatus = int32_t;

// Shooting types of tagHvTROVShootingParam.
inline constexpr int32_t kHvTROVShootingType_Single = 1;
inline constexpr int32_t kHvTROVShootingType_Continuous = 2;
inline constexpr int32_t kHvTROVShootingType_Interval = 3;
inline constexpr int32_t kHvTROVShootingType_SelfTimer = 4;
inline constexpr int32_t kHvTROVShootingType_Bulb = 5;
inline constexpr int32_t kHvTROVShootingType_IntervalBulb = 6;
inline constexpr int32_t kHvTROVShootingType_FocusShift = 7;
inline constexpr int32_t kHvTROVShootingType_PixelShift = 8;

// Live-view status 3: live view is running.
inline constexpr int32_t kHvTROVLiveViewStatus_Running = 3;

// UI requests: kinds asked and answers given.
inline constexpr uint32_t kHvTROVUIRequest_OK = 0;
inline constexpr uint32_t kHvTROVUIRequest_OKCancel = 1;
inline constexpr uint32_t kHvTROVUIRequest_YesNo = 2;
inline constexpr uint32_t kHvTROVUIRequest_YesNoCancel = 3;
inline constexpr uint32_t kHvTROVUIAnswer_None = 0;
inline constexpr uint32_t kHvTROVUIAnswer_OK = 1;
inline constexpr uint32_t kHvTROVUIAnswer_Cancel = 2;
inline constexpr uint32_t kHvTROVUIAnswer_Yes = 3;
inline constexpr uint32_t kHvTROVUIAnswer_No = 4;

// First word of a data-information record: what the chunk is (bits).
inline constexpr uint32_t kHvTROVDataKind_Image = 0x01;
inline constexpr uint32_t kHvTROVDataKind_Thumbnail = 0x08;
inline constexpr uint32_t kHvTROVDataKind_File = 0x10;

// ---------------------------------------------------------------------------
// Events delivered to the client's event procedure.
// ---------------------------------------------------------------------------
inline constexpr uint32_t kHvTROVEvent_CapChange = 4;
inline constexpr uint32_t kHvTROVEvent_CapChangeValueOnly = 6;
inline constexpr uint32_t kHvTROVEvent_DeviceInfoChanged = 7;
inline constexpr uint32_t kHvTROVEvent_ImageSaved = 8;
inline constexpr uint32_t kHvTROVEvent_ImageSavedInCard = 9;
inline constexpr uint32_t kHvTROVEvent_StorageFull_ImageNotSaved = 10;
inline constexpr uint32_t kHvTROVEvent_AcquireFailed_ImageNotSaved = 11;
inline constexpr uint32_t kHvTROVEvent_ChangeSaveDestination = 12;
inline constexpr uint32_t kHvTROVEvent_AddImageInCard = 13;
inline constexpr uint32_t kHvTROVEvent_CaptureComplete = 264;
inline constexpr uint32_t kHvTROVEvent_AddChildInCard = 265;
inline constexpr uint32_t kHvTROVEvent_RecordingInterrupted = 266;
inline constexpr uint32_t kHvTROVEvent_CapChangeOperationOnly = 267;
inline constexpr uint32_t kHvTROVEvent_1stCaptureComplete = 268;
inline constexpr uint32_t kHvTROVEvent_MovieRecordComplete = 277;
inline constexpr uint32_t kHvTROVEvent_StartMovieRecord = 279;
inline constexpr uint32_t kHvTROVEvent_OpenCaptureComplete = 285;
inline constexpr uint32_t kHvTROVEvent_LiveViewStateChanged = 287;
inline constexpr uint32_t kHvTROVEvent_SkinToneBalanceAdjustChanged = 289;
inline constexpr uint32_t kHvTROVEvent_FocusShiftShootingStarted = 291;
inline constexpr uint32_t kHvTROVEvent_FocusShiftShootingStopped = 292;
inline constexpr uint32_t kHvTROVEvent_PixelShiftShootingStarted = 293;
inline constexpr uint32_t kHvTROVEvent_PixelShiftShootingStopped = 294;
