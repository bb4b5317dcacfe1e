// Commands 7, 8 and 21: object information, object data (thumbnail, partial
// object, live-view image, fast partial read) and recording information. The
// entry routes images in camera memory to the pre-read unit first.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "DcConfig.h"
#include "DcInternal.h"
#include "DcLog.h"
#include "DcPropConvert.h"
#include "DcThumbnail.h"
#include "ptp/ObjectInfo.h"
#include "ptp/PtpText.h"

namespace {

constexpr const char* kUnit = "Dc_Selector";
constexpr uint32_t kObjectInfoSize = 1076;

struct SizeRow {
    uint32_t width;
    uint32_t height;
};

// Rows 11 to 20 are empty: an object of 0 x 0 takes index 11.
constexpr SizeRow kFallbackSizes[] = {{5568, 3712}, {4176, 2784}, {2784, 1856}, {3712, 3712}, {2784, 2784},
                                      {1856, 1856}, {5568, 3128}, {4176, 2344}, {2784, 1560}, {3840, 2160},
                                      {1920, 1080}, {0, 0},       {0, 0},       {0, 0},       {0, 0},
                                      {0, 0},       {0, 0},       {0, 0},       {0, 0},       {0, 0},
                                      {0, 0}};

} // namespace

int32_t FallbackImageSizeIndex(uint32_t width, uint32_t height)
{
    for (size_t i = 0; i < std::size(kFallbackSizes); ++i)
        if (kFallbackSizes[i].width == width && kFallbackSizes[i].height == height)
            return static_cast<int32_t>(i);
    return -1;
}

namespace {

uint32_t fileKindOf(uint32_t cls)
{
    switch (cls) {
    case 1:
        return 3;
    case 5:
        return 1;
    case 6:
        return 2;
    case 8:
        return 4;
    case 11:
        return 5;
    case 12:
        return 6;
    case 13:
        return 7;
    case 14:
        return 8;
    default:
        return 0;
    }
}

uint16_t digits(const std::string& text, size_t from, size_t count)
{
    uint16_t value = 0;
    for (size_t i = from; i < from + count && i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            break;
        value = static_cast<uint16_t>(value * 10 + (text[i] - '0'));
    }
    return value;
}

DcResult sendLogged(const char* function, DcPtpCommand& command)
{
    const DcResult result = SendSyncCmd(dcState().NormalSession.get(), command);
    if (!dcSucceeded(result))
        dclog::text(dclog::kError, dclog::kCatError, kUnit, function, __LINE__, "SendSyncCmd failed.");
    return result;
}

} // namespace

void FileNameAndDateOf(const solvane::ptp::ObjectInfo& set, DcFileInfo& info)
{
    const std::string_view name = solvane::ptp::cutUtf8(set.filename, sizeof info.achFileName - 1);
    std::memset(info.achFileName, 0, sizeof info.achFileName);
    std::memcpy(info.achFileName, name.data(), name.size());
    const std::string& date = set.captureDate;
    info.usYear = digits(date, 0, 4);
    info.usMonth = digits(date, 4, 2);
    info.usDay = digits(date, 6, 2);
    info.usHour = digits(date, 9, 2);
    info.usMinute = digits(date, 11, 2);
    info.usSecond = digits(date, 13, 2);
}

