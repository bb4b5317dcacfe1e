// Command 5: fetches the camera's pending events, turns them into DC events
// in the normal session's queue and hands one back, with the property's
// description when it is a property change.

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "DcConfig.h"
#include "DcInternal.h"
#include "DcLog.h"
#include "DcPropTable.h"
#include "ptp/PtpCodes.h"
#include "ptp/PtpLists.h"

namespace {

constexpr const char* kUnit = "Dc_Selector";
constexpr uint32_t kEventBufferSize = 4100;

bool g_recordingInterrupted = false;

bool noDescriptionRead(uint16_t s, uint32_t model)
{
    static constexpr uint16_t kSkipped[] = {44,  113, 121, 142, 143, 164, 179, 189, 194, 205, 206, 244, 248,
                                            249, 4,   158, 159, 160, 185, 210, 276, 277, 289, 291, 292};
    for (uint16_t skipped : kSkipped)
        if (skipped == s)
            return true;
    return (s >= 279 && s <= 285) || (s == 149 && model == 4);
}

void logParams(const char* format, uint32_t p1, uint32_t p2)
{
    dclog::format(format, dclog::kInfo, dclog::kCatEvent, kUnit, "CmdCheckevent", __LINE__, p1, p2);
}

// A new image in camera memory (0xC001, 0xC101). False when a read for its
// deletion failed (the poll then answers that failure).
DcResult newImageInMemory(DcSession& session, uint32_t handle)
{
    PreReadRequestCopy copy;
    copy.handle = handle;
    if (session.TakeExpectedHandle(handle)) {
        CheckFileInfo(copy);
        DcPtpCommand del = makeCommand(PtpOp::VUC_DelImagesInSdram);
        del.aulParam[0] = handle;
        if (!dcSucceeded(SendSyncCmd(&session, del)))
            dclog::text(dclog::kError, dclog::kCatError, kUnit, "CmdCheckevent", __LINE__, "SendSyncCmd failed.");
        return 0;
    }
    const bool rawOfPair = (handle >> 24) == 0x0F;
    dclog::format("%d %d %s %s %d CHvCapRawJpegTransferStatus IsRAWofRawJpegImage_SDRAM = %d,DC_IsCancelSdram = "
                  "%d,DC_IsCard_Sdram = %d",
                  dclog::kInfo, dclog::kCatEvent, kUnit, "CmdCheckevent", __LINE__, rawOfPair ? 1 : 0,
                  session.DC_IsCancelSdram ? 1 : 0, session.DC_IsCard_Sdram ? 1 : 0);
    if (rawOfPair && session.DC_IsCancelSdram && session.DC_IsCard_Sdram) {
        DcPtpCommand cancel = makeCommand(PtpOp::VUC_CancelImagesInSdram);
        cancel.aulParam[0] = handle;
        const DcResult result = SendSyncCmd(&session, cancel);
        if (dcClass(result) != DC_ERR_BUSY)
            return 0;
        // The copy is new: it has neither started nor a size, so the event
        // stream is never held up by a read here.
        if (!CheckFileInfo(copy))
            return 0;
        if (const DcResult read = ReadAllDataForDelete(handle, copy.objectSize, 0); !dcSucceeded(read)) {
            dclog::text(dclog::kError, dclog::kCatError, kUnit, "CmdCheckevent", __LINE__, "SendSyncCmd failed.");
            return read;
        }
        return 0;
    }
    if (session.bSequenceActive) {
        session.QueueEventRanked(DC_EVENT_OBJECT_ADDED_IN_SDRAM, handle, 0);
    } else if (PreReadRegister(handle)) {
        session.QueueEventRanked(DC_EVENT_OBJECT_ADDED_IN_SDRAM, handle, 0);
    }
    return 0;
}

} // namespace

