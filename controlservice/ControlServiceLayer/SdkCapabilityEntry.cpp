// The SDK's capability, operation, shooting, live-view and movie functions.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "CHVCommandExecutionThread.h"
#include "CHVControlService.h"
#include "CHVControlServiceUtility.h"
#include "CHVInputQueue.h"
#include "CHVPrefetchLiveviewThread.h"
#include "CHVStateMachine.h"
#include "CSLConstants.h"
#include "CSLog.h"
#include "ComponentRegistry.h"
#include "HvTROVSdk.h"
#include "SdkCall.h"
#include "SdkInternal.h"
#include "SdkLock.h"
#include "ShootingRules.h"

using namespace csl;

namespace {

constexpr const char* kFile = cslog::kFileEntry;

void fail(const char* function, int line, const char* message)
{
    cslog::failure(kFile, function, line, message);
}
#define SDK_FAIL(message) fail(__func__, __LINE__, message)

struct GenericRow {
    uint32_t capability;
    uint32_t kind;
    uint32_t bytes;
};
constexpr GenericRow kGenericData[] = {
    {kHvTROVCapability_AcceptDiskAcquisition, 22, 256},
    {kHvTROVCapability_LookProfileDataEx2, 2, 24},
    {kHvTROVCapability_MovieLookProfileDataEx2, 2, 24},
    {kHvTROVCapability_GetXFAttrDesc, 10, 24},
    {kHvTROVCapability_XFAttrValue, 11, 24},
    {kHvTROVCapability_GetXFGroupAttrDesc, 12, 24},
    {kHvTROVCapability_XFGroupAttrValue, 13, 24},
    {kHvTROVCapability_TrackingAFArea, 19, 12},
    {kHvTROVCapability_SkinToneBalanceDataSet, 23, 792},
    {kHvTROVCapability_SpecialShootingSettingInfo, 24, 12},
    {kHvTROVCapability_GetStorageInfoDataSet, 26, 296},
    {kHvTROVCapability_GetStorageIDS, 25, 260},
};

// The generic records of kinds 10 to 13 start with a length and carry a
// pointer to a buffer of that length.
struct GenericBufferRecord {
    uint32_t ulLength;
    uint32_t ulReserved;
    void* pBuffer;
    uint64_t ullReserved;
};
static_assert(sizeof(GenericBufferRecord) == 24);

// An element buffer bigger than this is refused rather than allocated.
constexpr uint64_t kMaxListBytes = 64ull * 1024 * 1024;

constexpr uint32_t kOperations[] = {kHvTROVCapability_AutoFocus, kHvTROVCapability_PreCapture,
    kHvTROVCapability_CaptureDustImage, kHvTROVCapability_DeleteDramImage, kHvTROVCapability_WBTuneColorTempEx,
    kHvTROVCapability_ResetWBMode, kHvTROVCapability_SpotWBMeasure, kHvTROVCapability_SpotWBResultDispEnd,
    kHvTROVCapability_MovieResetWBMode, kHvTROVCapability_TestFlash, kHvTROVCapability_DeviceReady,
    kHvTROVCapability_MirrorUpCancel, kHvTROVCapability_SaveCameraSetting, 0x8535};

int32_t runSync(CHVControlService* service, int32_t callId, uint32_t kind, uint32_t command, uint32_t capability,
                uint32_t dataType, void* data)
{
    CSCommandRecord record;
    if (!sdk::fetchObject(service, kind, record)) {
        if (callId == kCallGetCapability) {
            cslog::failure(kFile, "GetCapability", __LINE__, "GetCapability fail InvalidState");
        }
        return kHvTROVResult_InvalidState;
    }
    record.ulCommand = command;
    record.ulCapability = capability;
    record.ullDataType = dataType;
    record.pData = data;
    int32_t result = service->executeSyncCommand(callId, &record);
    sdk::giveBack(service, record);
    return result;
}

int32_t getGeneric(CHVControlService* service, const CapabilityListEntry& entry, uint32_t capability,
                   uint32_t request, void** ppValue, uint32_t* pulDataType)
{
    if (*pulDataType != kHvTROVDataType_Generic) {
        SDK_FAIL("Unexpected data type");
        return kHvTROVResult_DataTypeMismatch;
    }
    if (*ppValue == nullptr) {
        SDK_FAIL("Invalid arguments");
        return kHvTROVResult_InvalidArgument;
    }
    const GenericRow* row = std::find_if(std::begin(kGenericData), std::end(kGenericData),
                                         [capability](const GenericRow& r) { return r.capability == capability; });
    if (row == std::end(kGenericData)) {
        SDK_FAIL("GetCapGenericDataInfo fail");
        return kHvTROVResult_NotSupported;
    }
    if (request != kHvSDKGetSetting_Current) {
        SDK_FAIL("GetCapability fail Operation not supported");
        return kHvTROVResult_OperationNotAllowed;
    }
    uint32_t kind = row->kind;
    if (kind == 2 || (kind >= 22 && kind <= 26)) {
        return runSync(service, kCallGetCapability, entry.ownerKind, kTrovCommand_Get, capability,
                       kHvTROVDataType_Generic, *ppValue);
    }
    if (kind >= 10 && kind <= 13) {
        auto* record = static_cast<GenericBufferRecord*>(*ppValue);
        // The first read asks for the length only: a buffer left in a
        // reused record may already be freed.
        record->pBuffer = nullptr;
        int32_t result = runSync(service, kCallGetCapability, entry.ownerKind, kTrovCommand_Get, capability,
                                 kHvTROVDataType_Generic, record);
        if (result != 0) {
            return result;
        }
        if (record->ulLength > kMaxListBytes) {
            return kHvTROVResult_OutOfRange;
        }
        record->pBuffer = mem_calloc(record->ulLength);
        if (record->pBuffer == nullptr && record->ulLength != 0) {
            return kHvTROVResult_OutOfMemory;
        }
        result = runSync(service, kCallGetCapability, entry.ownerKind, kTrovCommand_Get, capability,
                         kHvTROVDataType_Generic, record);
        if (result != 0) {
            mem_free(record->pBuffer);
            record->pBuffer = nullptr;
        }
        return result;
    }
    SDK_FAIL("GetCapability fail UnexpectedDataType");
    return kHvTROVResult_DataTypeMismatch;
}

// Fills the element buffer of an array or enumeration record, again while
// the list keeps growing between the two reads.
int32_t getList(CHVControlService* service, const CapabilityListEntry& entry, uint32_t capability, void* record)
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        int32_t result = runSync(service, kCallGetCapability, entry.ownerKind, kTrovCommand_Get, capability,
                                 entry.sdkDataType, record);
        if (result != 0) {
            return result;
        }
        uint64_t bytes = 0;
        void** buffer = nullptr;
        if (entry.sdkDataType == kHvTROVDataType_Array) {
            auto* array = static_cast<tagHvTROVArray*>(record);
            bytes = static_cast<uint64_t>(array->ulCount) * array->wPhysicalBytes;
            buffer = &array->pData;
        } else {
            auto* list = static_cast<tagHvTROVEnum*>(record);
            bytes = static_cast<uint64_t>(list->ulCount) * list->wElementBytes;
            buffer = &list->pData;
        }
        if (bytes == 0) {
            *buffer = nullptr;
            return 0;
        }
        // The count is the camera's: refuse what no frame or list can need.
        if (bytes > kMaxListBytes) {
            *buffer = nullptr;
            return kHvTROVResult_OutOfRange;
        }
        *buffer = mem_calloc(static_cast<size_t>(bytes));
        if (*buffer == nullptr) {
            return kHvTROVResult_OutOfMemory;
        }
        result = runSync(service, kCallGetCapability, entry.ownerKind, kTrovCommand_GetArray, capability,
                         entry.sdkDataType, record);
        if (result == 0) {
            return 0;
        }
        mem_free(*buffer);
        *buffer = nullptr;
        if (result != kHvTROVResult_CountMismatch) {
            return result;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(10));
        std::memset(record, 0, entry.valueBytes);
    }
    return kHvTROVResult_CountMismatch;
}