DcResult CmdGetFileInfo(DcFileInfo& info)
{
    if (!validSession(info.ulSession)) {
        dclog::error(kUnit, "CmdGetFileInfo", __LINE__, "DC_ERR_INVALID_PARAM");
        return 0x02F50A6Fu;
    }
    uint8_t data[kObjectInfoSize] = {};
    DcPtpCommand command = makeCommand(PtpOp::STC_GetObjectInfo, data, sizeof data);
    command.aulParam[0] = info.ulObjectHandle;
    const DcResult result = sendLogged("CmdGetFileInfo", command);
    if (!dcSucceeded(result))
        return result;
    const uint32_t cls = handleClass(info.ulObjectHandle);
    const uint32_t kind = fileKindOf(cls);
    if (kind == 0) {
        dclog::format("%d %d %s %s %d %s Error = %d", dclog::kError, dclog::kCatFailure, kUnit, "CmdGetFileInfo",
                      __LINE__, "DC_ERR_HARD_FIRMWARE", cls);
        return 0x0CF50AA8u;
    }
    info.ulFileKind = kind;
    // A cut dataset keeps the fields before the cut; the others read as 0 or empty.
    const solvane::ptp::ObjectInfo set =
        solvane::ptp::decodeObjectInfo(std::span<const uint8_t>(data, std::min<size_t>(command.ulDataSize, sizeof data)))
            .value;
    const uint32_t width = set.imagePixWidth;
    const uint32_t height = set.imagePixHeight;
    char size[32];
    std::snprintf(size, sizeof size, "%ux%u", width, height);
    dclog::format("%d %d %s %s %d buff = %s", dclog::kInfo, dclog::kCatSession, kUnit, "CmdGetFileInfo", __LINE__,
                  size);
    const DcPropConfigRecord* sizeRecord = getConfigPropInfoRec(0);
    if (sizeRecord != nullptr && !sizeRecord->conversions.empty()) {
        info.lImageSize = static_cast<int32_t>(ConvertImageSizeStringToLongByModel(sizeRecord, size));
    } else if (const int32_t row = FallbackImageSizeIndex(width, height); row >= 0) {
        info.lImageSize = row;
    }
    dclog::format("%d %d %s %s %d ulImageSize = %d", dclog::kInfo, dclog::kCatSession, kUnit, "CmdGetFileInfo",
                  __LINE__, info.lImageSize);
    info.ulObjectSize = set.objectCompressedSize;
    info.ulThumbSize = 57600;
    info.bFlag = ((kind == 1 || kind == 3 || kind == 7) && (info.ulObjectHandle & 0x04000000u)) ? 1 : 0;
    FileNameAndDateOf(set, info);
    return 0;
}

DcResult CmdGetPicture(DcGetPicture& p)
{
    if (!validSession(p.ulSession)) {
        dclog::error(kUnit, "CmdGetPicture", __LINE__, "DC_ERR_INVALID_PARAM");
        return 0x02F50B7Fu;
    }
    DcPtpCommand command;
    if (p.ulKind == 7) {
        if (p.ulSize == 0 && p.ulParam == 1)
            p.ulSize = 1;
        command = makeCommand(PtpOp::VUC_GetPartialObjectHighSpeed, p.pBuffer, p.ulSize);
        command.aulParam[0] = p.ulObjectHandle;
        command.aulParam[1] = p.ulSize;
        command.aulParam[2] = p.ulParam;
    } else {
        if (p.ulSize == 0 || p.pBuffer == nullptr) {
            dclog::error(kUnit, "CmdGetPicture", __LINE__, "DC_ERR_INVALID_PARAM");
            return 0x02F50B88u;
        }
        switch (p.ulKind) {
        case 0:
            command = makeCommand(PtpOp::STC_GetThumb, p.pBuffer, p.ulSize);
            command.aulParam[0] = p.ulObjectHandle;
            break;
        case 1:
            command = makeCommand(PtpOp::STC_GetPartialObject, p.pBuffer, p.ulSize);
            command.aulParam[0] = p.ulObjectHandle;
            command.aulParam[1] = p.ulOffset;
            command.aulParam[2] = p.ulSize;
            break;
        case 2:
            command = makeCommand(PtpOp::VUC_GetLiveViewImageEx, p.pBuffer, p.ulSize);
            break;
        default:
            dclog::error(kUnit, "CmdGetPicture", __LINE__, "DC_ERR_INVALID_PARAM");
            return 0x02F50BB6u;
        }
    }
    const uint32_t limit = DRV_TransferLimit();
    uint32_t received = 0;
    if (limit != 0 && p.ulSize > limit && p.ulKind == 1) {
        for (uint32_t done = 0; done < p.ulSize;) {
            const uint32_t piece = std::min(limit, p.ulSize - done);
            DcPtpCommand part = makeCommand(PtpOp::STC_GetPartialObject, p.pBuffer + done, piece);
            part.aulParam[0] = p.ulObjectHandle;
            part.aulParam[1] = p.ulOffset + done;
            part.aulParam[2] = piece;
            const DcResult result = sendLogged("CmdGetPicture", part);
            if (!dcSucceeded(result))
                return result;
            done += piece;
        }
        received = p.ulSize;
    } else {
        const DcResult result = sendLogged("CmdGetPicture", command);
        if (!dcSucceeded(result))
            return result;
        received = command.ulDataSize;
    }
    if (p.ulKind == 2) {
        // A live-view frame is shorter than the block offered for the largest
        // one: only its own bytes count.
        p.ulSize = std::min(received, p.ulSize);
    }
    if (p.ulKind == 7) {
        p.ulOffset = command.aulRespParam[1];
        p.ulSecondSize = command.aulRespParam[2];
    }
    if (p.ulKind == 0) {
        switch (DecodeThumbnailInPlace(p.pBuffer, p.ulSize, received)) {
        case ThumbResult::TooLarge:
            dclog::error(kUnit, "CmdGetPicture", __LINE__, "DC_ERR_NO_MEMORY");
            return 0x01F50C16u;
        case ThumbResult::NoMemory:
            dclog::error(kUnit, "CmdGetPicture", __LINE__, "DC_ERR_NO_MEMORY");
            return 0x01F50BFCu;
        case ThumbResult::Decoded:
        case ThumbResult::LeftAsJpeg:
            break;
        }
    }
    return 0;
}

