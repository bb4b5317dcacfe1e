// The entry point's companions: open, close, execute and enumeration from
// input records, the event check and the callback registrations.
#include <unistd.h>

#include <cstring>

#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvModuleLog.h"
#include "HvTrovConstants.h"
#include "IHvQK2DeviceControl.h"
#include "TrovEntryInternal.h"
#include "TrovModelConfig.h"
#include "TrovModuleState.h"

namespace {

void logFailure(const char* function, int line, const char* text)
{
    trov::logEntry(hvlog::kLevelError, hvlog::kCategoryFailure, function, line, text);
}

void logProgress(const char* function, int line, const char* text)
{
    trov::logEntry(hvlog::kLevelInfo, hvlog::kCategoryDevice, function, line, text);
}

// Answers the capability information of one capability by identifier.
int32_t infoOfCapability(IHvCapabilityManager* manager, uint32_t capId, tagHvTROVCapInfo* info)
{
    auto iterator = HvComPtr<IHvIDIterator>::adopt(manager->NewIDMapIterator());
    if (!iterator) {
        return hv::kResOutOfMemory;
    }
    if (info == nullptr) {
        return hv::kResUnexpected;
    }
    for (iterator->First(); !iterator->IsDone(); iterator->Next()) {
        auto capability = hvQuery<IHvCapability>(manager->FindCapability(iterator->GetID()), hv::kIID_Capability);
        if (!capability) {
            logFailure("TrovExecuteEntryPoint", __LINE__, "Error in getting interface for the capability.  ");
            return hv::kResUnexpected;
        }
        capability->GetInfo(info);
        if (info->ulID == capId) {
            return hv::kResOk;
        }
    }
    std::memset(info, 0, sizeof *info);
    return hv::kResNotSupported;
}

} // namespace

extern "C" HVTROV_API int32_t TrovOpenCommandEntryPoint(tagHvTROVOpenInput* pInput)
{
    if (pInput == nullptr || pInput->pNewObject == nullptr) {
        return hv::kResInvalidArgument;
    }
    logProgress("TrovOpenCommandEntryPoint", __LINE__, "Opening Object.");
    if (pInput->ppParent == nullptr) {
        int32_t result = trov::openModule(pInput->pNewObject, "TrovOpenCommandEntryPoint");
        if (result == hv::kResOk) {
            trov::attachRecord(pInput->pNewObject);
        }
        return result;
    }
    tagHvTROVObject* parent = *pInput->ppParent;
    if (parent == nullptr || parent->pObject == nullptr) {
        logFailure("TrovOpenCommandEntryPoint", __LINE__, "Unexpacted error in opening Source/Item/Data object.");
        return hv::kResUnexpected;
    }
    if (trov::isDead(static_cast<IHvCapabilityManager*>(parent->pObject))) {
        return hv::kResNotAlive;
    }
    logProgress("TrovOpenCommandEntryPoint", __LINE__, "Opening Child object And get an interface of it.");
    int32_t result = trov::openChild(parent, pInput->ulChildID, pInput->pNewObject);
    if (result == hv::kResOk) {
        trov::attachRecord(pInput->pNewObject);
    } else {
        logFailure("TrovOpenCommandEntryPoint", __LINE__, "Unexpacted Error in Initializing object.");
    }
    return result;
}

extern "C" HVTROV_API int32_t TrovCloseObjectEntryPoint(tagHvTROVCloseInput* pInput)
{
    if (pInput == nullptr || pInput->pObject == nullptr || pInput->pObject->pObject == nullptr) {
        logFailure("TrovCloseObjectEntryPoint", __LINE__, "Unexpacted Error in closing object.");
        return hv::kResUnexpected;
    }
    logProgress("TrovCloseObjectEntryPoint", __LINE__, "Request to the parent object to close the target object.");
    uint32_t kind = pInput->pObject->ulKind;
    uint32_t key = 0;
    logProgress("TrovCloseObjectEntryPoint", __LINE__, "Requesting parent object to close the target object");
    int32_t result = trov::closeObject(pInput->pObject, &key);
    if (result != hv::kResOk) {
        logFailure("TrovCloseObjectEntryPoint", __LINE__, "Unexpacted Error in closing object.");
        return result;
    }
    logProgress("TrovCloseObjectEntryPoint", __LINE__, "Child Object Closed.");
    if (kind == kHvTROVObjectKind_Module) {
        trov::releaseModuleContext(key);
    }
    return result;
}

