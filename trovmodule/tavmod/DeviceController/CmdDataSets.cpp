// The data-set commands: one vendor or standard operation each, moving a
// block of camera data for the device object, and the camera-mode lock state.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DcInternal.h"
#include "DcLog.h"
#include "ptp/ByteReader.h"
#include "ptp/ByteWriter.h"

namespace {

constexpr const char* kUnit = "Dc_Selector";
constexpr uint32_t kPropDateTime = 0x5011;

DcResult refuse(const char* function, int line, const char* text = "DC_ERR_INVALID_PARAM")
{
    if (text != nullptr)
        dclog::error(kUnit, function, line, text);
    return dcResult(DC_ERR_INVALID_PARAM, Dc_Selector, static_cast<uint32_t>(line));
}

// Sends one operation of the normal session; logs a failure.
DcResult send(const char* function, DcPtpCommand& command, const char* failure = "SendSyncCmd failed.")
{
    const DcResult result = SendSyncCmd(dcState().NormalSession.get(), command);
    if (!dcSucceeded(result))
        dclog::text(dclog::kError, dclog::kCatError, kUnit, function, __LINE__, failure);
    return result;
}

DcPtpCommand command(PtpOp op, std::initializer_list<uint32_t> params, void* data = nullptr, uint32_t size = 0)
{
    DcPtpCommand c = makeCommand(op, data, size);
    size_t i = 0;
    for (uint32_t p : params)
        c.aulParam[i++] = p;
    return c;
}

bool lookProfileNumber(uint32_t number) { return (number >= 1 && number <= 8) || (number >= 101 && number <= 120) || (number >= 201 && number <= 209); }

uint16_t digits(const char* text, size_t from, size_t count)
{
    uint16_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[from + i];
        if (c < '0' || c > '9')
            return value;
        value = static_cast<uint16_t>(value * 10 + (c - '0'));
    }
    return value;
}

} // namespace

bool validSession(uint32_t session) { return session == 1 && dcState().NormalSession != nullptr; }

DcResult CmdGetSetDate(void* record)
{
    auto* r = static_cast<DcDateTime*>(record);
    if (r == nullptr || !validSession(r->ulSession))
        return refuse("CmdGetSetDate", __LINE__);
    if (r->ulSet == 0) {
        uint8_t data[37] = {};
        DcPtpCommand c = command(PtpOp::STC_GetDevicePropValue, {kPropDateTime}, data, sizeof data);
        const DcResult result = send("CmdGetSetDate", c, "SendSyncCmd failed");
        if (!dcSucceeded(result))
            return result;
        // "YYYYMMDDThhmmss"; a text that cannot be read gives zeros.
        std::string read;
        solvane::ptp::ByteReader(receivedData(c, sizeof data)).readString(read);
        char text[18] = {};
        std::memcpy(text, read.data(), std::min(read.size(), sizeof text - 1));
        r->usYear = digits(text, 0, 4);
        r->usMonth = digits(text, 4, 2);
        r->usDay = digits(text, 6, 2);
        r->usHour = digits(text, 9, 2);
        r->usMinute = digits(text, 11, 2);
        r->usSecond = digits(text, 13, 2);
        return 0;
    }
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", r->usYear % 10000, r->usMonth % 100, r->usDay % 100,
                  r->usHour % 100, r->usMinute % 100, r->usSecond % 100);
    char text[16] = {};
    std::memcpy(text, stamp, 8);
    text[8] = 'T';
    std::memcpy(text + 9, stamp + 8, 6);
    solvane::ptp::ByteWriter writer;
    writer.writeString(std::string_view(text, 15));
    std::vector<uint8_t> data = writer.take();
    DcPtpCommand c = command(PtpOp::STC_SetDevicePropValue, {kPropDateTime}, data.data(),
                             static_cast<uint32_t>(data.size()));
    return send("CmdGetSetDate", c, "SendSyncCmd failed");
}

DcResult CmdGetLock(void* record)
{
    auto* r = static_cast<DcGetLock*>(record);
    if (r == nullptr || !validSession(r->ulSession))
        return refuse("CmdGetLock", __LINE__);
    r->ulLock = dcState().NormalSession->ulCameraModeLock;
    return 0;
}

DcResult CmdSetPresetWB(void* record)
{
    auto* r = static_cast<DcPresetWB*>(record);
    if (r == nullptr || !validSession(r->ulSession))
        return refuse("CmdSetPresetWB", __LINE__);
    if (r->ulPresetNo < 1 || r->ulPresetNo > 6 || r->ulValue > 0x3FFCFFFFu || (r->ulValue & 0xFFFF) > 16380 ||
        r->ulDataSize >= 13441)
        return refuse("CmdSetPresetWB", __LINE__);
    if (r->ulFlag == 0x10000)
        r->ulPresetNo += 0x10000;
    DcPtpCommand c = command(PtpOp::VUC_SetPreWbData, {r->ulPresetNo, r->ulValue, r->ulDataSize}, r->pData,
                             r->ulDataSize);
    return send("CmdSetPresetWB", c);
}