bool CheckFileInfo(PreReadRequestCopy& copy)
{
    if (!copy.started || copy.objectSize != 0)
        return true;
    DcFileInfo info{};
    info.ulSession = 1;
    info.ulObjectHandle = copy.handle;
    if (!dcSucceeded(CmdGetFileInfo(info))) {
        dclog::error(kUnit, "CheckFileInfo", __LINE__, "CmdGetFileInfo failed");
        return false;
    }
    copy.objectSize = info.ulObjectSize;
    std::memcpy(copy.fileName, info.achFileName, sizeof copy.fileName);
    return true;
}

DcResult ReadAllDataForDelete(uint32_t handle, uint32_t objectSize, uint32_t offset)
{
    if (offset >= objectSize)
        return 0;
    std::vector<uint8_t> scratch(std::min<uint32_t>(objectSize - offset, 0x800000u));
    for (uint32_t done = offset; done < objectSize;) {
        DcGetPicture piece{};
        piece.ulSession = 1;
        piece.ulObjectHandle = handle;
        piece.ulKind = 1;
        piece.ulOffset = done;
        piece.ulSize = std::min<uint32_t>(static_cast<uint32_t>(scratch.size()), objectSize - done);
        piece.pBuffer = scratch.data();
        if (const DcResult read = CmdGetPicture(piece); !dcSucceeded(read)) {
            dclog::text(dclog::kError, dclog::kCatError, kUnit, "ReadAllDataForDelete", __LINE__, "SendSyncCmd failed");
            return read;
        }
        done += piece.ulSize;
    }
    return 0;
}