// A set of a capability to a value passed by value (data type 3).
CSCommandRecord setValueRecord(uint32_t capability, uint32_t value)
{
    CSCommandRecord record;
    record.ulCommand = kTrovCommand_Set;
    record.ulCapability = capability;
    record.ullDataType = kHvTROVDataType_UnsignedInteger;
    record.pData = reinterpret_cast<void*>(static_cast<uintptr_t>(value));
    return record;
}

bool isQueuedStartType(int32_t type)
{
    return type == kHvTROVShootingType_Single || type == kHvTROVShootingType_Continuous ||
           type == kHvTROVShootingType_FocusShift || type == kHvTROVShootingType_PixelShift;
}

// Camera preparation for the types that need a locked camera in single release.
int32_t prepareCamera(CHVControlService* service, const EnumValue& mode)
{
    service->restoreCameraPreparation();
    bool locked = false;
    if (int32_t read = readBooleanCapability(kHvTROVCapability_LockCamera, &locked); read != 0) {
        SDK_FAIL("Unable to get LockCamera value");
        return read;
    }
    if (!locked) {
        service->session().setCameraLocked(true);
        if (int32_t set = sdk::setCapability(*service, kHvTROVCapability_LockCamera, reinterpret_cast<void*>(1), kHvTROVDataType_Boolean);
            set != 0) {
            service->session().setCameraLocked(false);
            SDK_FAIL("Unable to set Lock camera true");
            return set;
        }
    }
    if (mode.current() != 0) {
        uint32_t single = 0;
        for (uint32_t i = 0; i < mode.values.size(); ++i) {
            if (mode.values[i] == 0) {
                single = i;
                break;
            }
        }
        service->setSavedShootingMode(mode);
        std::vector<uint32_t> values = mode.values;
        tagHvTROVEnum record{};
        record.ulType = mode.elementType;
        record.ulCount = static_cast<uint32_t>(values.size());
        record.ulIndex = single;
        record.wElementBytes = sizeof(uint32_t);
        record.pData = values.empty() ? nullptr : values.data();
        if (int32_t set = sdk::setCapability(*service, kHvTROVCapability_ShootingMode, &record, kHvTROVDataType_Enum); set != 0) {
            service->restoreCameraPreparation();
            SDK_FAIL("Unable to change shooting mode to single.");
            return set;
        }
        service->session().setShootingModeChanged(true);
    }
    return 0;
}

} // namespace

