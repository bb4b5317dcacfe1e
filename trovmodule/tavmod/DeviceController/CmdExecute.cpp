// Command 6: one camera action (release, focus, remote mode, live view, movie,
// spot white balance, deletion from camera memory...) on the normal session,
// with the readiness polls that follow it. Every wait has a poll limit; polls
// are 100 ms apart.

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "DcInternal.h"
#include "DcLog.h"

namespace {

constexpr const char* kUnit = "Dc_Selector";
// The end of a bulb exposure waits as long as a capture may: about 9.4 hours.
constexpr uint32_t kCapturePolls = 340000;

DcResult send(DcSession& session, PtpOp op, std::initializer_list<uint32_t> params)
{
    DcPtpCommand command = makeCommand(op);
    size_t i = 0;
    for (uint32_t p : params)
        command.aulParam[i++] = p;
    return SendSyncCmd(&session, command);
}

void readyProbe(DcSession& session) { send(session, PtpOp::VUC_DeviceReady, {}); }

// Polls until the camera stops answering busy, at most `polls` times.
DcResult waitReady(DcSession& session, uint32_t action, uint32_t param1, uint32_t polls, PtpOp op = PtpOp::VUC_DeviceReady)
{
    for (uint32_t i = 0; i < polls; ++i) {
        const DcResult answer = send(session, op, {});
        const uint32_t cls = dcClass(answer);
        const bool busy = cls == DC_ERR_BUSY || (action == DC_ACT_TERMINATE_BULB && cls == DC_ERR_CAMERA_A200);
        if (!busy) {
            if (action == DC_ACT_PRE_CAPTURE && cls == DC_ERR_CAMERA_A002) {
                dclog::error(kUnit, "CmdExecute", __LINE__, "DC_ERR_MEASURE_WB_NG");
                return 0x08F50A4Eu;
            }
            return answer;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (action == DC_ACT_LIVE_VIEW && param1 == 0)
        return 0xFE000000u;
    dclog::error(kUnit, "CmdExecute", __LINE__, "DC_ERR_NO_DEVICE");
    return 0x05F50A46u;
}

DcResult invalid(int line, DcResult result)
{
    dclog::error(kUnit, "CmdExecute", line, "DC_ERR_INVALID_PARAM");
    return result;
}

uint32_t companionOf(uint32_t handle) { return (handle & 0x07FFFFFFu) | 0x08000000u; }

DcResult deleteFromMemory(DcSession& session, const DcExecute& r)
{
    uint32_t handle = static_cast<uint32_t>(r.lParam1);
    session.RemoveEvent(DC_EVENT_OBJECT_ADDED_IN_SDRAM, handle, 0);
    session.RemoveEvent(2, handle, 0);
    bool firstCall = true;
    for (;;) {
        PreReadRequestCopy copy;
        copy.handle = handle;
        if (!PreReadTake(firstCall, copy)) {
            if ((handle >> 24) != 0x2F)
                return 0;
            handle = companionOf(handle);
            firstCall = false;
            continue;
        }
        if (!copy.started) {
            // Its read-ahead never started: delete it when its event arrives.
            session.AddExpectedHandle(handle);
            return 0;
        }
        session.RemoveEvent(DC_EVENT_OBJECT_ADDED_IN_SDRAM, handle, 0);
        if (!CheckFileInfo(copy)) {
            dclog::error(kUnit, "CmdExecute", __LINE__, "DC_ERR_INVALID_PARAM");
            return 0x02F50841u;
        }
        if ((handle >> 24) == 0x2F) {
            send(session, PtpOp::VUC_DelImagesInSdram, {handle});
            handle = companionOf(handle);
            firstCall = false;
            continue;
        }
        const DcResult result = send(session, PtpOp::VUC_DelImagesInSdram, {handle});
        if (dcSucceeded(result))
            return result;
        if (dcClass(result) == DC_ERR_BUSY && r.ulParam2 == 6)
            return waitReady(session, DC_ACT_DELETE_DRAM_IMAGE, 0, kCapturePolls, PtpOp::VUC_DelImagesInSdram);
        dclog::format("%d %d %s %s %d %s %u", dclog::kError, dclog::kCatFailure, kUnit, "CmdExecute", __LINE__,
                      "ulRet = ", result);
        return result;
    }
}

} // namespace

DcResult CmdExecute(void* record)
{
    auto* r = static_cast<DcExecute*>(record);
    if (r == nullptr || !validSession(r->ulSession))
        return invalid(__LINE__, 0x02F50790u);
    DcSession& session = *dcState().NormalSession;
    const uint32_t a = r->ulAction;
    const uint32_t p1 = static_cast<uint32_t>(r->lParam1);
    const uint32_t p2 = r->ulParam2;
    const uint32_t p3 = r->ulParam3;
    const uint32_t model = session.ulCameraModel;
    const bool modelFlag = model == 512 || model == 256;

    PtpOp op = PtpOp::VUC_DeviceReady;
    std::vector<uint32_t> params;
    bool readyFirst = false;
    uint32_t polls = 0;
    bool focusAtOnce = false;
    bool zeroOp = false;
    switch (a) {
    case DC_ACT_TAKE_PICTURE:
    case DC_ACT_CAPTURE_ASYNC:
        op = PtpOp::VUC_InitCaptureMedia;
        params = {0xFFFFFFFFu, p1};
        readyFirst = true;
        polls = (a == DC_ACT_TAKE_PICTURE && p2 != 1) ? kCapturePolls : 0;
        break;
    case DC_ACT_AF_TAKE_PICTURE:
    case DC_ACT_AF_CAPTURE_ASYNC:
        op = PtpOp::VUC_InitCaptureMedia;
        params = {0xFFFFFFFEu, p1};
        readyFirst = true;
        polls = a == DC_ACT_AF_TAKE_PICTURE ? kCapturePolls : 0;
        break;
    case DC_ACT_PRE_CAPTURE:
        op = PtpOp::VUC_InitCaptureMedia;
        params = {p1};
        readyFirst = true;
        polls = 500;
        break;
    case DC_ACT_AUTO_FOCUS:
        if (p2 == 0) {
            op = PtpOp::VUC_AfDrive;
        } else if (p2 == 1 && p1 == (modelFlag ? 1u : 0u)) {
            op = PtpOp::VUC_DeviceReady;
        } else if (p2 == 2 && p1 == (modelFlag ? 1u : 0u)) {
            op = PtpOp::VUC_AfDriveCancel;
        } else {
            zeroOp = true;
        }
        readyFirst = modelFlag && p1 == 0 && p2 == 0;
        focusAtOnce = p1 == (modelFlag ? 1u : 0u);
        polls = focusAtOnce ? 0 : 1250;
        break;
    case DC_ACT_MF_DRIVE:
        op = PtpOp::VUC_MfDrive;
        params = {p1 + 1, p2};
        break;
    case DC_ACT_LOCK_UNLOCK_CAMERA: {
        const DcResult result = send(session, PtpOp::VUC_ChangeCameraMode, {p1 == 1 ? 1u : 0u});
        if (dcSucceeded(result)) {
            session.ulCameraModeLock = p1 == 1 ? 1 : 0;
            return 0;
        }
        return result;
    }
    case DC_ACT_TAKE_DUSTIMAGE:
        op = PtpOp::VUC_InitCaptureMedia;
        params = {16, p1};
        readyFirst = true;
        polls = 500;
        break;
    case DC_ACT_DELETE_DRAM_IMAGE:
        return deleteFromMemory(session, *r);
    case DC_ACT_LIVE_VIEW:
        op = p1 == 0 ? PtpOp::VUC_StartLiveView : PtpOp::VUC_EndLiveView;
        readyFirst = p1 == 0;
        polls = p1 == 1 ? 0 : 20;
        break;
    case DC_ACT_CHANGE_AF_AREA:
        op = PtpOp::VUC_ChangeAfArea;
        params = {p1, p2};
        break;
    case DC_ACT_DELETE_CUSTOM_LOOKPRF:
    case DC_ACT_DELETE_MOVIE_CUSTOM_LOOKPRF:
        op = PtpOp::VUC_DeleteCustumLookPrf;
        params = {p1, p2};
        break;
    case DC_ACT_MOVIE_REC_IN_CARD:
        op = p1 == 0 ? PtpOp::VUC_StartMovieRecInCard : PtpOp::VUC_EndMovieRec;
        break;
    case DC_ACT_TERMINATE_BULB:
        op = PtpOp::VUC_TerminateCapture;
        params = {p1, p2};
        polls = kCapturePolls;
        break;
    case DC_ACT_SPOT_WB:
        op = p1 == 0 ? PtpOp::VUC_StartSpotWb : PtpOp::VUC_EndSpotWb;
        break;
    case DC_ACT_CHANGE_SPOT_WB_AREA:
        op = PtpOp::VUC_ChangeSpotWbArea;
        params = {p1, p2};
        break;
    case DC_ACT_MEASURE_SPOT_WB:
        op = PtpOp::VUC_MeasureSpotWb;
        readyFirst = true;
        break;
    case DC_ACT_END_SPOT_WB_RESULT_DISP:
        op = PtpOp::VUC_EndSpotWbResultDisp;
        readyFirst = true;
        break;
    case DC_ACT_CANCEL_IMAGES_IN_SDRAM:
        op = PtpOp::VUC_CancelImagesInSdram;
        params = {p1};
        break;
    case DC_ACT_TEST_FLASH:
        op = PtpOp::VUC_TestFlash;
        params = {p1, p2};
        break;
    case DC_ACT_CHECK_READY:
        op = PtpOp::VUC_DeviceReady;
        break;
    case DC_ACT_SAVE_CAMERA_SETTING:
        op = PtpOp::VUC_SaveCameraSetting;
        break;
    case DC_ACT_CHANGE_AE_LOCK:
        op = PtpOp::VUC_ChangeAELock;
        params = {p1, p2};
        break;
    case DC_ACT_START_TRACKING:
        op = PtpOp::VUC_StartTracking;
        params = {p1, p2};
        break;
    case DC_ACT_END_TRACKING:
        op = PtpOp::VUC_EndTracking;
        break;
    case DC_ACT_CHANGE_MONITOR_OFF:
        op = PtpOp::VUC_ChangeMonitorOff;
        params = {p1};
        break;
    case DC_ACT_FLICKER_REDUCTION_SS:
        op = PtpOp::VUC_SetFlickerReductionShutterSpeed;
        params = {p1, p2};
        break;
    case DC_ACT_INITIATE_OPEN_CAPTURE:
        op = PtpOp::VUC_InitiateOpenCaptureV;
        params = {p1};
        break;
    case DC_ACT_TERMINATE_OPEN_CAPTURE:
        op = PtpOp::VUC_TerminateOpenCaptureV;
        break;
    case DC_ACT_POWER_ZOOM_DRIVE:
        op = PtpOp::VUC_PowerZoomDrive;
        params = {p1, p2, p3};
        break;
    case DC_ACT_MIRROR_UP_CANCEL:
        op = PtpOp::VUC_MirrorUpCancel;
        readyFirst = modelFlag;
        polls = 20;
        break;
    default:
        return invalid(__LINE__, 0x02F508FAu);
    }
    if (readyFirst)
        readyProbe(session);
    DcPtpCommand command = makeCommand(op);
    if (zeroOp)
        command.usOpCode = 0;
    for (size_t i = 0; i < params.size() && i < 4; ++i)
        command.aulParam[i] = params[i];
    const DcResult result = SendSyncCmd(&session, command);
    const uint32_t cls = dcClass(result);
    if (dcSucceeded(result)) {
        if (a == DC_ACT_MOVIE_REC_IN_CARD && p1 == 0)
            session.bSequenceActive = true;
        if (a == DC_ACT_SPOT_WB && p1 > 1) {
            dclog::format("%d %d %s %s %d %s %u", dclog::kError, dclog::kCatFailure, kUnit, "CmdExecute", __LINE__,
                          "DC_ACT_SPOT_WB fail ulParam1 = ", p1);
            return result;
        }
        if (polls != 0)
            return waitReady(session, a, p1, polls);
        return result;
    }
    if (a == DC_ACT_PRE_CAPTURE && (cls == 10 || cls == DC_ERR_INVALID_STATUS || cls == DC_ERR_BUSY)) {
        dclog::error(kUnit, "CmdExecute", __LINE__, "DC_ERR_MEASURE_WB_NG");
        return 0x08F50935u;
    }
    if (cls == DC_ERR_BUSY) {
        const bool capture = a == DC_ACT_TAKE_PICTURE || a == DC_ACT_AF_TAKE_PICTURE || a == DC_ACT_CAPTURE_ASYNC ||
                             a == DC_ACT_AF_CAPTURE_ASYNC || a == DC_ACT_INITIATE_OPEN_CAPTURE ||
                             a == DC_ACT_TERMINATE_OPEN_CAPTURE || (a == DC_ACT_AUTO_FOCUS && focusAtOnce && p2 == 1);
        if (capture) {
            dclog::error(kUnit, "CmdExecute", __LINE__, "DC_ERR_INVALID_STATUS");
            return 0x0BF5094Bu;
        }
        if (a == DC_ACT_SPOT_WB && p1 == 1)
            return waitReady(session, a, p1, 10, PtpOp::VUC_EndSpotWb);
    }
    if (a == DC_ACT_MOVIE_REC_IN_CARD && p1 == 0 && cls >= DC_ERR_MOVIE_REC_0 && cls <= DC_ERR_MOVIE_REC_2) {
        session.bSequenceActive = true;
        return result;
    }
    dclog::format("%d %d %s %s %d %s %u", dclog::kError, dclog::kCatFailure, kUnit, "CmdExecute", __LINE__,
                  "ulRet = ", result);
    return result;
}