DcResult CmdGetSetLookPrfData(void* record)
{
    auto* r = static_cast<DcLookPrfData*>(record);
    if (r == nullptr || !validSession(r->ulSession))
        return refuse("CmdGetSetLookPrfData", __LINE__);
    const bool numberOk = lookProfileNumber(r->ulProfileNo) || (r->ulProfileNo == 100 && r->ulParam2 == 1);
    if (!numberOk || r->ulDataSize > 614 || r->ulParam1 > 1 || r->ulParam2 > 1 || r->pData == nullptr)
        return refuse("CmdGetSetLookPrfData", __LINE__);
    DcPtpCommand c = command(r->ulSet == 0 ? PtpOp::VUC_GetLookPrfData : PtpOp::VUC_SetLookPrfData,
                             {r->ulProfileNo, r->ulParam1, r->ulParam2}, r->pData, r->ulDataSize);
    const DcResult result = send("CmdGetSetLookPrfData", c);
    if (!dcSucceeded(result))
        return result;
    if (r->ulDataSize > 35 && c.ulDataSize > 35) {
        if (r->pData[35] == 1)
            r->ulDataSize = 614;
        else if (r->pData[35] == 0)
            r->ulDataSize = 36;
    }
    return 0;
}

namespace {

DcResult lookProfileInfo(void* record, const char* function, bool checkNumber)
{
    auto* r = static_cast<DcLookPrfInfo*>(record);
    if (r == nullptr || !validSession(r->ulSession))
        return refuse(function, __LINE__);
    const bool numberOk = (lookProfileNumber(r->ulProfileNo) && r->ulParam <= 1) ||
                          (r->ulProfileNo == 100 && r->ulParam == 1);
    if (r->ulDataSize != 28 || r->pData == nullptr || (checkNumber && !numberOk))
        return refuse(function, __LINE__);
    DcPtpCommand c = command(PtpOp::VUC_GetLookPrfCap, {r->ulProfileNo, r->ulParam}, r->pData, 28);
    return send(function, c);
}

// The shared shape of the flash-unit and other size-out reads.
template <class Record>
DcResult readBlock(Record* r, const char* function, PtpOp op, std::initializer_list<uint32_t> params)
{
    DcPtpCommand c = command(op, params, r->pData, r->ulSize);
    const DcResult result = send(function, c);
    if (dcSucceeded(result))
        r->ulSize = c.ulDataSize;
    return result;
}

DcResult attrValue(void* record, const char* function, PtpOp get, PtpOp set, uint32_t low, uint32_t high)
{
    auto* r = static_cast<DcXFAttrValue*>(record);
    if (r == nullptr || !validSession(r->ulSession))
        return refuse(function, __LINE__);
    if (r->ulSet > 1 || r->ulSize == 0 || r->pData == nullptr)
        return refuse(function, __LINE__, r->ulSet == 1 && get == PtpOp::VUC_GetXFGroupAttrValue ? nullptr
                                                                                                : "DC_ERR_INVALID_PARAM");
    if (r->ulSet == 1) {
        DcPtpCommand c = command(set, {}, r->pData, r->ulSize);
        return send(function, c);
    }
    if (r->ulAttribute != 0 && (r->ulAttribute < low || r->ulAttribute > high))
        return refuse(function, __LINE__);
    return readBlock(r, function, get, {r->ulParam1, r->ulAttribute});
}

DcResult attrDesc(void* record, const char* function, PtpOp op)
{
    auto* r = static_cast<DcXFAttrDesc*>(record);
    if (r == nullptr || !validSession(r->ulSession))
        return refuse(function, __LINE__);
    if (r->ulSize == 0 || r->pData == nullptr)
        return refuse(function, __LINE__);
    return readBlock(r, function, op, {r->ulParam1, r->ulParam2});
}

} // namespace

DcResult CmdGetLookPrfInfo(void* record) { return lookProfileInfo(record, "CmdGetLookPrfInfo", true); }

DcResult CmdGetMovieLookPrfInfo(void* record) { return lookProfileInfo(record, "CmdGetMovieLookPrfInfo", false); }

DcResult CmdGetXFHandles(void* record)
{
    auto* r = static_cast<DcXFHandles*>(record);
    if (r == nullptr || !validSession(r->ulSession))
        return refuse("CmdGetXFHandles", __LINE__);
    if (r->ulSize == 0 || r->pData == nullptr)
        return refuse("CmdGetXFHandles", __LINE__);
    return readBlock(r, "CmdGetXFHandles", PtpOp::VUC_GetXFHandles, {r->ulParam});
}

DcResult CmdGetXFAttrDesc(void* record) { return attrDesc(record, "CmdGetXFAttrDesc", PtpOp::VUC_GetXFAttrDesc); }

DcResult CmdGetXFGroupAttrDesc(void* record)
{
    return attrDesc(record, "CmdGetXFGroupAttrDesc", PtpOp::VUC_GetXFGroupAttrDesc);
}