namespace sdk {

int32_t getCapability(CHVControlService& service, uint32_t ulCapabilityID, uint32_t ulRequest, void** ppValue,
                      uint32_t* pulDataType)
{
    if (ulRequest > kHvSDKGetSetting_Default) {
        return kHvTROVResult_InvalidArgument;
    }
    CapabilityListEntry entry;
    if (!service.findCapability(ulCapabilityID, &entry)) {
        SDK_FAIL("GetCapabilityInfo fail");
        return kHvTROVResult_CapabilityNotListed;
    }
    static constexpr uint32_t kNeeded[] = {kHvTROVOperation_Get, kHvTROVOperation_GetArray,
                                           kHvTROVOperation_GetDefault};
    if ((entry.info.ulOperations & kNeeded[ulRequest]) == 0) {
        SDK_FAIL("GetCapabilityInfo fail");
        return kHvTROVResult_OperationNotAllowed;
    }
    if (entry.sdkDataType == 0) {
        return kHvTROVResult_Unexpected;
    }
    if (entry.sdkDataType == kHvTROVDataType_Generic) {
        return getGeneric(&service, entry, ulCapabilityID, ulRequest, ppValue, pulDataType);
    }
    if (ulRequest == kHvSDKGetSetting_List && entry.sdkDataType != kHvTROVDataType_Array &&
        entry.sdkDataType != kHvTROVDataType_Enum) {
        return kHvTROVResult_DataTypeMismatch;
    }
    *ppValue = nullptr;
    void* record = mem_calloc(entry.valueBytes);
    if (record == nullptr) {
        return kHvTROVResult_OutOfMemory;
    }
    int32_t result = 0;
    if (ulRequest == kHvSDKGetSetting_Default) {
        result = runSync(&service, kCallGetCapability, entry.ownerKind, kTrovCommand_GetDefault, ulCapabilityID,
                         entry.sdkDataType, record);
    } else if (ulRequest == kHvSDKGetSetting_Current) {
        result = runSync(&service, kCallGetCapability, entry.ownerKind, kTrovCommand_Get, ulCapabilityID,
                         entry.sdkDataType, record);
    } else {
        result = getList(&service, entry, ulCapabilityID, record);
    }
    if (result != 0) {
        mem_free(record, entry.sdkDataType);
        CSL_FAIL_V(kFile, "GetCapability fail result %d", result);
        return result;
    }
    *ppValue = record;
    *pulDataType = entry.sdkDataType;
    return 0;
}

int32_t setCapability(CHVControlService& service, uint32_t ulCapabilityID, void* pValue, uint32_t ulDataType)
{
    if (ulCapabilityID == kHvTROVCapability_RawJpegTransferStatus && !service.IsDeviceFullySupported()) {
        return kHvTROVResult_OperationNotAllowed;
    }
    CapabilityListEntry entry;
    if (!service.findCapability(ulCapabilityID, &entry)) {
        return kHvTROVResult_CapabilityNotListed;
    }
    if ((entry.info.ulOperations & kHvTROVOperation_Set) == 0) {
        return kHvTROVResult_OperationNotAllowed;
    }
    uint32_t dataType = entry.sdkDataType;
    if (ulDataType != dataType) {
        bool byValue = (dataType == kHvTROVDataType_BooleanPtr && ulDataType == kHvTROVDataType_Boolean) ||
            (dataType == kHvTROVDataType_IntegerPtr && ulDataType == kHvTROVDataType_Integer) ||
            (dataType == kHvTROVDataType_UnsignedIntegerPtr && ulDataType == kHvTROVDataType_UnsignedInteger);
        if (!byValue) {
            return kHvTROVResult_DataTypeMismatch;
        }
        dataType = ulDataType;
    } else if (pValue == nullptr && dataType > kHvTROVDataType_UnsignedInteger) {
        return kHvTROVResult_InvalidArgument;
    }
    int32_t result = runSync(&service, kCallSetCapability, entry.ownerKind, kTrovCommand_Set, ulCapabilityID,
                             dataType, pValue);
    if (result != 0) {
        CSL_FAIL_V(kFile, "Error = %d ulCapabilityId = %d", result, ulCapabilityID);
    }
    return result;
}

} // namespace sdk

extern "C" HVTROV_API int32_t GetCapability(uint32_t ulCapabilityID, uint32_t ulRequest, void** ppValue,
                                            uint32_t* pulDataType)
{
    sdk::Call call(__func__,
        ulCapabilityID != 0 && ulRequest <= kHvSDKGetSetting_Default && ppValue != nullptr && pulDataType != nullptr,
        sdk::Locking::Unlocked, {kHvTROVResult_Unexpected, nullptr});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    CHVControlService* service = call.service();
    return sdk::getCapability(*service, ulCapabilityID, ulRequest, ppValue, pulDataType);
}

extern "C" HVTROV_API int32_t SetCapability(uint32_t ulCapabilityID, void* pValue, uint32_t ulDataType)
{
    sdk::Call call(__func__, ulCapabilityID != 0, sdk::Locking::Unlocked, {kHvTROVResult_Unexpected, nullptr});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    CHVControlService* service = call.service();
    return sdk::setCapability(*service, ulCapabilityID, pValue, ulDataType);
}

extern "C" HVTROV_API int32_t EnumCapabilities(tagHvTROVEnumCapInfo** ppCapList,
                                               HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    sdk::Call call(__func__, true, sdk::Locking::Unlocked, {kHvTROVResult_Unexpected, nullptr}, kCallEnumCapabilities,
        {kHvTROVResult_InvalidState, nullptr});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    CHVControlService* service = call.service();
    CSCommandRecord record;
    if (!sdk::fetchObject(service, kHvTROVObjectKind_Source, record)) {
        return kHvTROVResult_Unexpected;
    }
    record.pData = ppCapList;
    if (pfnCompletion != nullptr) {
        record.pfnClientCompletion = pfnCompletion;
        record.ullReference = reinterpret_cast<uint64_t>(pReference);
        record.lQueuedFlag = 1;
        sdk::queueCall(service, kCallEnumCapabilities, record);
        return 0;
    }
    int32_t result = service->executeSyncCommand(kCallEnumCapabilities, &record);
    sdk::giveBack(service, record);
    return result;
}

