/*
 * Packs every result into one 32-bit word and gives the commands plain structs that are passed by
 * address as an untyped record. A caller fills the inputs, names the command by number, and finds
 * the answers in the same struct, so number and struct type must match: the compiler cannot check
 * a void pointer. Bulk data stays outside the records, as a raw pointer beside its size, and
 * nothing here frees it. Field order and widths are the contract between both sides, so a change
 * to either means rebuilding both.
 */
#pragma once

// The device controller's command records, result codes and numbering: what
// crosses HvDevCtrlEntry between the device object and the command handlers.

#include <cstddef>
#include <cstdint>

using DcResult = uint32_t;

// Result layout: class << 24 | origin << 16 | detail.
constexpr DcResult dcResult(uint32_t cls, uint32_t origin = 0, uint32_t detail = 0)
{
    // Origin and detail are masked so that an oversized value cannot spill into the field above;
    // of the class only the low eight bits survive the shift. For example, class 2, origin 0xF4
    // and detail 0x10 give 0x02F40010.
    return (cls << 24) | ((origin & 0xFFu) << 16) | (detail & 0xFFFFu);
}
// Only the class decides: 0x00F40005 has an origin and a detail but still counts as success, so a
// failure must carry a class other than 0.
constexpr bool dcSucceeded(DcResult r) { return r < 0x01000000u; }
constexpr uint32_t dcClass(DcResult r) { return r >> 24; }

// Values have to stay within 1 to 255 to fit the top byte, and 0 is taken by success. The
// numbering has gaps (3, 10, 13 and 24), so it cannot index a dense table.
enum DcErrorClass : uint32_t {
    DC_ERR_NO_MEMORY = 1,
    DC_ERR_INVALID_PARAM = 2,
    DC_ERR_NO_INTERFACE = 4,
    DC_ERR_NO_DEVICE = 5,
    DC_ERR_STORE_FULL = 6,
    DC_ERR_CAMERA_A002 = 7,
    DC_ERR_MEASURE_WB_NG = 8,
    DC_ERR_CAMERA_A007 = 9,
    DC_ERR_INVALID_STATUS = 11,
    DC_ERR_HARD_FIRMWARE = 12,
    DC_ERR_CAMERA_A00C = 14,
    DC_ERR_CAMERA_A00B = 15,
    DC_ERR_CAMERA_A00E = 16,
    DC_ERR_STORE_NOT_AVAILABLE = 17,
    DC_ERR_NOT_SUPPORTED = 18,
    DC_ERR_CAMERA_A021 = 19,
    DC_ERR_CAMERA_A022 = 20,
    DC_ERR_STORE_READ_ONLY = 21,
    DC_ERR_CAMERA_A200 = 22,
    DC_ERR_CAMERA_A201 = 23,
    DC_ERR_CAMERA_A209 = 25,
    DC_ERR_MOVIE_REC_0 = 26,
    DC_ERR_MOVIE_REC_1 = 27,
    DC_ERR_MOVIE_REC_2 = 28,
    DC_ERR_UNEXPECTED = 29,
    DC_ERR_DEVICE_NOT_AVAILABLE = 30,
    DC_ERR_CAMERA_A207 = 31,
    DC_ERR_CAMERA_A208 = 32,
    DC_ERR_VERSION_NOT_SUPPORTED = 33,
    // As a full result this is 0xFE000000, which turns negative in a signed 32-bit variable;
    // results must be compared unsigned for dcSucceeded to hold.
    DC_ERR_BUSY = 0xFE,
};

// Units that detect a failure themselves (bits 16-23 of a result).
enum DcOrigin : uint32_t {
    // Passed as the second argument of dcResult: DC_ERR_NO_DEVICE found by Dc_Session becomes
    // 0x05F60000.
    Dc_DrvCtrl = 0xF2,
    DcEntryUnit = 0xF3,
    Dc_Property = 0xF4,
    Dc_Selector = 0xF5,
    Dc_Session = 0xF6,
    Dc_PreRead = 0xF8,
};

// Commands of HvDevCtrlEntry, from the one table of DcCommands.def.
enum DcCommand : uint32_t {
// Each row becomes one enumerator with an explicit number; the handler column is dropped here. The
// macro is undefined afterwards so that another place can include the same table with a different
// expansion.
#define DC_COMMAND(id, name, handler) name = id,
#include "DcCommands.def"
#undef DC_COMMAND
    // Has no number of its own, so it is one more than the last row's id. It bounds the command
    // numbers only while the row with the highest id stands last in the table.
    DC_CMD_COUNT
};

