#pragma once

#include "HvTROVSdk.h"
#include "platform/bundle/DynamicLibrary.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The application's binding to the camera module: loads the module bundle by
// its absolute path, binds the SDK entry points by name and hands the module
// its allocator and client procedures. Every wrapper fails cleanly, without
// calling through, when its entry point was not bound.
namespace solvane::bridge {

// An enumeration as read: the module's record (its element pointer no longer
// valid) and the display text of each element.
struct CapInfoType {
    tagHvTROVEnum record{};
    std::vector<std::string> texts;
    bool ok = false;
};

struct RangeCapInfo {
    tagHvTROVRange record{};
    bool ok = false;
};

struct StringStepCapInfo {
    tagHvTROVStringSteps record{};
    bool ok = false;
};

struct ArrayCapInfoType {
    tagHvTROVArray record{};
    std::vector<std::string> texts;
    bool ok = false;
};

// Records of data type 19 the application fills in itself.
struct SkinToneEntry {
    std::uint32_t ulMode;
    std::int32_t lBrightness;
    std::int32_t lHue;
};
struct SkinToneDataSetRecord {
    std::uint32_t ulLiveViewMode;
    std::uint32_t ulMode;
    std::int32_t lBrightness;
    std::int32_t lHue;
    std::uint32_t ulDefaultFlag;
    std::uint32_t ulCount;
    SkinToneEntry entries[64];
};
static_assert(sizeof(SkinToneDataSetRecord) == 792);
struct SpecialShootingRecord {
    std::uint16_t usVersion;
    std::uint16_t usShootingType;
    std::uint32_t ulNumShorts;
    std::uint32_t ulShootingTime;
};
static_assert(sizeof(SpecialShootingRecord) == 12);
// The request of a custom look profile's data: the module fills the buffer,
// byte 0 the profile it is based on, bytes 2 to 21 its name.
struct LookProfileDataRecord {
    std::uint32_t ulItem;
    std::uint32_t ulSize;
    std::uint8_t bReserved;
    std::uint8_t* pBuffer;
};
static_assert(sizeof(LookProfileDataRecord) == 24 && offsetof(LookProfileDataRecord, pBuffer) == 16);
inline constexpr std::uint32_t kLookProfileDataBytes = 614;
struct PowerZoomRecord {
    std::uint32_t ulDriveCommand;
    std::uint32_t ulDirection;
    std::uint32_t ulSpeed;
};
static_assert(sizeof(PowerZoomRecord) == 12);

// The display text of an enumerated value of a capability with a value table;
// nothing when the capability has no table.
std::optional<std::string> enumValueText(std::uint32_t capability, std::uint32_t value);
bool isPackedStringCapability(std::uint32_t capability);

class HvManager {
public:
    HvManager();
    ~HvManager();
    HvManager(const HvManager&) = delete;
    HvManager& operator=(const HvManager&) = delete;

    // The module bundle's path from the installed tree; false when it is not there.
    bool SearchModule(std::string& path) const;
    bool LoadModule(const std::string& path);
    void InitializeRefs();
    HvManager& SetCallbacks();

    bool InitializeSDK(tagHvTROVEnumDevices** devices);
    bool FreeSDK();
    bool EnumDevices(tagHvTROVEnumDevices*& devices);
    bool ConnectDevice(std::int32_t deviceId, tagHvTROVEnumCapInfo** capabilities, std::int32_t& result);
    bool DisConnectDevice();
    bool EnumCapabilities(tagHvTROVEnumCapInfo*& capabilities, bool asynchronous);
    bool GetDeviceFullSupport();
    bool SetLogLevel(std::int32_t level);

