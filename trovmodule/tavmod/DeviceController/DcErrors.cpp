#include "DcErrors.h"

#include <array>
#include <utility>

#include "DcLog.h"

namespace {

constexpr const char* kUnit = "Dc_Utility";
constexpr uint16_t kOpStartMovieRecInCard = 0x920A;

// PTP response codes with a class of their own; every other code is class 2.
constexpr std::array<std::pair<uint16_t, uint32_t>, 35> kResponseClasses{{
    {0x2003, DC_ERR_UNEXPECTED},          {0x2004, DC_ERR_UNEXPECTED},
    {0x2006, DC_ERR_UNEXPECTED},          {0x2007, DC_ERR_UNEXPECTED},
    {0x2009, DC_ERR_UNEXPECTED},          {0x200A, DC_ERR_UNEXPECTED},
    {0x200C, DC_ERR_STORE_FULL},          {0x200D, DC_ERR_INVALID_STATUS},
    {0x200E, DC_ERR_STORE_READ_ONLY},     {0x200F, DC_ERR_NOT_SUPPORTED},
    {0x2012, DC_ERR_INVALID_STATUS},      {0x2013, DC_ERR_STORE_NOT_AVAILABLE},
    {0x2019, DC_ERR_BUSY},                {0x201B, DC_ERR_UNEXPECTED},
    {0x201D, DC_ERR_UNEXPECTED},          {0x201F, DC_ERR_INVALID_STATUS},
    {0xA001, DC_ERR_HARD_FIRMWARE},       {0xA002, DC_ERR_CAMERA_A002},
    {0xA003, DC_ERR_INVALID_STATUS},      {0xA004, DC_ERR_NOT_SUPPORTED},
    {0xA006, DC_ERR_MEASURE_WB_NG},       {0xA007, DC_ERR_CAMERA_A007},
    {0xA008, DC_ERR_INVALID_STATUS},      {0xA00A, DC_ERR_NOT_SUPPORTED},
    {0xA00B, DC_ERR_CAMERA_A00B},         {0xA00C, DC_ERR_CAMERA_A00C},
    {0xA00E, DC_ERR_CAMERA_A00E},         {0xA021, DC_ERR_CAMERA_A021},
    {0xA022, DC_ERR_CAMERA_A022},         {0xA200, DC_ERR_CAMERA_A200},
    {0xA201, DC_ERR_CAMERA_A201},         {0xA202, DC_ERR_BUSY},
    {0xA207, DC_ERR_CAMERA_A207},         {0xA208, DC_ERR_CAMERA_A208},
    {0xA209, DC_ERR_CAMERA_A209},
}};

void logClass(const char* function, int line, uint32_t cls)
{
    dclog::format("%d %d %s %s %d %s %u", dclog::kError, dclog::kCatError, kUnit, function, line, "ucErr ", cls);
}

} // namespace

DcResult GetDcError(HVD_RESULT driverResult)
{
    const uint32_t origin = driverResult >> 16;
    const uint32_t code = driverResult & 0xFFFFu;
    uint32_t cls = 0;
    switch (origin) {
    case HVD_CODE_DEVICE:
        cls = code == HVD_ERR_SESSIONFAIL ? uint32_t{DC_ERR_NO_DEVICE} : 0u;
        break;
    case HVD_CODE_INTERFACE:
        cls = (code == HVD_ERR_UNEXPECTED || code == HVD_ERR_NODEVICE || code == HVD_INF_TIMEOUT)
                  ? uint32_t{DC_ERR_NO_DEVICE}
                  : 0u;
        break;
    case HVD_CODE_DRIVER:
        switch (code) {
        case HVD_ERR_UNSUPPORT:
        case HVD_ERR_SEQUENCE:
        case HVD_ERR_INVALIDPARAM:
        case HVD_ERR_VERSION:
        case HVD_ERR_UNEXPECTED:
            cls = DC_ERR_INVALID_PARAM;
            break;
        case HVD_ERR_NOMEMORY:
        case HVD_ERR_NORESOURCE:
        case HVD_INF_OVERBUFFER:
            cls = DC_ERR_NO_MEMORY;
            break;
        case HVD_ERR_NOINTERFACE:
            cls = DC_ERR_NO_INTERFACE;
            break;
        case HVD_INF_BUSY:
            cls = DC_ERR_BUSY;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    if (cls != 0)
        logClass("GetDcError", __LINE__, cls);
    return dcResult(cls);
}

DcResult GetDcErrorPTP(const DcPtpResponse& response)
{
    const uint16_t code = response.usRespCode;
    if (code == 0x2001 || code == 0)
        return 0;
    uint32_t cls = DC_ERR_INVALID_PARAM;
    for (const auto& [known, knownClass] : kResponseClasses) {
        if (known == code) {
            cls = knownClass;
            break;
        }
    }
    logClass("GetDcErrorPTP", __LINE__, cls);
    return (cls << 24) | code;
}

DcResult GetDcErrorPTPEx(uint16_t opCode, const DcPtpResponse& response)
{
    if (response.usRespCode != 0x2001)
        return GetDcErrorPTP(response);
    if (opCode == kOpStartMovieRecInCard && response.ulParamCount == 1 && response.aulParam[0] <= 2) {
        const uint32_t cls = DC_ERR_MOVIE_REC_0 + response.aulParam[0];
        logClass("GetDcErrorPTPEx", __LINE__, cls);
        return dcResult(cls);
    }
    return 0;
}