extern "C" HVTROV_API int32_t TrovExecuteEntryPoint(tagHvTROVExecuteInput* pInput)
{
    if (pInput == nullptr || pInput->pObject == nullptr) {
        logFailure("TrovExecuteEntryPoint", __LINE__, " pInput->pObject == NULL");
        return hv::kResUnexpected;
    }
    auto finish = [pInput](int32_t result) {
        if (pInput->pfnCompletion != nullptr) {
            pInput->pfnCompletion(pInput->pObject, pInput->ulCommand, pInput->ulParam, pInput->ulDataType,
                                  pInput->pData, pInput->ullReference, result);
        }
        return result;
    };
    auto* manager = static_cast<IHvCapabilityManager*>(pInput->pObject->pObject);
    if (manager == nullptr) {
        logFailure("TrovExecuteEntryPoint", __LINE__, " pCapManager == NULL");
        return finish(hv::kResUnexpected);
    }
    if (trov::isDead(manager)) {
        return finish(hv::kResNotAlive);
    }
    if (pInput->ulCommand == hv::kCmdCapInfo) {
        return infoOfCapability(manager, pInput->ulParam, static_cast<tagHvTROVCapInfo*>(pInput->pData));
    }
    auto queue = hvQuery<IHvCommandControl>(manager, hv::kIID_CommandControl);
    if (!queue) {
        logFailure("TrovExecuteEntryPoint", __LINE__, "Error in getting interface for Command Control  ");
        return finish(hv::kResUnexpected);
    }
    queue.reset();
    if (trov::answeredWithoutDriver(pInput->ulCommand, pInput->ulParam, pInput->pData)) {
        return finish(hv::kResOk);
    }
    bool called = false;
    int32_t result = trov::runQueued(pInput->pObject, pInput->ulCommand, pInput->ulParam, pInput->ulDataType,
                                     pInput->pData, pInput->pfnCompletion, pInput->ullReference, &called,
                                     "Error in executing command.");
    return called ? result : finish(result);
}

extern "C" HVTROV_API int32_t TrovEnumCapabilitiesEntryPoint(tagHvTROVEnumCapInput* pInput)
{
    if (pInput == nullptr || pInput->pObject == nullptr || pInput->pObject->pObject == nullptr) {
        logFailure("TrovEnumCapabilitiesEntryPoint", __LINE__, "Unexpacted Error.");
        return hv::kResUnexpected;
    }
    if (pInput->pCapList == nullptr) {
        return hv::kResInvalidArgument;
    }
    auto* manager = static_cast<IHvCapabilityManager*>(pInput->pObject->pObject);
    auto iterator = HvComPtr<IHvIDIterator>::adopt(manager->NewIDMapIterator());
    if (!iterator) {
        logFailure("TrovEnumCapabilitiesEntryPoint", __LINE__, "Out of memory Error.");
        return hv::kResOutOfMemory;
    }
    tagHvTROVEnumCapInfo* list = pInput->pCapList;
    uint32_t count = iterator->GetCount();
    if (list->pCapInfo == nullptr) {
        list->ulCapCount = count;
        list->ulAllocationSize = count * static_cast<uint32_t>(sizeof(tagHvTROVCapInfo));
        return hv::kResOk;
    }
    if (list->ulCapCount != count) {
        return hv::kResCountMismatch;
    }
    size_t i = 0;
    for (iterator->First(); !iterator->IsDone(); iterator->Next(), ++i) {
        auto capability = hvQuery<IHvCapability>(manager->FindCapability(iterator->GetID()), hv::kIID_Capability);
        if (!capability) {
            logFailure("TrovEnumCapabilitiesEntryPoint", __LINE__, "Unexpacted Error.");
            return hv::kResUnexpected;
        }
        tagHvTROVCapInfo& info = list->pCapInfo[i];
        capability->GetInfo(&info);
        info.szDescription[sizeof info.szDescription - 1] = '\0';
        hvlog::write("%d %d %s %s %d Id = %d, operation = %d Desc = %s", hvlog::kLevelInfo, hvlog::kCategoryDevice,
                     hvlog::kUnitEntry, "TrovEnumCapabilitiesEntryPoint", __LINE__, info.ulID, info.ulOperations,
                     info.szDescription);
    }
    return hv::kResOk;
}