// Decodes the camera's events; answers a failure of a read for deletion.
DcResult DecodeCameraEvents(DcSession& session, const uint8_t* data, size_t size)
{
    // A list cut inside an event keeps the whole events before it.
    const auto events = solvane::ptp::decodeVendorEventList(std::span<const uint8_t>(data, size));
    for (const solvane::ptp::VendorEvent& event : events.value) {
        const uint16_t code = event.code;
        const uint32_t p1 = event.parameters.size() >= 1 ? event.parameters[0] : 0;
        const uint32_t p2 = event.parameters.size() >= 2 ? event.parameters[1] : 0;
        const std::string name(solvane::ptp::eventName(code).value_or(""));
        dclog::format("%d %d %s %s %d %s usEventCode = %d, Param1 = %d", dclog::kInfo, dclog::kCatEvent, kUnit,
                      "CmdCheckevent", __LINE__, name.c_str(), code, p1);
        switch (code) {
        case 0x4002:
            session.QueueEventRanked(isDirectHandleClass(handleClass(p1)) ? DC_EVENT_OBJECT_ADDED
                                                                          : DC_EVENT_OBJECT_ADDED_OTHER,
                                     p1, 0);
            break;
        case 0x4004:
            session.QueueEventRanked(DC_EVENT_STORE_ADDED, p1, 0);
            break;
        case 0x4005:
            session.QueueEventRanked(DC_EVENT_STORE_REMOVED, p1, 0);
            break;
        case 0x4006: {
            const uint16_t selector = SelectorOfPtpCode(p1);
            dclog::format("%d %d %s %s %d %s usDCProp = %d", dclog::kInfo, dclog::kCatEvent, kUnit, "CmdCheckevent",
                          __LINE__, "", selector);
            const uint32_t model = session.ulCameraModel;
            if (g_recordingInterrupted && selector == 223) {
                session.QueueEventRanked(DC_EVENT_PROP_CHANGED, 223, 0xFFFF);
                g_recordingInterrupted = false;
            } else if (selector == 210 || selector == 256 || (selector == 276 && (model == 512 || model == 8192))) {
                session.QueueEventRanked(DC_EVENT_PROP_CHANGED, selector, 0xFFFF);
            } else if (selector < kDcPropSelectorCount) {
                session.QueueEventTail(DC_EVENT_PROP_CHANGED, selector, 0);
            }
            break;
        }
        case 0x400D:
            session.QueueEventTail(DC_EVENT_CAPTURE_COMPLETE, 0, 0);
            break;
        case 0xC001:
        case 0xC101:
            if (const DcResult failed = newImageInMemory(session, p1); !dcSucceeded(failed))
                return failed;
            break;
        case 0xC102:
            session.QueueEventRanked(DC_EVENT_CAPTURE_COMPLETE_REC_IN_SDRAM, 0, 0);
            break;
        case 0xC103:
            logParams("%d %d %s %s %d DC_EVENT_CAPTURE_SKIP ulParam1 = %d, ulParam2 = %d", p1, p2);
            session.QueueEventTail(DC_EVENT_CAPTURE_SKIP, p1, p2);
            break;
        case 0xC105: {
            session.bSequenceActive = false;
            const uint32_t kind = p1 == 2 ? 0 : p1;
            session.QueueEventRanked(DC_EVENT_MOVIE_RECORD_STOPPED, kind, p2);
            session.QueueEventRanked(DC_EVENT_RECORDING_INTERRUPTED, kind, p2);
            g_recordingInterrupted = true;
            break;
        }
        case 0xC106:
            session.QueueEventRanked(DC_EVENT_1ST_CAPTURE_COMPLETE, 0, 0);
            break;
        case 0xC107:
            session.QueueEventRanked(DC_EVENT_MIRROR_UP_CANCEL_COMPLETE, p1, 0);
            break;
        case 0xC108:
            session.bSequenceActive = false;
            logParams("%d %d %s %s %d VEV_MovieRecordComplete RecordKind = %d, ulParam2 = %d", p1, p2);
            if (p2 == 3) {
                session.QueueEventRanked(DC_EVENT_MOVIE_RECORD_STOPPED, 1, p1);
                session.QueueEventRanked(DC_EVENT_RECORDING_INTERRUPTED, 1, p1);
            } else {
                session.QueueEventRanked(DC_EVENT_MOVIE_RECORD_ENDED, p1, 0);
                session.QueueEventRanked(DC_EVENT_MOVIE_RECORD_COMPLETE, p1, 0);
            }
            break;
        case 0xC10A:
            session.bSequenceActive = true;
            session.QueueEventRanked(DC_EVENT_MOVIE_RECORD_STARTED, p1, 0);
            session.QueueEventRanked(DC_EVENT_START_MOVIE_RECORD, p1, 0);
            break;
        case 0xC10B:
            session.QueueEventTail(DC_EVENT_LOOKPRF_ADJUST_CHANGED, p1, p2);
            break;
        case 0xC10C:
            logParams("%d %d %s %s %d DC_EVENT_LIVEVIEW_STATE_CHANGED ulParam1 = %d, ulParam2 = %d", p1, p2);
            session.QueueEventTail(DC_EVENT_LIVEVIEW_STATE_CHANGED, p1, p2);
            break;
        case 0xC10D:
            logParams("%d %d %s %s %d DC_EVENT_PIXELMAPPING_COMPLETE ulParam1 = %d, ulParam2 = %d", p1, p2);
            session.QueueEventTail(DC_EVENT_PIXELMAPPING_COMPLETE, p1, p2);
            break;
        case 0xC10F:
            logParams("%d %d %s %s %d DC_EVENT_OPEN_CAPTURE_COMPLETE ulParam1 = %d, ulParam2 = %d", p1, p2);
            session.QueueEventTail(DC_EVENT_OPEN_CAPTURE_COMPLETE, p1, p2);
            break;
        case 0xC10E:
            session.QueueEventTail(DC_EVENT_MANUAL_SETTING_LENS_DATA_CHANGED, p1, 0);
            break;
        case 0xC120:
            session.QueueEventRanked(DC_EVENT_XF_ADDED, p1, 0);
            break;
        case 0xC121:
            session.QueueEventRanked(DC_EVENT_XF_REMOVED, p1, 0);
            break;
        case 0xC122:
            if (p2 == 4099)
                session.QueueEventRanked(DC_EVENT_XF_ATTR_CHANGED, p1, 4099);
            else
                session.QueueEventTail(DC_EVENT_XF_ATTR_CHANGED, p1, p2);
            break;
        case 0xC123:
            session.QueueEventTail(DC_EVENT_XF_GROUP_ATTR_CHANGED, p1, p2);
            break;
        case 0xC125:
            logParams("%d %d %s %s %d DC_EVENT_HLGQUALITY_ADJUST_CHANGED ulParam1 = %d, ulParam2 = %d", p1, p2);
            session.QueueEventTail(DC_EVENT_HLGQUALITY_ADJUST_CHANGED, p1, p2);
            break;
        case 0xC126:
            logParams("%d %d %s %s %d DC_EVENT_SKIN_TONE_BALANCE_ADJUST_CHANGED ulParam1 = %d, ulParam2 = %d", p1, p2);
            session.QueueEventTail(DC_EVENT_SKIN_TONE_BALANCE_ADJUST_CHANGED, p1, p2);
            break;
        case 0xC127:
            logParams("%d %d %s %s %d DC_EVENT_LOOK_PROFILE_HLGADJUST_CHANGED ulParam1 = %d, ulParam2 = %d", p1, p2);
            session.QueueEventTail(DC_EVENT_LOOK_PROFILE_HLGADJUST_CHANGED, p1, p2);
            break;
        default:
            break;
        }
    }
    return 0;
}