DcResult CmdGetRecInfo(DcRecInfo& info)
{
    if (!validSession(info.ulSession)) {
        dclog::error(kUnit, "CmdGetRecInfo", __LINE__, "DC_ERR_INVALID_PARAM");
        return 0x02F50F3Eu;
    }
    ObjectRecInfo record;
    if (!dcState().NormalSession->TakeObjectRecInfo(info.ulObjectHandle, &record)) {
        dclog::error(kUnit, "CmdGetRecInfo", __LINE__, "DC_ERR_INVALID_PARAM");
        return 0x02F50F48u;
    }
    info.lIndex = record.lIndex;
    info.lCount = record.lCount;
    info.ullTotalSize = record.llTotalSize;
    return 0;
}

DcResult RouteGetFileInfo(void* record)
{
    auto* info = static_cast<DcFileInfo*>(record);
    if (info == nullptr)
        return 0x02F50A6Fu;
    if (isDirectHandleClass(handleClass(info->ulObjectHandle)))
        return CmdGetFileInfo(*info);
    return TransferFileInfo(*info);
}

DcResult RouteGetPicture(void* record)
{
    auto* picture = static_cast<DcGetPicture*>(record);
    if (picture == nullptr)
        return 0x02F50B7Fu;
    if (isDirectHandleClass(handleClass(picture->ulObjectHandle)))
        return CmdGetPicture(*picture);
    switch (picture->ulKind) {
    case 1:
        return TransferImage(*picture);
    case 5:
        return AbortPreRead(picture->ulObjectHandle);
    case 6:
        return NextPreRead(picture->ulObjectHandle);
    case 0: {
        bool complete = false;
        if (!PreReadHasHead(&complete))
            return 0x12F3008Au;
        if (complete)
            return 0x12F30093u;
        return CmdGetPicture(*picture);
    }
    default:
        return CmdGetPicture(*picture);
    }
}

DcResult RouteGetRecInfo(void* record)
{
    auto* info = static_cast<DcRecInfo*>(record);
    if (info == nullptr)
        return 0x02F50F3Eu;
    if (isDirectHandleClass(handleClass(info->ulObjectHandle)))
        return CmdGetRecInfo(*info);
    return 0;
}
