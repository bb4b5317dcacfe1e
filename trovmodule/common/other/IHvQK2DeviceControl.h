#pragma once
// The device-control facade (class 0x8302, interface 0x1700): the one road
// from the module's objects and capabilities to the camera. A failing
// operation leaves kind, code and sub-code in the facade's own error record
// (interface 1), from which the caller copies them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "HvInterfaces.h"

// The record a capability fills (zeroed first) and passes through one facade
// operation to the device. Which tail the device reads follows from the
// operation's form (HvFacadeOperations.def): range, enumeration, data (a
// caller buffer the facade never owns) or text.
struct DevCommand {
    int32_t lSourceID;
    uint32_t ulItemID;
    uint32_t ulDataID;
    uint32_t dwParam1;
    uint32_t dwParam2;
    uint32_t dwParam3;
    int32_t lValue;
    int32_t lDefault;
    // range tail
    int32_t lMinimum;
    int32_t lMaximum;
    int64_t llValue;
    // the property's get/set flag as the camera reports it (both forms)
    uint8_t ucGetSet;
    // enumeration tail; the device never delivers more than kMaxEnumValues
    int32_t lEnumCount;
    int32_t alEnumValue[128];
    // data tail: capacity in, bytes returned out where the operation says so
    uint32_t ulDataSize;
    void* pData;
    // text tail (user comment, artist, copyright, preset names): room for
    // the longest text a read reports, and its terminator
    int32_t lTextLength;
    char achText[256];
};
inline constexpr int32_t kDevCommandMaxEnumValues = 128;
inline constexpr int32_t kDevCommandMaxText = 255;

// Camera clock, as GetDateTime and SetDateTime carry it.
struct HvDeviceDateTime {
    uint16_t year;
    uint16_t month;
    uint16_t day;
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
};

// A white-balance preset's measured data; the block stays the caller's.
// Still presets (SetPresetWBData) and movie presets (SetMovieWBPresetData)
// share the shape.
struct HvPresetWBData {
    uint32_t ulPresetNumber;
    uint32_t ulPackedParam; // two 16-bit halves
    uint32_t ulDataSize;
    void* pData;
};

// The time-code origin, an array property: values in for a set, values and
// defaults out for a get.
struct HvTimeCodeOrigin {
    int32_t lCount;
    int32_t alValue[64];
    int32_t lDefaultCount;
    int32_t alDefaultValue[64];
    uint8_t ucGetSet;
};

// Cached file information of one camera item, asked for by identifiers.
struct ItemInfoRequest {
    uint32_t sourceId;
    uint32_t spareId;
    uint32_t itemId;
    uint32_t dataId;
    uint32_t objectType;
    uint32_t reserved0;
    uint8_t zero[16];
    uint8_t reserved1[16];
    uint32_t formatCode; // 1, 2, 4, 257, 259, 260, 6, 261 or 0
    uint32_t movieSizeCode;
    uint32_t dataSize;
    uint32_t reserved2[2];
    uint32_t thumbnailSize;
    uint8_t reserved3[40];
};
static_assert(sizeof(ItemInfoRequest) == 120);
static_assert(offsetof(ItemInfoRequest, formatCode) == 56);
static_assert(offsetof(ItemInfoRequest, dataSize) == 64);
static_assert(offsetof(ItemInfoRequest, thumbnailSize) == 76);

// A block read of item data, a thumbnail, a live-view or video frame.
struct HvReadRequest {
    int32_t lSourceID;
    int32_t lItemID;
    int32_t lRequestKind; // 3 image data block, 4 thumbnail
    int32_t lLastBlock;   // last-block flag (image data) or parameter (data type 7)
    int32_t lOffset;
    int32_t lSecond;      // returned with the offset for data type 7
    int32_t lDataType;    // 0 thumbnail, 1 image data, 5, 6, 7
    int32_t lByteCount;
    void* pBuffer;
};

// Known camera, as the facade answers it for the children list.
struct TrovSourceInfo {
    uint32_t sourceId;
    char name[256];
    char version[256];
    uint32_t availability;
    uint32_t processId;
};

// The device controller names each camera by its two-digit slot number
// followed by the model text; the model is what follows those two characters.
inline std::string_view cameraModelOf(std::string_view slotName)
{
    return slotName.size() > 2 ? slotName.substr(2) : slotName;
}

// Twelve bytes: year, month (1..12 from the camera), day, hour, minute, second.
struct TrovItemDateTime {
    uint16_t fields[6];
};