// Dense from 0 to 31, followed by one far outlier, so a table indexed by action needs separate
// handling for the last entry.
enum DcAction : uint32_t {
    DC_ACT_TAKE_PICTURE = 0,
    DC_ACT_AF_TAKE_PICTURE = 1,
    DC_ACT_PRE_CAPTURE = 2,
    DC_ACT_AUTO_FOCUS = 3,
    DC_ACT_MF_DRIVE = 4,
    DC_ACT_LOCK_UNLOCK_CAMERA = 5,
    DC_ACT_TAKE_DUSTIMAGE = 6,
    DC_ACT_DELETE_DRAM_IMAGE = 7,
    DC_ACT_LIVE_VIEW = 8,
    DC_ACT_CHANGE_AF_AREA = 9,
    DC_ACT_DELETE_CUSTOM_LOOKPRF = 10,
    DC_ACT_MOVIE_REC_IN_CARD = 11,
    DC_ACT_TERMINATE_BULB = 12,
    DC_ACT_SPOT_WB = 13,
    DC_ACT_CHANGE_SPOT_WB_AREA = 14,
    DC_ACT_MEASURE_SPOT_WB = 15,
    DC_ACT_END_SPOT_WB_RESULT_DISP = 16,
    DC_ACT_CANCEL_IMAGES_IN_SDRAM = 17,
    DC_ACT_TEST_FLASH = 18,
    DC_ACT_DELETE_MOVIE_CUSTOM_LOOKPRF = 19,
    DC_ACT_CAPTURE_ASYNC = 20,
    DC_ACT_AF_CAPTURE_ASYNC = 21,
    DC_ACT_CHECK_READY = 22,
    DC_ACT_SAVE_CAMERA_SETTING = 23,
    DC_ACT_CHANGE_AE_LOCK = 24,
    DC_ACT_START_TRACKING = 25,
    DC_ACT_END_TRACKING = 26,
    DC_ACT_CHANGE_MONITOR_OFF = 27,
    DC_ACT_FLICKER_REDUCTION_SS = 28,
    DC_ACT_INITIATE_OPEN_CAPTURE = 29,
    DC_ACT_TERMINATE_OPEN_CAPTURE = 30,
    DC_ACT_POWER_ZOOM_DRIVE = 31,
    // Needs more than eight bits: cut to a byte, 269 becomes 13, which is DC_ACT_SPOT_WB.
    DC_ACT_MIRROR_UP_CANCEL = 269,
};

// The value 2 is unassigned. With numbers up to 32, a 32-bit mask with one bit per event number
// has no room for the last one.
enum DcEvent : uint32_t {
    DC_EVENT_NONE = 0,
    DC_EVENT_OBJECT_ADDED_IN_SDRAM = 1,
    DC_EVENT_PROP_CHANGED = 3,
    DC_EVENT_PROP_LIST_CHANGED = 4,
    DC_EVENT_DEVICE_LOST = 5,
    DC_EVENT_CAPTURE_COMPLETE_REC_IN_SDRAM = 6,
    DC_EVENT_CAPTURE_COMPLETE = 7,
    DC_EVENT_OBJECT_ADDED = 8,
    DC_EVENT_RECORDING_INTERRUPTED = 9,
    DC_EVENT_XF_ADDED = 10,
    DC_EVENT_XF_REMOVED = 11,
    DC_EVENT_XF_ATTR_CHANGED = 12,
    DC_EVENT_XF_GROUP_ATTR_CHANGED = 13,
    DC_EVENT_MOVIE_RECORD_COMPLETE = 14,
    DC_EVENT_LOOKPRF_ADJUST_CHANGED = 15,
    DC_EVENT_START_MOVIE_RECORD = 16,
    DC_EVENT_MANUAL_SETTING_LENS_DATA_CHANGED = 17,
    DC_EVENT_MOVIE_RECORD_STARTED = 18,
    DC_EVENT_MOVIE_RECORD_STOPPED = 19,
    DC_EVENT_MOVIE_RECORD_ENDED = 20,
    DC_EVENT_1ST_CAPTURE_COMPLETE = 21,
    DC_EVENT_MIRROR_UP_CANCEL_COMPLETE = 22,
    DC_EVENT_STORE_ADDED = 23,
    DC_EVENT_STORE_REMOVED = 24,
    DC_EVENT_OPEN_CAPTURE_COMPLETE = 25,
    DC_EVENT_CAPTURE_SKIP = 26,
    DC_EVENT_LIVEVIEW_STATE_CHANGED = 27,
    DC_EVENT_PIXELMAPPING_COMPLETE = 28,
    DC_EVENT_HLGQUALITY_ADJUST_CHANGED = 29,
    DC_EVENT_SKIN_TONE_BALANCE_ADJUST_CHANGED = 30,
    DC_EVENT_LOOK_PROFILE_HLGADJUST_CHANGED = 31,
    DC_EVENT_OBJECT_ADDED_OTHER = 32,
};