extern "C" HVTROV_API int32_t StartOperation(uint32_t ulCapabilityID, HvTROVCSCompletionProc pfnCompletion,
                                             void* pReference)
{
    sdk::Call call(__func__, true, sdk::Locking::Locks, {kHvTROVResult_Unexpected, "Unable to get CS layer refrence"},
        kCallStartOperation, {kHvTROVResult_Unexpected, "Invalid state"});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    CHVControlService* service = call.service();
    if (std::find(std::begin(kOperations), std::end(kOperations), ulCapabilityID) == std::end(kOperations)) {
        SDK_FAIL("");
        return kHvTROVResult_Unexpected;
    }
    CSCommandRecord record;
    record.ulCommand = kTrovCommand_Start;
    record.ulCapability = ulCapabilityID;
    record.pfnClientCompletion = pfnCompletion;
    record.ullReference = reinterpret_cast<uint64_t>(pReference);
    record.lQueuedFlag = 1;
    if (ulCapabilityID == kHvTROVCapability_TestFlash) {
        record.pData = std::calloc(1, 8);
        if (record.pData == nullptr) {
            sdk::completeNow(pfnCompletion, pReference, kHvTROVResult_OutOfMemory);
            SDK_FAIL("Memory allocationfail.");
            return kHvTROVResult_OutOfMemory;
        }
    }
    if (!sdk::fetchObject(service, kHvTROVObjectKind_Source, record)) {
        sdk::completeNow(pfnCompletion, pReference, kHvTROVResult_Unexpected);
        std::free(record.pData);
        SDK_FAIL("Unable to get source object");
        return kHvTROVResult_Unexpected;
    }
    if (pfnCompletion != nullptr) {
        sdk::queueCall(service, kCallStartOperation, record);
        CSL_INFO_V(kFile, "operation start Async,capId = %d", ulCapabilityID);
        return 0;
    }
    record.pfnClientCompletion = nullptr;
    record.ullReference = 0;
    record.lQueuedFlag = 0;
    int32_t result = service->executeSyncCommand(kCallStartOperation, &record);
    CSL_INFO_V(kFile, "operation start lerror = %d,capId = %d", result, ulCapabilityID);
    std::free(record.pData);
    sdk::giveBack(service, record);
    return result;
}

