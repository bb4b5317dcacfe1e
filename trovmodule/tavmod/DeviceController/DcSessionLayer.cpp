// The session layer: opening and closing the driver session of one camera,
// reading its identity, and the one road by which every PTP operation of the
// controller reaches the camera (DS_SendCmd).

#include <algorithm>
#include <chrono>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "DcInternal.h"
#include "DcLog.h"
#include "ModelNameToModelBit.h"
#include "ptp/DeviceInfo.h"

#include "platform/runloop/RunLoop.h"

namespace {

constexpr const char* kUnit = "Dc_Session";
constexpr uint32_t kPropRemoteMode = 0xD1F0;
constexpr uint32_t kPropRecordingDestination = 0xD10B;

uint32_t g_openSessionCount = 0;

DcSession* sessionFor(bool preOpen)
{
    DcControllerState& state = dcState();
    return preOpen ? state.PreOpenSession.get() : state.NormalSession.get();
}

DcResult setByteProperty(uint32_t property, uint8_t value)
{
    DcPtpCommand command = makeCommand(PtpOp::STC_SetDevicePropValue, &value, 1);
    command.aulParam[0] = property;
    return SendSyncCmd(dcState().NormalSession.get(), command);
}

DcResult changeApplicationMode(uint32_t mode)
{
    DcPtpCommand command = makeCommand(PtpOp::VUC_ChangeApplicationMode);
    command.aulParam[0] = mode;
    return SendSyncCmd(dcState().NormalSession.get(), command);
}

bool inModels(uint32_t bit, std::initializer_list<uint32_t> models)
{
    for (uint32_t m : models)
        if (m == bit)
            return true;
    return false;
}

// Tells firmware variants of one model apart by two property descriptions.
uint32_t probeVariant(bool first, bool preOpen)
{
    uint8_t desc[1024] = {};
    DcPtpCommand command = makeCommand(PtpOp::STC_GetDevicePropDesc, desc, sizeof desc);
    command.aulParam[0] = 0xD20D;
    if (dcSucceeded(SendSyncCmd(sessionFor(preOpen), command)) && command.ulDataSize > 7 && desc[7] == 2)
        return first ? 32 : 4;
    std::memset(desc, 0, sizeof desc);
    command = makeCommand(PtpOp::STC_GetDevicePropDesc, desc, sizeof desc);
    command.aulParam[0] = 0xD09D;
    if (!dcSucceeded(SendSyncCmd(sessionFor(preOpen), command)) || command.ulDataSize <= 5)
        return 0;
    if (desc[5] == 2)
        return first ? 16 : 2;
    if (desc[5] == 1)
        return first ? 8 : 1;
    return 0;
}

} // namespace

