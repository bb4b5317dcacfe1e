#pragma once

// The module's exported functions. The application binds the SDK functions by
// name with dlsym and calls them through the *Fn pointer types below. Every
// function returns an int32 result code (kHvTROVResult_*) unless noted.
#include "HvTROVConstants.h"
#include "HvTROVExport.h"
#include "HvTROVLiveView.h"
#include "HvTROVRecords.h"

#include <cstdint>

extern "C" {

// --- SDK: lifecycle and devices --------------------------------------------
HVTROV_API int32_t InitializeSDK(HvTROVAllocProc pfnAlloc, HvTROVFreeProc pfnFree,
                                 const tagHvTROVCSCallback* pCallbacks,
                                 tagHvTROVEnumDevices** ppDevices,       // may be null
                                 tagHvTROVEnumCapInfo** ppModuleCapList); // may be null
HVTROV_API int32_t FreeSDK(void);
HVTROV_API int32_t EnumDevices(tagHvTROVEnumDevices** ppDevices, HvTROVCSCompletionProc pfnCompletion,
                               void* pReference);
HVTROV_API int32_t ConnectDevice(int32_t lDeviceID, tagHvTROVEnumCapInfo** ppCapList);
HVTROV_API int32_t DisconnectDevice(void);
HVTROV_API int32_t GetLoggingLevel(int32_t* plLevel);
HVTROV_API int32_t SetLoggingLevel(int32_t lLevel); // eHvTROVLoggingLevel
// A truth value (1 or 0), not a result code.
HVTROV_API int32_t IsDeviceFullSupport(void);
HVTROV_API int32_t MarkAsynCallSequence(void);
HVTROV_API int32_t AbortAsynCallOrSequence(void);

// --- SDK: capabilities, shooting, live view, movies ------------------------
// ulRequest is an eHvSDKGetSettingRequestType. The module allocates the value
// record and stores it and its data type; for kHvTROVDataType_Generic the
// caller presets the type and passes its own record in *ppValue.
HVTROV_API int32_t GetCapability(uint32_t ulCapabilityID, uint32_t ulRequest, void** ppValue,
                                 uint32_t* pulDataType);
// pValue carries the value itself for data types 1 to 3.
HVTROV_API int32_t SetCapability(uint32_t ulCapabilityID, void* pValue, uint32_t ulDataType);
HVTROV_API int32_t EnumCapabilities(tagHvTROVEnumCapInfo** ppCapList, HvTROVCSCompletionProc pfnCompletion,
                                    void* pReference);
HVTROV_API int32_t StartOperation(uint32_t ulCapabilityID, HvTROVCSCompletionProc pfnCompletion,
                                  void* pReference);
HVTROV_API int32_t StartShooting(tagHvTROVShootingParam* pParam, HvTROVCSCompletionProc pfnCompletion,
                                 void* pReference);
HVTROV_API int32_t CancelShooting(HvTROVCSCompletionProc pfnCompletion, void* pReference);
HVTROV_API int32_t GetShootingStatus(eHvTROVShootingStatus* plStatus);
HVTROV_API int32_t GetRemainingShootCount(int32_t* plCount);
HVTROV_API int32_t StartLiveView(HvTROVCSCompletionProc pfnCompletion, void* pReference);
HVTROV_API int32_t StopLiveView(HvTROVCSCompletionProc pfnCompletion, void* pReference);
HVTROV_API int32_t GetLiveViewStatus(int32_t* plStatus);
HVTROV_API int32_t StartMovieRecording(const char* pszMovieFolder, HvTROVCSCompletionProc pfnCompletion,
                                       void* pReference);
HVTROV_API int32_t StopMovieRecording(HvTROVCSCompletionProc pfnCompletion, void* pReference);
HVTROV_API int32_t SetImageVideoSavePath(const char* pszImageFolder, const char* pszMovieFolder);

// --- Module entry points ---------------------------------------------------
// ulCommand is a TrovCommandCode; pData carries the value itself for data
// types 1 to 3.
HVTROV_API int32_t TROVEntryPointE(tagHvTROVObject* pObject, uint32_t ulCommand, uint32_t ulParam,
                                   uint32_t ulDataType, void* pData, HvTROVCompletionProc pfnCompletion,
                                   uint64_t ullReference);
// The older single entry point; a process uses either it or the SDK.
HVTROV_API int32_t TROVEntryPoint(tagHvTROVObject* pObject, uint32_t ulCommand, uint32_t ulParam,
                                  uint32_t ulDataType, void* pData, HvTROVCompletionProc pfnCompletion,
                                  uint64_t ullReference);
HVTROV_API int32_t TrovOpenCommandEntryPoint(tagHvTROVOpenInput* pInput);
HVTROV_API int32_t TrovCloseObjectEntryPoint(tagHvTROVCloseInput* pInput);
HVTROV_API int32_t TrovExecuteEntryPoint(tagHvTROVExecuteInput* pInput);
HVTROV_API int32_t TrovEnumCapabilitiesEntryPoint(tagHvTROVEnumCapInput* pInput);
HVTROV_API int32_t TROVEnumDevicesEntryPoint(tagHvTROVEnumDevicesInput* pInput);
// pObject is tagHvTROVObject::pObject of a source; the check time goes out.
HVTROV_API int32_t TrovDoEventCheck(void* pObject, uint64_t* pullCheckTime);
HVTROV_API int32_t TrovExecuteAsyncCommand(void* pInput);
HVTROV_API int32_t TROVSetlogginglevelEntryPoint(uint32_t ulLevel);
HVTROV_API int32_t TROVRegisterConfigCallbackEntryPoint(HvTROVRangeValueProc pfnRangeValue);
HVTROV_API int32_t TROVRegisterTrovConfigCallbackEntryPoint(HvTROVModelCapListProc pfnCapabilityList,
                                                            HvTROVConnectedCameraProc pfnConnectedCamera,
                                                            HvTROVModelVariantProc pfnModelVariant);
HVTROV_API int32_t TROVRegisterLogCallbackEntryPoint(HvTROVLogProc pfnFlush, HvTROVLogProc pfnWriter);
// Instance bookkeeping; reason 1 attaches, 0 detaches. Returns 1.
HVTROV_API int32_t SetHinstance(int32_t lInstance, int32_t lReason, void* pExtra);

} // extern "C"