DcResult CmdGetSetXFAttrValue(void* record)
{
    return attrValue(record, "CmdGetSetXFAttrValue", PtpOp::VUC_GetXFAttrValue, PtpOp::VUC_SetXFAttrValue, 0x1001,
                     0x1005);
}

DcResult CmdGetSetXFGroupAttrValue(void* record)
{
    return attrValue(record, "CmdGetSetXFGroupAttrValue", PtpOp::VUC_GetXFGroupAttrValue,
                     PtpOp::VUC_SetXFGroupAttrValue, 0x4001, 0x4009);
}

DcResult CmdGetLiveViewSize(void* record)
{
    auto* r = static_cast<DcLiveViewSize*>(record);
    if (r == nullptr || !validSession(r->ulSession))
        return refuse("CmdGetLiveViewSize", __LINE__);
    DcPtpCommand c = command(PtpOp::VUC_GetLiveViewCompressedSize, {}, &r->ulSize, sizeof r->ulSize);
    return send("CmdGetLiveViewSize", c);
}

DcResult CmdGetManualSettingLensData(void* record)
{
    auto* r = static_cast<DcLensData*>(record);
    if (r == nullptr || !validSession(r->ulSession) || r->ulZero != 0)
        return refuse("CmdGetManualSettingLensData", __LINE__);
    return readBlock(r, "CmdGetManualSettingLensData", PtpOp::VUC_GetManualSettingLensData, {r->ulParam});
}

DcResult CmdGetSetSkinToneBalanceDataSet(void* record)
{
    dclog::error(kUnit, "CmdGetSetSkinToneBalanceDataSet", __LINE__, "CmdGetSetSkinToneBalanceDataSet called");
    auto* r = static_cast<DcSkinToneBalance*>(record);
    if (r == nullptr || !validSession(r->ulSession))
        return refuse("CmdGetSetSkinToneBalanceDataSet", __LINE__, "DC_ERR_INVALID_PARAM STBData 0");
    if (r->ulSet > 1)
        return refuse("CmdGetSetSkinToneBalanceDataSet", __LINE__);
    if (r->ulSet == 1) {
        if (r->ulSize == 0 || r->pData == nullptr)
            return refuse("CmdGetSetSkinToneBalanceDataSet", __LINE__, "DC_ERR_INVALID_PARAM STBData");
        DcPtpCommand c = command(PtpOp::VUC_SetSkinToneBalanceData, {r->ulParam1, r->ulParam2}, r->pData, r->ulSize);
        return send("CmdGetSetSkinToneBalanceDataSet", c);
    }
    return readBlock(r, "CmdGetSetSkinToneBalanceDataSet", PtpOp::VUC_GetSkinToneBalanceData,
                     {r->ulParam1, r->ulParam2, r->ulParam3});
}

DcResult CmdGetSpecialShootingInfoDataSet(void* record)
{
    dclog::error(kUnit, "CmdGetSpecialShootingInfoDataSet", __LINE__, "CmdGetSpecialShootingInfoDataSet called");
    auto* r = static_cast<DcSpecialShootingInfo*>(record);
    if (r == nullptr || !validSession(r->ulSession))
        return refuse("CmdGetSpecialShootingInfoDataSet", __LINE__,
                      "DC_ERR_INVALID_PARAM CmdGetSpecialShootingInfoDataSet 0");
    if (r->ulZero != 0)
        return refuse("CmdGetSpecialShootingInfoDataSet", __LINE__);
    return readBlock(r, "CmdGetSpecialShootingInfoDataSet", PtpOp::VUC_GetOpenCaptureInfo, {r->usParam});
}

DcResult CmdGetStorageInfoDataSet(void* record)
{
    dclog::error(kUnit, "CmdGetStorageInfoDataSet", __LINE__, "CmdGetStorageInfoDataSet called");
    auto* r = static_cast<DcStorageInfo*>(record);
    if (r == nullptr || !validSession(r->ulSession))
        return refuse("CmdGetStorageInfoDataSet", __LINE__, "DC_ERR_INVALID_PARAM CmdGetStorageInfoDataSet 0");
    if (r->ulZero != 0)
        return refuse("CmdGetStorageInfoDataSet", __LINE__);
    return readBlock(r, "CmdGetStorageInfoDataSet", PtpOp::STC_GetStorageInfo, {r->ulStorageID});
}

DcResult CmdGetStorageIDList(void* record)
{
    dclog::error(kUnit, "CmdGetStorageIDList", __LINE__, "CmdGetStorageIDList called");
    auto* r = static_cast<DcStorageIDList*>(record);
    if (r == nullptr || !validSession(r->ulSession))
        return refuse("CmdGetStorageIDList", __LINE__, "DC_ERR_INVALID_PARAM CmdGetStorageIDList 0");
    if (r->ulZero != 0)
        return refuse("CmdGetStorageIDList", __LINE__);
    return readBlock(r, "CmdGetStorageIDList", PtpOp::VUC_GetVendorStorageIDs, {});
}