DcResult CmdCheckevent(void* record)
{
    auto* r = static_cast<DcDeviceEvent*>(record);
    DcControllerState& state = dcState();
    if (r == nullptr || !validSession(r->ulSession)) {
        dclog::error(kUnit, "CmdCheckevent", __LINE__, "DC_ERR_INVALID_PARAM");
        return 0x02F50497u;
    }
    DcSession& session = *state.NormalSession;
    std::vector<uint8_t> data(kEventBufferSize);
    DcPtpCommand command = makeCommand(PtpOp::VUC_GetEventEx, data.data(), kEventBufferSize);
    const DcResult fetched = SendSyncCmd(&session, command);
    if (!dcSucceeded(fetched)) {
        dclog::text(dclog::kError, dclog::kCatError, kUnit, "CmdCheckevent", __LINE__, "SendSyncCmd failed.");
        return fetched;
    }
    DcQueuedEvent taken;
    {
        std::lock_guard notify(state.NotifyLock);
        const size_t received = std::min<size_t>(command.ulDataSize, data.size());
        if (const DcResult failed = DecodeCameraEvents(session, data.data(), received); !dcSucceeded(failed))
            return failed;
        r->ulQueueLength = static_cast<uint32_t>(session.QueueLength());
        taken = session.TakeEvent(r->ulWantedEvent);
    }
    if (taken.ulEvent == DC_EVENT_PROP_CHANGED) {
        const uint16_t selector = static_cast<uint16_t>(taken.ulParam1);
        DcPropParam param{};
        param.ulDeviceNo = 1;
        param.stProp.usPropSel = selector;
        const DcPropConfigRecord* config =
            selector < kDcPropSelectorCount ? getConfigPropInfoRec(selector) : nullptr;
        param.stProp.usPropKind = config ? config->usPropKind : DcPropTableRowOf(selector).usPropKind;
        const bool read = param.stProp.usPropKind != DcPropArray &&
                          !noDescriptionRead(selector, session.ulCameraModel) && r->pfnFilter != nullptr &&
                          r->pUserData != nullptr && r->pfnFilter(selector, r->pUserData);
        if (read) {
            const DcResult result = getSetPropOn(&session, param);
            if (!dcSucceeded(result))
                return result;
        }
        r->stProp = param.stProp;
        if (session.TakePropChanged(selector))
            taken.ulEvent = DC_EVENT_PROP_LIST_CHANGED;
    }
    r->ulEvent = taken.ulEvent;
    r->ulParam1 = taken.ulParam1;
    r->ulParam2 = taken.ulParam2;
    return fetched;
}