constexpr uint32_t kDcPropSelectorCount = 320;
// Sizes the value arrays of both DcPropData and DeviceEnumRecord. The count in DcPropData is a
// single byte, so this cannot grow beyond 255 without widening usNumOfValues too.
constexpr uint32_t kDcEnumCapacity = 128;
// With the length byte in front, the text fills 68 bytes, which keeps the ulArrayCount after it on
// a four-byte boundary without hidden padding.
constexpr uint32_t kDcTextCapacity = 67;
constexpr uint32_t kDcArrayCapacity = 64;
constexpr uint32_t kDcMaxCameras = 64;

// Record kinds of a property (usPropKind).
enum DcPropKind : uint16_t { DcPropRange = 0, DcPropEnum = 1, DcPropText = 2, DcPropArray = 3 };

// One flat layout serves all four kinds instead of a union, so usPropKind has to be checked before
// the members of a kind are read; the others may hold leftovers. The reserved bytes spell out the
// alignment gaps, and llValue lands at offset 1128, a multiple of eight.
struct DcPropData {
    uint16_t usPropSel;
    uint16_t usPropKind;
    uint8_t ucGetSet;
    uint8_t reserved0[3];
    int32_t lValue;
    int32_t lDefault;
    int32_t lMinimum;
    int32_t lMaximum;
    uint8_t usNumOfValues;
    uint8_t reserved1[3];
    int32_t alEnumValue[kDcEnumCapacity];
    uint8_t ucTextLength;
    char achText[kDcTextCapacity];
    uint32_t ulArrayCount;
    uint32_t aulArray[kDcArrayCapacity];
    // The default array has its own count because its length may differ from that of the current
    // one; each holds at most kDcArrayCapacity entries.
    uint32_t ulDefaultArrayCount;
    uint32_t aulDefaultArray[kDcArrayCapacity];
    int64_t llValue;
};

struct DcPropParam {
    uint32_t ulDeviceNo;
    uint32_t ulSet;
    // Held by value, which makes the record more than a kilobyte long; pass it by pointer.
    DcPropData stProp;
};

using DcPropFilterProc = bool (*)(uint32_t propSel, void* userData);

// Command 5.
struct DcDeviceEvent {
    uint32_t ulSession;
    uint32_t ulWantedEvent;
    uint32_t ulEvent;
    uint32_t ulQueueLength;
    uint32_t ulParam1;
    uint32_t ulParam2;
    DcPropData stProp;
    // Takes a selector and an untyped pointer; pUserData is the matching field, so set the two
    // together and keep what it points to alive while the filter can run.
    DcPropFilterProc pfnFilter;
    void* pUserData;
};

// Command 2.
struct DcDevInfo {
    uint32_t ulDcDevID;
    uint32_t ulCount;
    uint32_t aulDevID[kDcMaxCameras];
    char achName[64];
    uint8_t bAvailability;
    uint8_t reserved[3];
    uint32_t ulProcessID;
    char achVersion[64];
};

// Command 3.
struct DcOpenSession {
    uint32_t ulDcDevID;
    uint32_t ulSession;
    uint32_t ulModelBit;
    // The close record has the same flag, and the device interface takes it on both
    // DeviceSourceOpen and DeviceSourceClose.
    uint8_t bPreOpen;
};

// Command 4.
struct DcCloseSession {
    uint32_t ulSession;
    uint8_t bPreOpen;
};

// Command 6.
struct DcExecute {
    uint32_t ulSession;
    uint32_t ulAction;
    // Signed here but unsigned in DeviceActionRecord: -1 arrives there as 0xFFFFFFFF, with the
    // bits unchanged.
    int32_t lParam1;
    uint32_t ulParam2;
    uint32_t ulParam3;
};