// Pointer types of the exported functions, for binding by name.
using InitializeSDKFn = decltype(&InitializeSDK);
using FreeSDKFn = decltype(&FreeSDK);
using EnumDevicesFn = decltype(&EnumDevices);
using ConnectDeviceFn = decltype(&ConnectDevice);
using DisconnectDeviceFn = decltype(&DisconnectDevice);
using GetLoggingLevelFn = decltype(&GetLoggingLevel);
using SetLoggingLevelFn = decltype(&SetLoggingLevel);
using IsDeviceFullSupportFn = decltype(&IsDeviceFullSupport);
using MarkAsynCallSequenceFn = decltype(&MarkAsynCallSequence);
using AbortAsynCallOrSequenceFn = decltype(&AbortAsynCallOrSequence);
using GetCapabilityFn = decltype(&GetCapability);
using SetCapabilityFn = decltype(&SetCapability);
using EnumCapabilitiesFn = decltype(&EnumCapabilities);
using StartOperationFn = decltype(&StartOperation);
using StartShootingFn = decltype(&StartShooting);
using CancelShootingFn = decltype(&CancelShooting);
using GetShootingStatusFn = decltype(&GetShootingStatus);
using GetRemainingShootCountFn = decltype(&GetRemainingShootCount);
using StartLiveViewFn = decltype(&StartLiveView);
using StopLiveViewFn = decltype(&StopLiveView);
using GetLiveViewStatusFn = decltype(&GetLiveViewStatus);
using StartMovieRecordingFn = decltype(&StartMovieRecording);
using StopMovieRecordingFn = decltype(&StopMovieRecording);
using SetImageVideoSavePathFn = decltype(&SetImageVideoSavePath);
using TROVEntryPointEFn = decltype(&TROVEntryPointE);
using TROVEntryPointFn = decltype(&TROVEntryPoint);
using TrovOpenCommandEntryPointFn = decltype(&TrovOpenCommandEntryPoint);
using TrovCloseObjectEntryPointFn = decltype(&TrovCloseObjectEntryPoint);
using TrovExecuteEntryPointFn = decltype(&TrovExecuteEntryPoint);
using TrovEnumCapabilitiesEntryPointFn = decltype(&TrovEnumCapabilitiesEntryPoint);
using TROVEnumDevicesEntryPointFn = decltype(&TROVEnumDevicesEntryPoint);
using TrovDoEventCheckFn = decltype(&TrovDoEventCheck);
using TrovExecuteAsyncCommandFn = decltype(&TrovExecuteAsyncCommand);
using TROVSetlogginglevelEntryPointFn = decltype(&TROVSetlogginglevelEntryPoint);
using TROVRegisterConfigCallbackEntryPointFn = decltype(&TROVRegisterConfigCallbackEntryPoint);
using TROVRegisterTrovConfigCallbackEntryPointFn = decltype(&TROVRegisterTrovConfigCallbackEntryPoint);
using TROVRegisterLogCallbackEntryPointFn = decltype(&TROVRegisterLogCallbackEntryPoint);
using SetHinstanceFn = decltype(&SetHinstance);
