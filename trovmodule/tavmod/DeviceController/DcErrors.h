#pragma once

// Driver results and PTP responses turned into DcResult classes.

#include <cstdint>

#include "DcTypes.h"
#include "HvDriverEntry.h"

// The response record: code, number of parameters, parameters.
struct DcPtpResponse {
    uint16_t usRespCode = 0;
    uint32_t ulParamCount = 0;
    uint32_t aulParam[5] = {};
};

DcResult GetDcError(HVD_RESULT driverResult);
DcResult GetDcErrorPTP(const DcPtpResponse& response);
DcResult GetDcErrorPTPEx(uint16_t opCode, const DcPtpResponse& response);