// Command 7.
struct DcFileInfo {
    uint32_t ulSession;
    uint32_t ulObjectHandle;
    uint32_t ulFileKind;
    int32_t lImageSize;
    uint32_t ulObjectSize;
    uint32_t ulThumbSize;
    uint8_t bFlag;
    uint8_t reserved;
    uint16_t usYear, usMonth, usDay, usHour, usMinute, usSecond;
    char achFileName[64];
};

// Command 8.
struct DcGetPicture {
    uint32_t ulSession;
    uint32_t ulObjectHandle;
    uint32_t ulKind;
    uint32_t ulParam;
    uint32_t ulOffset;
    uint32_t ulSecondSize;
    uint32_t ulSize;
    uint8_t* pBuffer;
};

// Command 9.
struct DcDateTime {
    uint32_t ulSession;
    // One command serves both directions, while the device interface has separate
    // DeviceGetDateTime and DeviceSetDateTime operations.
    uint32_t ulSet;
    uint16_t usYear, usMonth, usDay, usHour, usMinute, usSecond;
};

// Command 11.
struct DcGetLock {
    uint32_t ulSession;
    uint32_t ulLock;
};

// Command 12.
struct DcPresetWB {
    uint32_t ulSession;
    uint32_t ulPresetNo;
    uint32_t ulValue;
    uint32_t ulDataSize;
    uint8_t* pData;
    uint32_t ulFlag;
};

// Command 13.
struct DcLookPrfData {
    uint32_t ulSession;
    uint32_t ulSet;
    uint32_t ulProfileNo;
    uint32_t ulParam1;
    uint32_t ulDataSize;
    uint32_t ulParam2;
    uint8_t* pData;
};

// Commands 14 and 20.
struct DcLookPrfInfo {
    uint32_t ulSession;
    uint32_t ulProfileNo;
    uint32_t ulParam;
    uint32_t ulDataSize;
    uint8_t* pData;
};

// Command 15.
struct DcXFHandles {
    uint32_t ulSession;
    uint32_t ulParam;
    uint32_t ulSize;
    uint8_t* pData;
};

// Commands 16 and 18.
struct DcXFAttrDesc {
    uint32_t ulSession;
    uint32_t ulParam1;
    uint32_t ulParam2;
    uint32_t ulSize;
    uint8_t* pData;
};

// Commands 17 and 19.
struct DcXFAttrValue {
    uint32_t ulSession;
    uint32_t ulSet;
    uint32_t ulParam1;
    uint32_t ulAttribute;
    uint32_t ulSize;
    uint8_t* pData;
};

// Command 21.
struct DcRecInfo {
    uint32_t ulSession;
    uint32_t ulObjectHandle;
    int32_t lIndex;
    int32_t lCount;
    // 64 bits wide, so a total of 4 GiB or more fits, which the 32-bit ulObjectSize of DcFileInfo
    // could not hold.
    uint64_t ullTotalSize;
};

// Command 22.
struct DcLiveViewSize {
    uint32_t ulSession;
    uint32_t ulSize;
};

// Command 23.
struct DcLensData {
    uint32_t ulSession;
    uint32_t ulZero;
    uint32_t ulParam;
    uint32_t ulSize;
    uint8_t* pData;
};

using DcNotifyProc = void (*)(uint32_t code, void* record);
using DcLogProc = void (*)(const char* format, ...);

// Command 25.
struct DcCallbacks {
    // Neither callback takes a context pointer, so a receiver has to reach its own state through
    // something static or global.
    DcNotifyProc pfnNotify;
    // Variadic, so the compiler converts no arguments to a declared type: each must already match
    // its format specifier.
    DcLogProc pfnLog;
};

// Command 26.
struct DcDriverReset {
    uint32_t ulDeviceID;
};

// Command 27.
struct DcSkinToneBalance {
    uint32_t ulSession;
    uint32_t ulSet;
    uint32_t ulParam1;
    uint32_t ulParam2;
    uint32_t ulParam3;
    uint32_t ulSize;
    uint8_t* pData;
};

// Command 28.
struct DcSpecialShootingInfo {
    uint32_t ulSession;
    uint32_t ulZero;
    uint16_t usParam;
    uint32_t ulSize;
    uint8_t* pData;
};

// Command 29.
struct DcStorageInfo {
    uint32_t ulSession;
    uint32_t ulZero;
    uint32_t ulSize;
    uint32_t ulStorageID;
    uint8_t* pData;
};

// Command 30.
struct DcStorageIDList {
    uint32_t ulSession;
    uint32_t ulZero;
    uint32_t ulSize;
    uint8_t* pData;
};