extern "C" HVTROV_API int32_t StartShooting(tagHvTROVShootingParam* pParam, HvTROVCSCompletionProc pfnCompletion,
                                            void* pReference)
{
    cslog::text(csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, __func__, __LINE__, "StartShooting called");
    sdk::Call call(__func__, pParam != nullptr, sdk::Locking::Locks,
        {kHvTROVResult_Unexpected, "Get CS layer refrence failed "}, kCallStartShooting,
        {kHvTROVResult_InvalidState, "Invalid state"});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    CHVControlService* service = call.service();
    size_t folderLength = strnlen(pParam->szSaveFolder, sizeof pParam->szSaveFolder);
    if (folderLength > kHvTROVShootingFolderMaxChars) {
        return kHvTROVResult_InvalidArgument;
    }
    tagHvTROVShootingParam request = *pParam;
    request.szSaveFolder[folderLength] = '\0';
    request.pReserved = nullptr;
    // From here on a failure also reaches the completion procedure.
    auto failWith = [&](int32_t result) {
        sdk::completeNow(pfnCompletion, pReference, result);
        return result;
    };
    // Undoes the camera preparation, then fails.
    auto undoAndFail = [&](int32_t result) {
        service->restoreCameraPreparation();
        return failWith(result);
    };
    if (folderLength != 0) {
        service->setImageFolder(request.szSaveFolder);
        CSL_INFO_V(kFile, "ImageSavePath = %s", request.szSaveFolder);
    }
    EnumValue shutter;
    if (int32_t read = readEnumCapability(kHvTROVCapability_ShutterSpeed, &shutter); read != 0) {
        SDK_FAIL("Get shutter speed failed ");
        return failWith(read);
    }
    std::string current = shutter.index < shutter.texts.size() ? shutter.texts[shutter.index] : std::string();
    std::transform(current.begin(), current.end(), current.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    ShootingReadings readings;
    readings.bulbSetting = current == "BULB" || current == "TIME";
    int32_t type = request.lShootingType;
    EnumValue mode;
    if (!readings.bulbSetting || type == kHvTROVShootingType_Bulb || type == kHvTROVShootingType_IntervalBulb) {
        readings.modeRead = readEnumCapability(kHvTROVCapability_ShootingMode, &mode);
        if (readings.modeRead != 0) {
            SDK_FAIL("Invalid shooting mode");
        }
        readings.modeUnsigned = mode.elementType == kHvTROVEnumType_Unsigned;
        readings.releaseMode = mode.current();
    }
    if (type == kHvTROVShootingType_PixelShift && readings.modeRead == 0 && readings.modeUnsigned) {
        EnumValue pixelShift;
        readings.pixelShiftRead = readEnumCapability(kCapPixelShiftShootingMode, &pixelShift);
        readings.pixelShiftUnsigned = pixelShift.elementType == kHvTROVEnumType_Unsigned;
        readings.pixelShiftMode = pixelShift.current();
        if (readings.pixelShiftRead != 0) {
            SDK_FAIL("Invalid PixelShiftShootingMode mode");
        } else if (readings.pixelShiftUnsigned && readings.pixelShiftMode == 0) {
            SDK_FAIL("PixelShiftShootingMode is Off");
        }
    }
    const ShootingRequestCheck check = checkShootingRequest(request, readings);
    if (check.unknownType) {
        SDK_FAIL("Invalid shooting type");
        return check.result;
    }
    if (check.result != 0) {
        return failWith(check.result);
    }
    const uint32_t release = readings.releaseMode;
    const bool prepare = check.preparesCamera;
    request.ulInterval = check.interval;
    if (type == kHvTROVShootingType_Continuous) {
        service->session().setRemainingShootingCount(request.ulNumberOfShots);
        service->saveShootingParam(request);
        service->session().setRemainingImageCount(0);
        uint32_t count = continuousCountFromCamera(request.ulNumberOfShots);
        request.ulNumberOfShots = count;
        CSL_INFO_V(kFile, "ContinuousShootingNum = %d", count);
        if (int32_t set = sdk::setCapability(*service, kHvTROVCapability_ContinuousShootingNum,
                                             reinterpret_cast<void*>(uintptr_t{count}), kHvTROVDataType_UnsignedInteger);
            set != 0) {
            SDK_FAIL("Error in setting ContinuousShootingNum.");
            return failWith(set);
        }
    } else if (check.keepsCounts) {
        service->session().setRemainingShootingCount(request.ulNumberOfShots);
        service->saveShootingParam(request);
        service->session().setRemainingImageCount(
            type == kHvTROVShootingType_Interval ? static_cast<int32_t>(request.ulNumberOfShots) : 0);
    }
    if (prepare) {
        if (int32_t prepared = prepareCamera(service, mode); prepared != 0) {
            return undoAndFail(prepared);
        }
    }
    service->session().setDeviceBusyCount(0);
    uint32_t medium = 0;
    if (int32_t read = readUnsignedCapability(kHvTROVCapability_SaveMedia, &medium); read != 0) {
        CSL_FAIL_V(kFile, "SaveMedia Error %d", read);
        return undoAndFail(read);
    }
    service->session().setSaveMedium(medium);
    service->session().setStorageFull(false);

    bool liveViewOn = false;
    if (releasesWithoutWaiting(type, release)) {
        uint32_t liveView = 0;
        liveViewOn = readUnsignedCapability(kHvTROVCapability_LiveViewStatus, &liveView) == 0 && liveView != 0;
    }
    const uint32_t capability = captureCapability(type, release, pfnCompletion != nullptr, request.bAFFlag != 0,
                                                  liveViewOn, service->session().waiting2ndRelease());
    if (capability == 0) {
        return undoAndFail(kHvTROVResult_NotSupported);
    }
    CSCommandRecord record;
    record.ulCommand = kTrovCommand_Start;
    record.ulCapability = capability;
    if (pfnCompletion == nullptr) {
        if (!sdk::fetchObject(service, kHvTROVObjectKind_Source, record)) {
            service->restoreCameraPreparation();
            return kHvTROVResult_Unexpected;
        }
        record.pData = &request;
        int32_t result = service->executeSyncCommand(kCallStartShooting, &record);
        service->restoreCameraPreparation();
        sdk::giveBack(service, record);
        *pParam = request;
        pParam->pReserved = nullptr;
        return result;
    }
    auto* copy = static_cast<tagHvTROVShootingParam*>(std::malloc(sizeof(tagHvTROVShootingParam)));
    if (copy == nullptr) {
        return undoAndFail(kHvTROVResult_OutOfMemory);
    }
    *copy = request;
    record.pData = copy;
    record.pfnClientCompletion = pfnCompletion;
    record.ullReference = reinterpret_cast<uint64_t>(pReference);
    record.lQueuedFlag = 1;
    record.pfnModuleCompletion = isQueuedStartType(type) ? &EmptyCompletionProc : &CSLayerCompletetionProc;
    if (!sdk::fetchObject(service, kHvTROVObjectKind_Source, record)) {
        std::free(copy);
        return undoAndFail(kHvTROVResult_Unexpected);
    }
    sdk::queueCall(service, kCallStartShooting, record);
    return 0;
}

extern "C" HVTROV_API int32_t CancelShooting(HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    cslog::text(csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, __func__, __LINE__, "CancelShooting called");
    sdk::Call call(__func__, true, sdk::Locking::Locks, {kHvTROVResult_Unexpected, nullptr});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    CHVControlService* service = call.service();
    int32_t state = service->stateMachine()->GetState();
    bool shootingRuns = state == kStateShooting || state == kStateShootingInMovie ||
                        service->commandThread()->GetCurrentCommand() == kCallStartShooting ||
                        service->inputQueue()->ContainsCommand(kCallStartShooting);
    if (!shootingRuns) {
        sdk::completeNow(pfnCompletion, pReference, kHvTROVResult_NothingToCancel);
        SDK_FAIL("Invalid state");
        return kHvTROVResult_NothingToCancel;
    }
    int32_t type = service->shootingParam().lShootingType;
    CSCommandRecord record;
    record.ulCommand = kTrovCommand_Start;
    record.ulCapability = type == kHvTROVShootingType_FocusShift ? kCapTerminateOpenCapture : kHvTROVCapability_TerminateCapture;
    record.ullDataType = type == kHvTROVShootingType_FocusShift ? kHvTROVDataType_None : kHvTROVDataType_Generic;
    record.pfnClientCompletion = pfnCompletion;
    record.ullReference = reinterpret_cast<uint64_t>(pReference);
    CSL_INFO_V(kFile, "eShootingType = %d", type);
    if (!sdk::fetchObject(service, kHvTROVObjectKind_Source, record)) {
        sdk::completeNow(pfnCompletion, pReference, kHvTROVResult_Unexpected);
        SDK_FAIL("Unable to start capture");
        return kHvTROVResult_Unexpected;
    }
    if (type < kHvTROVShootingType_Continuous || type > kHvTROVShootingType_PixelShift) {
        sdk::giveBack(service, record);
        int32_t result =
            type == kHvTROVShootingType_Single ? kHvTROVResult_NothingToCancel : kHvTROVResult_CannotCancel;
        sdk::completeNow(pfnCompletion, pReference, result);
        return result;
    }
    if (pfnCompletion != nullptr) {
        sdk::queueCall(service, kCallCancelShooting, record);
        return 0;
    }
    int32_t result = service->executeSyncCommand(kCallCancelShooting, &record);
    sdk::giveBack(service, record);
    CSL_INFO_V(kFile, "lerror = %d", result);
    return result;
}

extern "C" HVTROV_API int32_t GetShootingStatus(eHvTROVShootingStatus* plStatus)
{
    sdk::Call call(
        __func__, plStatus != nullptr, sdk::Locking::Locks, {kHvTROVResult_Failed, "Unable to get CS layer refrence"});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    CHVControlService* service = call.service();
    int32_t state = service->stateMachine()->GetState();
    if (state != kStateShooting && state != kStateShootingInMovie) {
        *plStatus = 0;
        SDK_FAIL("Invalid state");
        return kHvTROVResult_Failed;
    }
    int32_t status = service->session().shootingStatus();
    switch (service->shootingParam().lShootingType) {
    case kHvTROVShootingType_Single:
    case kHvTROVShootingType_Continuous:
        *plStatus = status;
        return 0;
    case kHvTROVShootingType_Interval:
        *plStatus = status == 3 ? 3 : 2;
        return 0;
    case kHvTROVShootingType_SelfTimer:
    case kHvTROVShootingType_IntervalBulb:
        *plStatus = 2;
        return 0;
    default:
        break;
    }
    *plStatus = status;
    if (status != 1) {
        return 0;
    }
    int32_t answer = runSync(service, kCallGetShootingStatus, kHvTROVObjectKind_Source, kTrovCommand_Start,
                             kHvTROVCapability_DeviceReady, kHvTROVDataType_None, nullptr);
    if (answer == kHvTROVResult_InvalidState) {
        SDK_FAIL("Unable to start capture");
        return kHvTROVResult_Failed;
    }
    *plStatus = answer == 0 || answer == 1 ? answer : ShootingStatusFromResult(answer);
    if (answer == kHvTROVResult_Unexpected) {
        SDK_FAIL("Unable to get shooting status");
        return kHvTROVResult_Failed;
    }
    return 0;
}

extern "C" HVTROV_API int32_t GetRemainingShootCount(int32_t* plCount)
{
    sdk::Call call(__func__, plCount != nullptr, sdk::Locking::Locks, {kHvTROVResult_Failed, nullptr});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    CHVControlService* service = call.service();
    int32_t state = service->stateMachine()->GetState();
    if (state != kStateConnected && state != kStateShooting && state != kStateShootingInMovie) {
        SDK_FAIL("Invalid shooting state");
        return kHvTROVResult_Failed;
    }
    switch (service->shootingParam().lShootingType) {
    case kHvTROVShootingType_Interval:
    case kHvTROVShootingType_IntervalBulb:
        *plCount = service->session().remainingImageCount();
        return 0;
    case kHvTROVShootingType_Continuous: {
        uint32_t medium = 0;
        if (readUnsignedCapability(kHvTROVCapability_SaveMedia, &medium) != 0) {
            SDK_FAIL("SaveMedia Error");
            return kHvTROVResult_Failed;
        }
        if (medium == 0) {
            return kHvTROVResult_Failed;
        }
        *plCount = service->session().remainingImageCount();
        return 0;
    }
    default:
        return kHvTROVResult_Failed;
    }
}

extern "C" HVTROV_API int32_t GetLiveViewStatus(int32_t* plStatus)
{
    sdk::Call call(__func__, plStatus != nullptr, sdk::Locking::Locks,
        {kHvTROVResult_ServiceUnavailable, "CSlayer ref not found"});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    return sdk::liveViewStatus(*call.service(), plStatus);
}

namespace {

// 0 when live view may run; the prohibit read's failure otherwise.
int32_t liveViewProhibitCheck(CHVControlService& service)
{
    void* value = nullptr;
    uint32_t dataType = 0;
    int32_t read = sdk::getCapability(service, kHvTROVCapability_LiveViewProhibit, kHvSDKGetSetting_Current, &value, &dataType);
    if (read != 0) {
        return read;
    }
    // A truth value is one byte: read no further than the value itself.
    bool nonZero = value != nullptr && (dataType == kHvTROVDataType_BooleanPtr ? *static_cast<uint8_t*>(value) != 0
                                                                                : *static_cast<uint32_t*>(value) != 0);
    bool unexpected = dataType != kHvTROVDataType_UnsignedIntegerPtr && nonZero;
    FreeValue(value, dataType);
    return unexpected ? 1 : 0;
}

int32_t queueOrRun(CHVControlService* service, int32_t callId, CSCommandRecord& record,
                   HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    if (pfnCompletion != nullptr) {
        record.pfnClientCompletion = pfnCompletion;
        record.ullReference = reinterpret_cast<uint64_t>(pReference);
        record.lQueuedFlag = 1;
        sdk::queueCall(service, callId, record);
        return 0;
    }
    int32_t result = service->executeSyncCommand(callId, &record);
    sdk::giveBack(service, record);
    return result;
}

} // namespace

namespace sdk {

int32_t liveViewStatus(CHVControlService& service, int32_t* plStatus)
{
    CHVPrefetchLiveviewThread* prefetch = service.prefetchThread();
    if (prefetch != nullptr && prefetch->IsRunning()) {
        *plStatus = service.session().liveViewStatus();
        return 0;
    }
    uint32_t status = 0;
    if (readUnsignedCapability(kHvTROVCapability_LiveViewStatus, &status) != 0) {
        SDK_FAIL("data type mismatch");
        return kHvTROVResult_InvalidState;
    }
    *plStatus = static_cast<int32_t>(status);
    return 0;
}

int32_t startLiveView(CHVControlService& service, HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    int32_t status = 0;
    if (liveViewStatus(service, &status) == 0 && status == kHvTROVLiveViewStatus_Running) {
        SDK_FAIL("Already in live view state");
        return kHvTROVResult_BatteryExhausted;
    }
    if (int32_t prohibit = liveViewProhibitCheck(service); prohibit != 0) {
        if (prohibit == 1) {
            SDK_FAIL("datatype:Error");
        }
        return kHvTROVResult_BatteryExhausted;
    }
    CSCommandRecord record = setValueRecord(kHvTROVCapability_LiveViewStatus, kHvTROVLiveViewStatus_Running);
    if (!sdk::fetchObject(&service, kHvTROVObjectKind_Source, record)) {
        SDK_FAIL("Unable to get Source object:Error");
        return kHvTROVResult_ServiceUnavailable;
    }
    int32_t result = queueOrRun(&service, kCallStartLiveView, record, pfnCompletion, pReference);
    if (result != 0) {
        SDK_FAIL("executeSyncCommand:Error");
        return kHvTROVResult_ServiceUnavailable;
    }
    return 0;
}

int32_t stopLiveView(CHVControlService& service, HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    int32_t status = 0;
    if (liveViewStatus(service, &status) != 0 || status != kHvTROVLiveViewStatus_Running) {
        SDK_FAIL("Live view not started");
        return kHvTROVResult_InvalidState;
    }
    if (int32_t prohibit = liveViewProhibitCheck(service); prohibit != 0) {
        if (prohibit == 1) {
            SDK_FAIL("Wrong data type");
        }
        return kHvTROVResult_InvalidState;
    }
    CSCommandRecord record = setValueRecord(kHvTROVCapability_LiveViewStatus, 0);
    if (pfnCompletion == nullptr) {
        // The prefetch thread may be inside the client's live-view procedure,
        // which may call the SDK: stop it without the SDK lock. The source is
        // taken only afterwards: a use held through this wait would keep a
        // disconnection that takes the lock meanwhile from freeing it.
        SdkLockReleased unlocked;
        if (CHVPrefetchLiveviewThread* prefetch = service.prefetchThread()) {
            prefetch->Stop();
        }
    }
    if (!sdk::fetchObject(&service, kHvTROVObjectKind_Source, record)) {
        SDK_FAIL("Unable to get source object:Error");
        return kHvTROVResult_Unexpected;
    }
    if (pfnCompletion != nullptr) {
        return queueOrRun(&service, kCallStopLiveView, record, pfnCompletion, pReference);
    }
    int32_t result = queueOrRun(&service, kCallStopLiveView, record, nullptr, nullptr);
    if (result != 0) {
        SDK_FAIL("executeSyncCommand:Error");
        return kHvTROVResult_Unexpected;
    }
    return 0;
}

} // namespace sdk

extern "C" HVTROV_API int32_t StartLiveView(HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    cslog::text(csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, __func__, __LINE__, "StartLiveView called");
    sdk::Call call(__func__, true, sdk::Locking::Locks, {kHvTROVResult_BatteryExhausted, "CSlayer ref not found"},
        kCallStartLiveView, {kResultLiveViewRefused, "State mismatch"});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    return sdk::startLiveView(*call.service(), pfnCompletion, pReference);
}

extern "C" HVTROV_API int32_t StopLiveView(HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    cslog::text(csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, __func__, __LINE__, "StopLiveView called");
    sdk::Call call(__func__, true, sdk::Locking::Locks, {kHvTROVResult_InvalidState, "CSlayer ref not found"},
        kCallStopLiveView, {kHvTROVResult_InvalidState, "State mismatch"});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    return sdk::stopLiveView(*call.service(), pfnCompletion, pReference);
}

extern "C" HVTROV_API int32_t StartMovieRecording(const char* pszMovieFolder, HvTROVCSCompletionProc pfnCompletion,
                                                  void* pReference)
{
    cslog::text(csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, __func__, __LINE__, "StartMovieRecording called");
    sdk::Call call(__func__, true, sdk::Locking::Locks, {kHvTROVResult_InvalidState, "CSlayer ref not found"});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    CHVControlService* service = call.service();
    int32_t state = service->stateMachine()->GetState();
    if (state == kStateMovie || state == kStateShootingInMovie) {
        SDK_FAIL("State mismatch");
        return kHvTROVResult_InvalidState;
    }
    if (!service->stateMachine()->IsCallAllowed(kCallStartMovieRecording)) {
        SDK_FAIL("Validate state error");
        return kHvTROVResult_InvalidState;
    }
    size_t length = pszMovieFolder != nullptr ? strnlen(pszMovieFolder, 1008) : 0;
    if (length > 1006) {
        SDK_FAIL("Path error");
        return kHvTROVResult_InvalidArgument;
    }
    int32_t status = 0;
    if (sdk::liveViewStatus(*service, &status) != 0 || status != kHvTROVLiveViewStatus_Running) {
        int32_t lvError = sdk::startLiveView(*service, nullptr, nullptr);
        CSL_INFO_V(kFile, "lvError = %d", lvError);
        if (lvError == 0) {
            service->session().setLiveViewStarted(true);
        }
    }
    auto refuse = [&](int32_t result) {
        if (service->session().takeLiveViewStarted()) {
            int32_t lvError = sdk::stopLiveView(*service, nullptr, nullptr);
            CSL_INFO_V(kFile, "StopLiveView lvError = %d", lvError);
        }
        return result;
    };
    void* value = nullptr;
    uint32_t dataType = 0;
    if (sdk::getCapability(*service, kHvTROVCapability_MovRecInCardProhibit, kHvSDKGetSetting_Current, &value, &dataType) != 0 ||
        value == nullptr) {
        SDK_FAIL("kHvTROVCapability_MovRecInCardProhibit :Error");
        return refuse(kHvTROVResult_InvalidArgument);
    }
    if (dataType != kHvTROVDataType_UnsignedIntegerPtr) {
        FreeValue(value, dataType);
        SDK_FAIL("datatype:Error");
        return refuse(kHvTROVResult_InvalidArgument);
    }
    uint32_t prohibit = *static_cast<uint32_t*>(value);
    FreeValue(value, dataType);
    if (prohibit != 0) {
        SDK_FAIL("Recording prohobit:Error");
        CSL_FAIL_V(kFile, "uiMovieRecProhibit = %d", prohibit);
        switch (prohibit) {
        case 1: return refuse(kHvTROVResult_NoCard);
        case 2: return refuse(kHvTROVResult_CardError);
        case 4: return refuse(kHvTROVResult_CardNotFormatted);
        case 8: return refuse(kHvTROVResult_CardFull);
        case 512: return refuse(kHvTROVResult_MovieInBuffer);
        case 1024: return refuse(0);
        case 2048: return refuse(kHvTROVResult_CardProtected);
        case 4096: return refuse(kHvTROVResult_LiveViewImageZoomed);
        case 8192: return refuse(kHvTROVResult_LiveViewPhotoMode);
        default: return refuse(kHvTROVResult_Unexpected);
        }
    }
    service->session().setStorageFull(false);
    CSCommandRecord record = setValueRecord(kHvTROVCapability_MovRecInCardStatus, 1);
    std::string folder(pszMovieFolder != nullptr ? pszMovieFolder : "", length);
    if (pfnCompletion != nullptr) {
        record.pExtra = static_cast<char*>(std::malloc(length + 1));
        if (record.pExtra == nullptr) {
            SDK_FAIL("Unable to get memory");
            return kHvTROVResult_OutOfMemory;
        }
        std::memcpy(record.pExtra, folder.c_str(), length + 1);
        if (!sdk::fetchObject(service, kHvTROVObjectKind_Source, record)) {
            std::free(record.pExtra);
            SDK_FAIL("Unable to get source");
            return kHvTROVResult_Unexpected;
        }
        return queueOrRun(service, kCallStartMovieRecording, record, pfnCompletion, pReference);
    }
    record.pExtra = folder.data();
    if (!sdk::fetchObject(service, kHvTROVObjectKind_Source, record)) {
        SDK_FAIL("Unable to get source:Async:Error");
        return kHvTROVResult_Unexpected;
    }
    int32_t result = queueOrRun(service, kCallStartMovieRecording, record, nullptr, nullptr);
    if (result != 0) {
        CSL_FAIL_V(kFile, "lerror = %d", result);
    }
    return result;
}

extern "C" HVTROV_API int32_t StopMovieRecording(HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    cslog::text(csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, __func__, __LINE__, "StopMovieRecording called");
    sdk::Call call(__func__, true, sdk::Locking::Locks, {kHvTROVResult_InvalidState, "CSlayer ref not found"},
        kCallStopMovieRecording, {kHvTROVResult_InvalidState, "State mismatch"});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    CHVControlService* service = call.service();
    CSCommandRecord record = setValueRecord(kHvTROVCapability_MovRecInCardStatus, 0);
    if (!sdk::fetchObject(service, kHvTROVObjectKind_Source, record)) {
        SDK_FAIL("Unable to get source object");
        return kHvTROVResult_Unexpected;
    }
    int32_t result = queueOrRun(service, kCallStopMovieRecording, record, pfnCompletion, pReference);
    if (result != 0) {
        SDK_FAIL("executeSyncCommand:Error");
    }
    return result;
}

extern "C" HVTROV_API int32_t SetImageVideoSavePath(const char* pszImageFolder, const char* pszMovieFolder)
{
    sdk::Call call(__func__, pszImageFolder != nullptr && pszMovieFolder != nullptr, sdk::Locking::Locks,
        {kHvTROVResult_Unexpected, "Get CS layer refrence failed "});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    CHVControlService* service = call.service();
    if (strnlen(pszImageFolder, kHvTROVShootingFolderMaxChars + 1) > kHvTROVShootingFolderMaxChars) {
        return kHvTROVResult_InvalidArgument;
    }
    service->setImageFolder(pszImageFolder);
    service->setMovieFolder(pszMovieFolder);
    return 0;
}