    // Capability, shooting, live-view, movie and save-path calls: the module's
    // result code, or kHvTROVResult_NotSupported... when the entry is missing.
    std::int32_t GetCapability(std::uint32_t id, std::uint32_t request, void** value, std::uint32_t* dataType);
    std::int32_t SetCapability(std::uint32_t id, void* value, std::uint32_t dataType);
    std::int32_t StartShooting(tagHvTROVShootingParam* param, bool asynchronous);
    // The asynchronous form waits as CancelShootingAndWait does, at most kCancelWait.
    std::int32_t CancelShooting(bool asynchronous);
    // The asynchronous cancel: the module's completion stores its result in a
    // slot of this call's own, which starts at 1 (pending) and is looked at
    // every 200 µs, at most `limit`; kEntryMissing when the result did not come.
    std::int32_t CancelShootingAndWait(std::chrono::milliseconds limit);
    std::int32_t StartOperation(std::uint32_t id, bool asynchronous);
    std::int32_t GetShootingStatus(eHvTROVShootingStatus* status);
    std::int32_t GetRemainingShootCount(std::int32_t* count);
    std::int32_t StartLiveView();
    std::int32_t StopLiveView();
    std::int32_t GetLiveViewStatus(std::int32_t* status);
    std::int32_t StartMovieRecording(const char* folder);
    std::int32_t StopMovieRecording();
    std::int32_t SetImageVideoPath(const char* imageFolder, const char* movieFolder);

    // Readers and writers by value kind; scalar readers answer -127 for a
    // failed read and -128 for another data type.
    std::int32_t GetIntegerCapability(std::uint32_t id, std::uint32_t request);
    std::int32_t GetUnsignedIntCapability(std::uint32_t id, std::uint32_t request);
    std::int32_t GetBoolCapability(std::uint32_t id, std::uint32_t request);
    RangeCapInfo GetRangeCapability(std::uint32_t id, std::uint32_t request);
    StringStepCapInfo GetStringStepCapability(std::uint32_t id, std::uint32_t request);
    CapInfoType GetEnumCapability(std::uint32_t id, std::uint32_t request);
    ArrayCapInfoType GetArrayCapability(std::uint32_t id, std::uint32_t request);
    // A custom look profile's name (empty when it cannot be read) and the
    // number of the profile it is based on.
    std::string GetLookProfileData(std::uint32_t item, std::uint32_t capability, std::int32_t& baseProfile);
    SkinToneDataSetRecord GetSkinToneBalanceDataSet(std::uint32_t mode, std::uint32_t liveViewMode, bool* ok = nullptr);
    bool SetSkinToneBalanceDataSet(std::uint32_t mode, std::int32_t brightness, std::int32_t hue, std::uint32_t liveViewMode);
    SpecialShootingRecord GetSpecialShootingSettingInfo(std::uint32_t shootingType);
    bool SetPowerZoomDrive(std::uint32_t command, std::uint32_t direction, std::uint32_t speed);
    bool SetCapabilityValue(std::uint32_t id, void* value, std::uint32_t dataType);
    bool SetOperation(std::uint32_t id);

    static void freeByDataType(void* value, std::uint32_t dataType);

    // The procedures handed to the module.
    static void* AllocateMemory(std::size_t bytes);
    static void FreeMemory(void* block, std::uint32_t dataType);
    static std::uint32_t UIRequestProc(void* reference, tagHvTROVUIRequestInfo* info);
    static void SrcEventProc(void* reference, std::uint32_t event, std::uint64_t datum);
    static std::int32_t ProgressProc(std::uint32_t command, std::uint32_t param, void* reference, std::uint32_t done,
        std::uint32_t total);
    static std::int32_t DataProc(void* reference, void* dataInfo, void* data);
    static std::int32_t LVDataProc(void* reference, tagHvTROVLiveViewData* data);
    static void CompProc(void* reference, std::int32_t result);

    // The slot the asynchronous calls complete into: the module's response
    // thread stores it while the caller's thread reads it.
    static std::atomic<std::int32_t> ulErr;
    // Where the diagnostic lines go (standard output unless a test redirects it).
    static std::ostream* console;

    // The result wrappers give for an entry point the module lacks.
    static constexpr std::int32_t kEntryMissing = -1;
    // How long an asynchronous cancel waits for its completion unless told otherwise.
    static constexpr std::chrono::milliseconds kCancelWait {30000};

private:
    // The text of a custom look profile: family digit, slot and name.
    std::string customLookProfileText(std::uint32_t id, std::uint32_t value);

    platform::DynamicLibrary bundle_;
    tagHvTROVCSCallback callbacks_{};
#define HV_SDK_ENTRY(name, reported) name##Fn g_pTROV##name = nullptr;
#include "app/bridge/HvSdkEntries.def"
};

} // namespace solvane::bridge
