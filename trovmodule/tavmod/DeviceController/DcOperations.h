#pragma once

// The named PTP operations and the command information table: the one road
// from an operation's name to its code, parameter count and data phase.

#include <cstdint>
#include <map>
#include <string>

enum DcDataPhase : uint32_t { DcPhaseNone = 0, DcPhaseIn = 1, DcPhaseOut = 2 };

enum class PtpOp : uint16_t {
#define PTP_OPERATION(name, params, phase) name,
#include "PtpOperations.def"
#undef PTP_OPERATION
    Count
};

struct DcCommandInfo {
    uint16_t usOpCode;
    uint16_t usParamCount;
    uint32_t ulDataPhase;
};

// The current code of a named operation (the model may have replaced it).
uint16_t PtpOpCode(PtpOp op);
// The first entry that carries the code, or null.
const DcCommandInfo* FindCommandInfo(uint16_t opCode);
// Puts every code back to its default: each model starts from the defaults,
// so a code replaced for one model never leaks into the next.
void ResetPtpCommandCodes();
// Replaces the codes of the names the map gives; other names are ignored.
void ApplyPtpCommandMap(const std::map<std::string, uint16_t>& map);