class IHvQK2DeviceControl : public IHvUnknown {
public:
    virtual bool Initialize() = 0;
    virtual bool OpenController() = 0;
    virtual void CloseController() = 0;
    virtual void SetOpenParam(uint16_t value) = 0;
    virtual bool EnumSources() = 0;
    virtual IHvIDIterator* GetSourceIterator() = 0;
    virtual bool GetSourceInfo(TrovSourceInfo* info) = 0;
    virtual bool OpenData(uint32_t sourceId, uint32_t itemId, uint32_t dataId, uint32_t objectType) = 0;
    virtual void CloseData(uint32_t sourceId, uint32_t itemId, uint32_t dataId, uint32_t objectType) = 0;
    virtual bool IsSourceKnown(uint32_t sourceId, bool* gone) = 0;
    virtual bool CheckEvent(uint32_t sourceId) = 0;
    virtual bool OnSourceRemoved(uint32_t sourceId) = 0;
    virtual bool GetItemFileName(ItemInfoRequest* request, char* name264) = 0;
    virtual bool GetItemFileInfo(ItemInfoRequest* request) = 0;
    virtual bool GetItemDateTime(ItemInfoRequest* request, TrovItemDateTime* dateTime) = 0;
    virtual void ReleaseItem(uint32_t sourceId, uint32_t itemId) = 0;
    virtual bool MarkItemObjectRemoved(ItemInfoRequest* request) = 0;
    virtual bool SetInstance(uint32_t value) = 0;
    virtual bool SetCallbacks(HvTROVLogProc flush, HvTROVLogProc writer) = 0;

    // Sources, items, thumbnails and data reads.
    virtual IHvIDIterator* GetItemIterator(int32_t sourceId) = 0;
    virtual bool OpenSource(int32_t sourceId, uint32_t* openRecord) = 0; // first word: the model type
    virtual bool CloseSource(int32_t sourceId) = 0;
    virtual bool IsSourceOpen(int32_t sourceId) = 0;
    virtual bool IsSourceUnknown(int32_t sourceId) = 0;
    virtual bool GetEvent(int32_t sourceId) = 0;
    virtual bool RemoveDRAMObject(ItemInfoRequest* request) = 0;
    virtual bool ReadThumbnail(HvReadRequest* request) = 0;
    virtual bool StoreThumbnail(int32_t sourceId, int32_t itemId, const uint8_t* thumbnail) = 0;
    virtual bool HasThumbnail(int32_t sourceId, int32_t itemId) = 0;
    virtual bool ReadDeviceData(HvReadRequest* request) = 0;
    virtual bool CheckItemID(ItemInfoRequest* request) = 0;
    virtual bool ReadLiveViewImage(HvReadRequest* request) = 0;
    virtual bool GetVideoImage(HvReadRequest* request) = 0;
    virtual bool ReadDataType5(HvReadRequest* request) = 0;
    virtual bool ReadDataType6(HvReadRequest* request) = 0;
    virtual bool GetItemRecordingInfo(ItemInfoRequest* request) = 0;
    virtual bool HasItemChildren(ItemInfoRequest* request) = 0;
    virtual bool MarkItemTransferred(int32_t sourceId, int32_t itemId) = 0;

    // Composite reads and preset-indexed settings (preset numbers 1 to 6;
    // another number answers true and does nothing).
    virtual bool GetExternalFlashStatus(DevCommand* command) = 0;
    virtual bool GetLensAttributes(DevCommand* command) = 0;
    virtual bool GetLensFocalRange(DevCommand* command) = 0;
    virtual bool GetLensApertureRange(DevCommand* command) = 0;
    virtual bool GetWarningStatus(DevCommand* command) = 0;
    virtual bool GetUserComment(DevCommand* command) = 0;
    virtual bool SetUserComment(DevCommand* command) = 0;
    virtual bool SetWBPresetName(DevCommand* command, uint32_t presetNumber) = 0;
    virtual bool GetWBPresetName(DevCommand* command, uint32_t presetNumber) = 0;
    virtual bool GetWBGains(DevCommand* command, uint32_t presetNumber) = 0;
    virtual bool GetExternalFlashSort(DevCommand* command) = 0;
    virtual bool GetExternalFlashMode(DevCommand* command) = 0;
    virtual bool SetArtistName(DevCommand* command) = 0;
    virtual bool GetArtistName(DevCommand* command) = 0;
    virtual bool SetCopyrightInfo(DevCommand* command) = 0;
    virtual bool GetCopyrightInfo(DevCommand* command) = 0;
    virtual bool SetMovieWBPresetData(int32_t sourceId, const HvPresetWBData* data) = 0;
    virtual bool GetMovieWBGains(DevCommand* command, uint32_t presetNumber) = 0;
    virtual bool SetMovieWBPresetName(DevCommand* command, uint32_t presetNumber) = 0;
    virtual bool GetMovieWBPresetName(DevCommand* command, uint32_t presetNumber) = 0;
    virtual bool GetTimeCodeOrigin(int32_t sourceId, HvTimeCodeOrigin* record) = 0;
    virtual bool SetTimeCodeOrigin(int32_t sourceId, HvTimeCodeOrigin* record) = 0;
    virtual bool SetSkinToneBalanceDataSet(DevCommand* command) = 0;

    // Camera operations with a signature of their own.
    virtual bool GetDateTime(int32_t sourceId, HvDeviceDateTime* dateTime) = 0;
    virtual bool SetDateTime(int32_t sourceId, const HvDeviceDateTime* dateTime) = 0;
    virtual bool SetPresetWBData(int32_t sourceId, const HvPresetWBData* data) = 0;

    // One operation per camera action or property, from one table.
#define HV_FACADE_OP(operation, device, mode, form, conversion) virtual bool operation(DevCommand* command) = 0;
#include "HvFacadeOperations.def"
#undef HV_FACADE_OP
};