extern "C" HVTROV_API int32_t TROVEnumDevicesEntryPoint(tagHvTROVEnumDevicesInput* pInput)
{
    if (pInput == nullptr || pInput->pDeviceList == nullptr) {
        return hv::kResInvalidArgument;
    }
    tagHvTROVEnumDevices* list = pInput->pDeviceList;
    tagHvTROVExecuteInput execute{};
    execute.pObject = pInput->pObject;
    execute.ulCommand = list->pDevices != nullptr ? hv::kCmdGetArray : hv::kCmdGet;
    execute.ulParam = 7;
    execute.ulDataType = hv::kDataGeneric;
    execute.pData = list;
    if (int32_t result = TrovExecuteEntryPoint(&execute); result != hv::kResOk) {
        return result;
    }
    if (list->pDevices == nullptr) {
        return hv::kResOk;
    }
    list->ulConnectedDeviceID = kHvTROVNoConnectedDevice;
    tagHvTROVDeviceInfo* devices = list->pDevices;
    uint32_t count = list->ulCount;
    // Ordered by the full names, prefixes included.
    for (uint32_t pass = 0; count >= 2 && pass + 1 < count; ++pass) {
        for (uint32_t i = 0; i + 1 < count - pass; ++i) {
            if (strncmp(devices[i].szDeviceName, devices[i + 1].szDeviceName, kHvTROVDeviceNameBytes) > 0) {
                std::swap(devices[i], devices[i + 1]);
            }
        }
    }
    auto self = static_cast<uint32_t>(getpid());
    for (uint32_t i = 0; i < count; ++i) {
        tagHvTROVDeviceInfo& entry = devices[i];
        entry.szDeviceName[kHvTROVDeviceNameBytes - 1] = '\0';
        size_t length = strnlen(entry.szDeviceName, kHvTROVDeviceNameBytes);
        // The first two characters are a prefix of the name list; a shorter
        // name becomes empty rather than reading past its end.
        size_t keep = length >= 2 ? length - 2 : 0;
        std::memmove(entry.szDeviceName, entry.szDeviceName + (length - keep), keep);
        entry.szDeviceName[keep] = '\0';
        logProgress("TROVEnumDevicesEntryPoint", __LINE__, entry.szDeviceName);
        if (entry.ulProcessID == self) {
            list->ulConnectedDeviceID = entry.ulDeviceID;
        }
    }
    return hv::kResOk;
}

extern "C" HVTROV_API int32_t TrovDoEventCheck(void* pObject, uint64_t* pullCheckTime)
{
    auto* object = static_cast<IHvCapabilityManager*>(pObject);
    if (object == nullptr) {
        return hv::kResUnexpected;
    }
    int32_t result = trov::eventCheck(object, pullCheckTime);
    if (result == hv::kResBatteryExhausted) {
        trov::markBatteryExhausted();
        return hv::kResOk;
    }
    return result;
}

extern "C" HVTROV_API int32_t TrovExecuteAsyncCommand(void*)
{
    return hv::kResOk;
}

extern "C" HVTROV_API int32_t TROVSetlogginglevelEntryPoint(uint32_t ulLevel)
{
    HvComPtr<IHvQK2DeviceControl> facade;
    if (HvCoCreateInstance(0x8302, hv::kIID_DeviceControl, facade.out()) != hv::kHvOk) {
        return hv::kResUnexpected;
    }
    facade->SetInstance(ulLevel);
    return hv::kResOk;
}

extern "C" HVTROV_API int32_t TROVRegisterConfigCallbackEntryPoint(HvTROVRangeValueProc pfnRangeValue)
{
    if (pfnRangeValue == nullptr) {
        return hv::kResInvalidArgument;
    }
    setRangeValueCallback(pfnRangeValue);
    return hv::kResOk;
}

extern "C" HVTROV_API int32_t TROVRegisterTrovConfigCallbackEntryPoint(HvTROVModelCapListProc pfnCapabilityList,
                                                                       HvTROVConnectedCameraProc pfnConnectedCamera,
                                                                       HvTROVModelVariantProc pfnModelVariant)
{
    if (pfnCapabilityList == nullptr || pfnConnectedCamera == nullptr || pfnModelVariant == nullptr) {
        return hv::kResInvalidArgument;
    }
    setModelCallbacks(pfnCapabilityList, pfnConnectedCamera, pfnModelVariant);
    return hv::kResOk;
}

extern "C" HVTROV_API int32_t TROVRegisterLogCallbackEntryPoint(HvTROVLogProc pfnFlush, HvTROVLogProc pfnWriter)
{
    if (pfnFlush == nullptr || pfnWriter == nullptr) {
        return hv::kResInvalidArgument;
    }
    HvComPtr<IHvQK2DeviceControl> facade;
    if (HvCoCreateInstance(0x8302, hv::kIID_DeviceControl, facade.out()) != hv::kHvOk) {
        return hv::kResUnexpected;
    }
    hvlog::setOutput(pfnFlush, pfnWriter);
    return facade->SetCallbacks(pfnFlush, pfnWriter) ? hv::kResOk : hv::kResUnexpected;
}
