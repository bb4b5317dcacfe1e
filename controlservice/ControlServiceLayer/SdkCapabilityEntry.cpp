// The SDK's capability, operation, shooting, live-view and movie functions:
// each passes the call's guard, then hands the call to its handler
// (SdkCapabilities.cpp, SdkShooting.cpp, SdkLiveView.cpp).
#include "CHVControlService.h"
#include "CSLConstants.h"
#include "CSLog.h"
#include "HvTROVSdk.h"
#include "SdkCall.h"
#include "SdkInternal.h"

using namespace csl;

namespace {

constexpr const char* kFile = cslog::kFileEntry;

} // namespace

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
    return sdk::enumCapabilities(*call.service(), ppCapList, pfnCompletion, pReference);
}

extern "C" HVTROV_API int32_t StartOperation(uint32_t ulCapabilityID, HvTROVCSCompletionProc pfnCompletion,
                                             void* pReference)
{
    sdk::Call call(__func__, true, sdk::Locking::Locks, {kHvTROVResult_Unexpected, "Unable to get CS layer refrence"},
        kCallStartOperation, {kHvTROVResult_Unexpected, "Invalid state"});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    return sdk::startOperation(*call.service(), ulCapabilityID, pfnCompletion, pReference);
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
    return sdk::startShooting(*call.service(), pParam, pfnCompletion, pReference);
}

extern "C" HVTROV_API int32_t CancelShooting(HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    cslog::text(csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, __func__, __LINE__, "CancelShooting called");
    sdk::Call call(__func__, true, sdk::Locking::Locks, {kHvTROVResult_Unexpected, nullptr});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    return sdk::cancelShooting(*call.service(), pfnCompletion, pReference);
}

extern "C" HVTROV_API int32_t GetShootingStatus(eHvTROVShootingStatus* plStatus)
{
    sdk::Call call(
        __func__, plStatus != nullptr, sdk::Locking::Locks, {kHvTROVResult_Failed, "Unable to get CS layer refrence"});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    return sdk::shootingStatus(*call.service(), plStatus);
}

extern "C" HVTROV_API int32_t GetRemainingShootCount(int32_t* plCount)
{
    sdk::Call call(__func__, plCount != nullptr, sdk::Locking::Locks, {kHvTROVResult_Failed, nullptr});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    return sdk::remainingShootCount(*call.service(), plCount);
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
    return sdk::startMovieRecording(*call.service(), pszMovieFolder, pfnCompletion, pReference);
}

extern "C" HVTROV_API int32_t StopMovieRecording(HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    cslog::text(csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, __func__, __LINE__, "StopMovieRecording called");
    sdk::Call call(__func__, true, sdk::Locking::Locks, {kHvTROVResult_InvalidState, "CSlayer ref not found"},
        kCallStopMovieRecording, {kHvTROVResult_InvalidState, "State mismatch"});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    return sdk::stopMovieRecording(*call.service(), pfnCompletion, pReference);
}

extern "C" HVTROV_API int32_t SetImageVideoSavePath(const char* pszImageFolder, const char* pszMovieFolder)
{
    sdk::Call call(__func__, pszImageFolder != nullptr && pszMovieFolder != nullptr, sdk::Locking::Locks,
        {kHvTROVResult_Unexpected, "Get CS layer refrence failed "});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    return sdk::setSaveFolders(*call.service(), pszImageFolder, pszMovieFolder);
}
