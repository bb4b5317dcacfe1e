// Command 10: reads or writes one camera property by selector on the camera of
// the normal session, converting between the PTP data phase and DcPropData.

#include <cstring>

#include "DcConfig.h"
#include "DcInternal.h"
#include "DcLog.h"
#include "DcPropConvert.h"
#include "DcPropTable.h"

namespace {

constexpr const char* kUnit = "Dc_Property";
constexpr uint32_t kBufferSize = 1024;

// The data-phase length a value read expects.
uint32_t transferLength(uint16_t type)
{
    if (type == DATA_TYPE_STR)
        return 512;
    if (const size_t width = PtpTypeWidth(type); width != 0)
        return static_cast<uint32_t>(width);
    dclog::text(dclog::kError, dclog::kCatError, kUnit, "CmdGetSetProp", __LINE__, "Default ulTransLen");
    return kBufferSize;
}

void logClamp(const char* text, int line)
{
    dclog::text(dclog::kError, dclog::kCatError, kUnit, "CmdGetSetProp", line, text);
}

// Each bound is checked in turn, so a value outside bounds that cross each
// other is logged for both.
template <typename T>
void clampTo(DcPropData& prop, const char* text)
{
    if (static_cast<T>(prop.lValue) < static_cast<T>(prop.lMinimum)) {
        logClamp(text, __LINE__);
        prop.lValue = prop.lMinimum;
    }
    if (static_cast<T>(prop.lValue) > static_cast<T>(prop.lMaximum)) {
        logClamp(text, __LINE__);
        prop.lValue = prop.lMaximum;
    }
}

void clampRange(DcPropData& prop)
{
    const uint16_t s = prop.usPropSel;
    if (s == 213 || s == 222 || s == 223 || s == 259 || s == 260)
        return;
    char text[128];
    if (s == 209) {
        std::snprintf(text, sizeof text, "ulValue = %u, ulMin = %u, ulMax = %u", static_cast<uint32_t>(prop.lValue),
                      static_cast<uint32_t>(prop.lMinimum), static_cast<uint32_t>(prop.lMaximum));
        clampTo<uint32_t>(prop, text);
        return;
    }
    std::snprintf(text, sizeof text, "lValue = %d, lMinimum = %d, lMaximum = %d", prop.lValue, prop.lMinimum,
                  prop.lMaximum);
    clampTo<int32_t>(prop, text);
}

} // namespace

const DcPropConfigRecord* getConfigPropInfoRec(uint16_t selector)
{
    const std::shared_ptr<DcModelConfig> model = CurrentDcModelConfig();
    if (!model || model->records.empty()) {
        dclog::format("%d %d %s %s %d Prop entry in config not found usDcPropSel = %d", dclog::kError,
                      dclog::kCatFailure, kUnit, "getConfigPropInfoRec", __LINE__, selector);
        return nullptr;
    }
    if (selector >= model->records.size()) {
        dclog::format("%d %d %s %s %d Prop not present in config, usDcPropSel = %d", dclog::kError,
                      dclog::kCatFailure, kUnit, "getConfigPropInfoRec", __LINE__, selector);
        return nullptr;
    }
    const DcPropConfigRecord& record = model->records[selector];
    if (record.usPropSel != selector) {
        dclog::format("%d %d %s %s %d Wrong prop index in config, usDcPropSel = %d configPropSel = %d",
                      dclog::kError, dclog::kCatFailure, kUnit, "getConfigPropInfoRec", __LINE__, selector,
                      record.usPropSel);
        return nullptr;
    }
    // The selection keeps its entry alive until the next selection or reload.
    return &record;
}