std::string deviceInfoModelName(const uint8_t* data, size_t size)
{
    // A dataset cut after the model still names it; a longer name than the
    // session's record holds, or one that is not ASCII, names none.
    const auto info = solvane::ptp::decodeDeviceInfo(std::span<const uint8_t>(data, size));
    const std::string& model = info->model;
    const bool ascii = std::all_of(model.begin(), model.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return model.size() > 63 || !ascii ? std::string() : model;
}

uint32_t GetCameraModelBit(const char* modelName, bool preOpen)
{
    const std::string_view name = modelName ? modelName : "";
    // Two models tell their firmware variants apart only by probing.
    if (name == "Y 10" || name == "y 10")
        return probeVariant(true, preOpen);
    if (name == "Y 20" || name == "y 20")
        return probeVariant(false, preOpen);
    return ModelNameToModelBit(name, "");
}

bool DS_ReadDeviceInfo(DcSession& session, bool preOpen)
{
    std::vector<uint8_t> data(4096);
    DcPtpCommand command = makeCommand(PtpOp::STC_GetDeviceInfo, data.data(), static_cast<uint32_t>(data.size()));
    if (!dcSucceeded(SendSyncCmd(sessionFor(preOpen), command))) {
        session.ulCameraModel = 0;
        return false;
    }
    const std::string model = deviceInfoModelName(data.data(), std::min<size_t>(command.ulDataSize, data.size()));
    std::memset(session.chModelName, 0, sizeof session.chModelName);
    std::memcpy(session.chModelName, model.data(), std::min<size_t>(model.size(), 63));
    session.ulCameraModel = GetCameraModelBit(session.chModelName, preOpen);
    return true;
}

DcResult DS_Open(DcSession& session, uint32_t deviceID, bool preOpen)
{
    DcControllerState& state = dcState();
    uint32_t handle = 0;
    {
        std::lock_guard notify(state.NotifyLock);
        const DcResult opened = DRV_OpenSession(deviceID, &CallBackNotify, handle);
        if (!dcSucceeded(opened)) {
            dclog::text(dclog::kError, dclog::kCatDriver, kUnit, "DS_Open", __LINE__, "Open session failed");
            return opened;
        }
        session.ulSessionHandle = handle;
    }
    {
        std::lock_guard lock(session.SessionLock);
        session.bDeviceLost = false;
        session.bSequenceActive = false;
    }
    const uint32_t before = g_openSessionCount++;
    DS_ReadDeviceInfo(session, preOpen);
    if (before != 0 || preOpen)
        return 0;

    DcResult result = 0;
    if (inModels(session.ulCameraModel, {512, 2048, 4096, 256})) {
        result = changeApplicationMode(1);
        if (!dcSucceeded(result))
            result = changeApplicationMode(1);
    } else {
        result = changeApplicationMode(1);
        if (!dcSucceeded(result))
            result = setByteProperty(kPropRemoteMode, 1);
    }
    if (dcSucceeded(result))
        return result;
    DRV_CloseSession(session.ulSessionHandle);
    --g_openSessionCount;
    session.ulSessionHandle = 0;
    dclog::text(dclog::kError, dclog::kCatError, kUnit, "DS_Open", __LINE__, "SendSyncCmd failed.");
    return result;
}

DcResult DS_Close(DcSession& session, bool preOpen)
{
    if (g_openSessionCount > 0)
        --g_openSessionCount;
    if (g_openSessionCount == 0 && !preOpen) {
        setByteProperty(kPropRecordingDestination, 0);
        if (inModels(session.ulCameraModel, {256, 2048, 512}))
            changeApplicationMode(0);
        else
            setByteProperty(kPropRemoteMode, 0);
    }
    const DcResult result = DRV_CloseSession(session.ulSessionHandle);
    std::lock_guard lock(session.SessionLock);
    session.bDeviceLost = false;
    session.bSequenceActive = false;
    return result;
}

DcResult DS_SendCmd(DcSession& session, DcPtpCommand& command)
{
    const uint16_t eventCode = PtpOpCode(PtpOp::VUC_GetEventEx);
    auto lostAnswer = [&](int line) -> DcResult {
        if (command.usOpCode == eventCode)
            return 0;
        dclog::error(kUnit, "DS_SendCmd", line, "DC_ERR_INVALID_PARAM");
        return dcResult(DC_ERR_INVALID_PARAM, Dc_Session, static_cast<uint32_t>(line));
    };
    {
        std::lock_guard lock(session.SessionLock);
        if (session.bDeviceLost)
            return lostAnswer(__LINE__);
    }
    const DcCommandInfo* info = FindCommandInfo(command.usOpCode);
    if (info == nullptr) {
        dclog::format("%d %d %s %s %d %s g_stCommandInfo[ulIndex].usOpCode = %d, pCmdInfo->usOpCode = %d",
                      dclog::kError, dclog::kCatFailure, kUnit, "DS_SendCmd", __LINE__, "DC_ERR_INVALID_PARAM", 0,
                      command.usOpCode);
        return dcResult(DC_ERR_INVALID_PARAM, Dc_Session, __LINE__);
    }
    HVD_PTP_BLOCK commandBlock{};
    commandBlock.Code = command.usOpCode;
    commandBlock.Count = info->usParamCount;
    for (uint32_t i = 0; i < info->usParamCount && i < 4; ++i)
        commandBlock.Param[i] = command.aulParam[i];
    HVD_PTP_BLOCK response{};
    if (command.usOpCode == PtpOpCode(PtpOp::VUC_StartMovieRecInCard))
        response.Count = 1;
    const bool highSpeed = command.usOpCode == PtpOpCode(PtpOp::VUC_GetPartialObjectHighSpeed);
    if (highSpeed)
        response.Count = 3;

    HVD_REQUEST& request = session.stIoRequest;
    request = HVD_REQUEST{};
    request.Word[0] = session.ulSessionHandle;
    request.Word[1] = command.pData != nullptr ? info->ulDataPhase : DcPhaseNone;
    request.Word[5] = sizeof commandBlock;
    request.Word[6] = reinterpret_cast<uintptr_t>(&commandBlock);
    request.Word[7] = info->ulDataPhase == DcPhaseNone ? 0 : command.ulDataSize;
    request.Word[8] = reinterpret_cast<uintptr_t>(command.pData);
    request.Word[9] = sizeof response;
    request.Word[10] = reinterpret_cast<uintptr_t>(&response);
    DcResult result = DRV_ExecIo(request);

    {
        std::lock_guard lock(session.SessionLock);
        if (session.bDeviceLost)
            return lostAnswer(__LINE__);
        bool differs = false;
        uint32_t handle = 0;
        if (result == 0x05000000u && PreReadHeadComplete(&differs, &handle) && differs) {
            session.bDeviceLost = true;
            if (DcSession* normal = dcState().NormalSession.get()) {
                normal->KeepObjectEvents(handle);
                normal->QueueEventTail(DC_EVENT_DEVICE_LOST, 0, 0);
            }
            dclog::error(kUnit, "DS_SendCmd", __LINE__, "DC_ERR_INVALID_PARAM");
            return dcResult(DC_ERR_INVALID_PARAM, Dc_Session, __LINE__);
        }
    }
    if (result == 0) {
        DcPtpResponse answer;
        answer.usRespCode = response.Code;
        answer.ulParamCount = response.Count;
        std::memcpy(answer.aulParam, response.Param, sizeof answer.aulParam);
        if (command.usOpCode == PtpOpCode(PtpOp::VUC_DelImagesInSdram) && response.Code == 0x200F) {
            dclog::error(kUnit, "DS_SendCmd", __LINE__, "DC_ERR_NOT_SUPPORTED");
            return dcResult(DC_ERR_NOT_SUPPORTED, Dc_Session, __LINE__);
        }
        result = GetDcErrorPTPEx(command.usOpCode, answer);
    }
    if (result != 0) {
        dclog::format("%d %d %s %s %d %s %u", dclog::kError, dclog::kCatFailure, kUnit, "DS_SendCmd", __LINE__,
                      "PTP Error ulRet = ", result);
        return result;
    }
    if (info->ulDataPhase != DcPhaseNone && command.pData != nullptr)
        command.ulDataSize = static_cast<uint32_t>(request.Word[7]);
    if (highSpeed)
        std::memcpy(command.aulRespParam, response.Param, sizeof command.aulRespParam);
    return 0;
}

namespace {

std::unique_lock<std::recursive_mutex> takeNotifyLock()
{
    // The holder of the NotifyLock may be waiting for a transaction that the
    // driver runs on this very loop: keep it turning while the lock is taken.
    std::unique_lock notify(dcState().NotifyLock, std::defer_lock);
    if (platform::RunLoop::isMainThread()) {
        while (!notify.try_lock())
            platform::RunLoop::main().runOnce(std::chrono::microseconds(100), false);
    } else {
        notify.lock();
    }
    return notify;
}

} // namespace

void replaceSession(std::unique_ptr<DcSession>& slot, std::unique_ptr<DcSession> next)
{
    const auto notify = takeNotifyLock();
    slot = std::move(next);
}

void CallBackNotify(uint32_t code, void* record)
{
    if (record == nullptr)
        return;
    // The session is read under the lock its close frees it under.
    const auto notify = takeNotifyLock();
    DcSession* session = dcState().NormalSession.get();
    if (session == nullptr) {
        dclog::error("Dc_CallBack", "CallBackNotify", __LINE__, "Session is null");
        return;
    }
    if (code == 0x10000006u)
        return;
    if (code != 0x10000004u) {
        dclog::text(dclog::kError, dclog::kCatError, "Dc_CallBack", "CallBackNotify", __LINE__, "Default Event");
        return;
    }
    // OnDeviceRemoved
    std::lock_guard lock(session->SessionLock);
    if (session->bDeviceLost)
        return;
    bool differs = false;
    uint32_t handle = 0;
    if (PreReadHeadComplete(&differs, &handle) && differs) {
        session->bDeviceLost = true;
        session->KeepObjectEvents(handle);
        session->QueueEventTail(DC_EVENT_DEVICE_LOST, 0, 0);
    } else {
        session->ClearEvents();
        session->QueueEventHead(DC_EVENT_DEVICE_LOST, 0, 0);
    }
}
