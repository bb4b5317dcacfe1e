// The work of the SDK's capability and operation functions: reads (generic
// records and lists included), writes, the capability list and operations.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "CHVControlService.h"
#include "CHVControlServiceUtility.h"
#include "CSLConstants.h"
#include "CSLog.h"
#include "ComponentRegistry.h"
#include "HvTROVSdk.h"
#include "SdkInternal.h"

using namespace csl;

namespace {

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

// The caller's generic record and the kind its capability reads; null
// (and the refusal) when the call cannot go on.
const GenericRow* genericRow(uint32_t capability, void** ppValue, uint32_t* pulDataType, int32_t* refusal)
{
    if (*pulDataType != kHvTROVDataType_Generic) {
        SDK_FAIL("Unexpected data type");
        *refusal = kHvTROVResult_DataTypeMismatch;
        return nullptr;
    }
    if (*ppValue == nullptr) {
        SDK_FAIL("Invalid arguments");
        *refusal = kHvTROVResult_InvalidArgument;
        return nullptr;
    }
    const GenericRow* row = std::find_if(std::begin(kGenericData), std::end(kGenericData),
                                         [capability](const GenericRow& r) { return r.capability == capability; });
    if (row == std::end(kGenericData)) {
        SDK_FAIL("GetCapGenericDataInfo fail");
        *refusal = kHvTROVResult_NotSupported;
        return nullptr;
    }
    return row;
}

// The owner object is fetched before anything is read or made for the
// caller: without it the call is the state's refusal, whatever it asks.
bool ownerPresent(CHVControlService* service, const CapabilityListEntry& entry)
{
    CSCommandRecord owner;
    if (!sdk::fetchObject(service, entry.ownerKind, owner)) {
        SDK_FAIL("GetCapability fail InvalidState");
        return false;
    }
    sdk::giveBack(service, owner);
    return true;
}

int32_t getGeneric(CHVControlService* service, const CapabilityListEntry& entry, const GenericRow& row,
                   uint32_t capability, uint32_t request, void* value)
{
    if (request != kHvSDKGetSetting_Current) {
        SDK_FAIL("GetCapability fail Operation not supported");
        return kHvTROVResult_OperationNotAllowed;
    }
    uint32_t kind = row.kind;
    if (kind == 2 || (kind >= 22 && kind <= 26)) {
        return sdk::runSync(service, kCallGetCapability, entry.ownerKind, kTrovCommand_Get, capability,
                       kHvTROVDataType_Generic, value);
    }
    if (kind >= 10 && kind <= 13) {
        auto* record = static_cast<GenericBufferRecord*>(value);
        // The first read asks for the length only: a buffer left in a
        // reused record may already be freed.
        record->pBuffer = nullptr;
        int32_t result = sdk::runSync(service, kCallGetCapability, entry.ownerKind, kTrovCommand_Get, capability,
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
        result = sdk::runSync(service, kCallGetCapability, entry.ownerKind, kTrovCommand_Get, capability,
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
        int32_t result = sdk::runSync(service, kCallGetCapability, entry.ownerKind, kTrovCommand_Get, capability,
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
        result = sdk::runSync(service, kCallGetCapability, entry.ownerKind, kTrovCommand_GetArray, capability,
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
        SDK_FAIL_V("GetCapabilityInfo fail %d", kHvTROVResult_CapabilityNotListed);
        return kHvTROVResult_CapabilityNotListed;
    }
    static constexpr uint32_t kNeeded[] = {kHvTROVOperation_Get, kHvTROVOperation_GetArray,
                                           kHvTROVOperation_GetDefault};
    if ((entry.info.ulOperations & kNeeded[ulRequest]) == 0) {
        SDK_FAIL_V("GetCapabilityInfo fail %d", kHvTROVResult_OperationNotAllowed);
        return kHvTROVResult_OperationNotAllowed;
    }
    if (entry.sdkDataType == 0) {
        return kHvTROVResult_Unexpected;
    }
    const GenericRow* row = nullptr;
    if (entry.sdkDataType == kHvTROVDataType_Generic) {
        int32_t refusal = 0;
        row = genericRow(ulCapabilityID, ppValue, pulDataType, &refusal);
        if (row == nullptr) {
            return refusal;
        }
    }
    if (!ownerPresent(&service, entry)) {
        return kHvTROVResult_InvalidState;
    }
    if (row != nullptr) {
        int32_t result = getGeneric(&service, entry, *row, ulCapabilityID, ulRequest, *ppValue);
        if (result != 0) {
            SDK_FAIL_V("GetCapability fail result %d", result);
        }
        return result;
    }
    *ppValue = nullptr;
    void* record = mem_calloc(entry.valueBytes);
    if (record == nullptr) {
        SDK_FAIL_V("GetCapability fail result %d", kHvTROVResult_OutOfMemory);
        return kHvTROVResult_OutOfMemory;
    }
    int32_t result = 0;
    if (ulRequest == kHvSDKGetSetting_Default) {
        result = sdk::runSync(&service, kCallGetCapability, entry.ownerKind, kTrovCommand_GetDefault, ulCapabilityID,
                         entry.sdkDataType, record);
    } else if (ulRequest == kHvSDKGetSetting_Current) {
        result = sdk::runSync(&service, kCallGetCapability, entry.ownerKind, kTrovCommand_Get, ulCapabilityID,
                         entry.sdkDataType, record);
    } else if (entry.sdkDataType == kHvTROVDataType_Array || entry.sdkDataType == kHvTROVDataType_Enum) {
        result = getList(&service, entry, ulCapabilityID, record);
    } else {
        // Only arrays and enumerations are lists; the camera is read all the same.
        result = sdk::runSync(&service, kCallGetCapability, entry.ownerKind, kTrovCommand_Get, ulCapabilityID,
                              entry.sdkDataType, record);
        if (result == 0) {
            result = kHvTROVResult_DataTypeMismatch;
        }
    }
    if (result != 0) {
        mem_free(record, entry.sdkDataType);
        SDK_FAIL_V("GetCapability fail result %d", result);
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
    } else if (pValue == nullptr && (dataType < kHvTROVDataType_Boolean || dataType > kHvTROVDataType_UnsignedInteger)) {
        // Only types 1 to 3 carry the value itself; every other type needs its record.
        return kHvTROVResult_InvalidArgument;
    }
    // An owner gone since the list was read fails before the run, without its line.
    bool fetched = false;
    int32_t result = sdk::runSync(&service, kCallSetCapability, entry.ownerKind, kTrovCommand_Set, ulCapabilityID,
                             dataType, pValue, &fetched);
    if (result != 0 && fetched) {
        SDK_FAIL_V("Error = %d ulCapabilityId = %d", result, ulCapabilityID);
    }
    return result;
}

int32_t enumCapabilities(CHVControlService& service, tagHvTROVEnumCapInfo** ppCapList,
                         HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    CSCommandRecord record;
    if (!sdk::fetchObject(&service, kHvTROVObjectKind_Source, record)) {
        return kHvTROVResult_Unexpected;
    }
    record.pData = ppCapList;
    if (pfnCompletion != nullptr) {
        record.pfnClientCompletion = pfnCompletion;
        record.ullReference = reinterpret_cast<uint64_t>(pReference);
        record.lQueuedFlag = 1;
        sdk::queueCall(&service, kCallEnumCapabilities, record);
        return 0;
    }
    int32_t result = service.executeSyncCommand(kCallEnumCapabilities, &record);
    sdk::giveBack(&service, record);
    return result;
}

int32_t startOperation(CHVControlService& service, uint32_t ulCapabilityID, HvTROVCSCompletionProc pfnCompletion,
                       void* pReference)
{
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
    if (!sdk::fetchObject(&service, kHvTROVObjectKind_Source, record)) {
        sdk::completeNow(pfnCompletion, pReference, kHvTROVResult_Unexpected);
        std::free(record.pData);
        SDK_FAIL("Unable to get source object");
        return kHvTROVResult_Unexpected;
    }
    if (pfnCompletion != nullptr) {
        sdk::queueCall(&service, kCallStartOperation, record);
        SDK_INFO_V("operation start Async,capId = %d", ulCapabilityID);
        return 0;
    }
    record.pfnClientCompletion = nullptr;
    record.ullReference = 0;
    record.lQueuedFlag = 0;
    int32_t result = service.executeSyncCommand(kCallStartOperation, &record);
    SDK_INFO_V("operation start lerror = %d,capId = %d", result, ulCapabilityID);
    std::free(record.pData);
    sdk::giveBack(&service, record);
    return result;
}

} // namespace sdk