DcResult getSetPropOn(DcSession* session, DcPropParam& param)
{
    if (param.ulDeviceNo != 1 || session == nullptr) {
        dclog::error(kUnit, "CmdGetSetProp", __LINE__, "DC_ERR_INVALID_PARAM");
        return 0x02F40453u;
    }
    DcPropData& prop = param.stProp;
    const uint16_t s = prop.usPropSel;
    if (s >= kDcPropSelectorCount) {
        dclog::format("%d %d %s %s %d %s usDcPropSel = %d", dclog::kError, dclog::kCatFailure, kUnit,
                      "CmdGetSetProp", __LINE__, "DC_ERR_INVALID_PARAM", s);
        return 0x02F40460u;
    }
    const DcPropConfigRecord* record = getConfigPropInfoRec(s);
    if (record == nullptr) {
        const DcPropTableRow& row = DcPropTableRowOf(s);
        prop.usPropKind = row.usPropKind;
        prop.lDefault = row.lDefault;
        prop.lMinimum = row.lMinimum;
        prop.lMaximum = row.lMaximum;
        dclog::format("%d %d %s %s %d Camera entry not found in DC_PTP_Config.config", dclog::kError,
                      dclog::kCatFailure, kUnit, "CmdGetSetProp", __LINE__);
        return 0x1DF40477u;
    }
    prop.usPropKind = record->usPropKind;
    prop.lDefault = record->lDefault;
    prop.lMinimum = record->lMinimum;
    prop.lMaximum = record->lMaximum;
    if (s == 192) {
        if (param.ulSet != 0)
            session->DC_IsCancelSdram = prop.lValue == 1;
        else
            prop.lValue = session->DC_IsCancelSdram ? 1 : 0;
        return 0;
    }
    if (s == 186 && param.ulSet == 1)
        session->SetCardSdramFlag(prop.lValue);
    if (record->ulPtpCode == 0)
        return 0x02000000u;

    uint8_t buffer[kBufferSize] = {};
    const uint32_t model = session->ulCameraModel;
    if (param.ulSet != 0) {
        if (record->bSettable == 0) {
            dclog::format("%d %d %s %s %d %s usPropSel = %d", dclog::kError, dclog::kCatFailure, kUnit,
                          "CmdGetSetProp", __LINE__, "DC_ERR_INVALID_PARAM", s);
            return 0x02F405A8u;
        }
        if (prop.usPropKind == DcPropRange && (prop.lValue < prop.lMinimum || prop.lValue > prop.lMaximum)) {
            dclog::format("%d %d %s %s %d %s  usPropSel = %d", dclog::kError, dclog::kCatFailure, kUnit,
                          "CmdGetSetProp", __LINE__, "DC_ERR_INVALID_PARAM", s);
            return 0x02F405B0u;
        }
        const uint32_t length = MakePTPPropData(prop, buffer, sizeof buffer, model);
        if (length == 0) {
            dclog::error(kUnit, "CmdGetSetProp", __LINE__, "DC_ERR_INVALID_PARAM");
            return 0x02F405DBu;
        }
        PtpOp op = PtpOp::STC_SetDevicePropValue;
        if (record->ulPtpCode > 0xFFFF && (record->usOpCode == PtpOpCode(PtpOp::VUC_GetDevicePropDescEx) ||
                                           record->usOpCode == PtpOpCode(PtpOp::VUC_GetDevicePropValueEx))) {
            dclog::format("%d %d %s %s %d VUC_SetDevicePropValueEx usPropSel = %d", dclog::kInfo,
                          dclog::kCatFailure, kUnit, "CmdGetSetProp", __LINE__, s);
            op = PtpOp::VUC_SetDevicePropValueEx;
        }
        DcPtpCommand command = makeCommand(op, buffer, length);
        command.aulParam[0] = record->ulPtpCode;
        const DcResult result = SendSyncCmd(session, command);
        if (dcSucceeded(result))
            return 0;
        dclog::format("%d %d %s %s %d %s %d", dclog::kError, dclog::kCatDriver, kUnit, "CmdGetSetProp", __LINE__,
                      "SendSyncCmd failed ulRet", result >> 24);
        return result;
    }

    const bool descOp = record->usOpCode == PtpOpCode(PtpOp::STC_GetDevicePropDesc) ||
                        record->usOpCode == PtpOpCode(PtpOp::VUC_GetDevicePropDescEx);
    const uint32_t length = descOp ? kBufferSize : transferLength(record->usDataTypeCode);
    DcPtpCommand command;
    command.usOpCode = record->usOpCode;
    command.aulParam[0] = record->ulPtpCode;
    command.ulDataSize = length;
    command.pData = buffer;
    const DcResult result = SendSyncCmd(session, command);
    if (!dcSucceeded(result)) {
        dclog::format("%d %d %s %s %d %s %d", dclog::kError, dclog::kCatDriver, kUnit, "CmdGetSetProp", __LINE__,
                      "SendSynCmd API failed", result);
        return result;
    }
    const size_t received = std::min<size_t>(command.ulDataSize, sizeof buffer);
    const bool extended = record->usOpCode == PtpOpCode(PtpOp::VUC_GetDevicePropDescEx) ||
                          record->usOpCode == PtpOpCode(PtpOp::VUC_GetDevicePropValueEx) ||
                          record->usOpCode == PtpOpCode(PtpOp::VUC_SetDevicePropValueEx);
    const bool converted = extended ? MakeDCPropData4ByteCode(buffer, received, prop, model)
                                    : MakeDCPropData(buffer, received, prop, model);
    if (!converted) {
        dclog::error(kUnit, "CmdGetSetProp", __LINE__, "DC_ERR_INVALID_PARAM");
        return 0x02F40547u;
    }
    if (prop.usPropKind == DcPropEnum && s != 0 && s != 1 && s != 149 && s != 296)
        session->TrackPropDesc(prop);
    if (prop.usPropKind == DcPropRange)
        clampRange(prop);
    if (s == 186)
        session->SetCardSdramFlag(prop.lValue);
    return 0;
}

DcResult CmdGetSetProp(void* record)
{
    auto* param = static_cast<DcPropParam*>(record);
    if (param == nullptr)
        return 0x02F40453u;
    return getSetPropOn(dcState().NormalSession.get(), *param);
}
