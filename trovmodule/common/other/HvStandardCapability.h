#pragma once
// Shared parts of the standard object capabilities: information record with
// the resource description, the callback-record get and set, and logging.
#include <cstdint>

#include "CHvError.h"
#include "HvInterfaces.h"
#include "HvTrovConstants.h"

namespace hvstd {

struct Identity {
    uint32_t capabilityId;
    uint32_t type;
    uint32_t operations;
    uint32_t resourceId;
};

// Codes of one procedure capability's failures.
struct ProcedureCodes {
    uint32_t setBadType;
    uint32_t getBadType;
    uint32_t otherCommand;
};

// Fills the record (visibility 1) and loads the description; kind 7 with
// noManagerCode when the resource manager cannot be made.
bool fillInfo(tagHvTROVCapInfo* info, const Identity& identity, CHvError& error, uint32_t noManagerCode,
              const char* noManagerLog = nullptr, const char* loadFailLog = nullptr);

// Get (7) and set (6) of a callback record (data type 13; set with 0 clears
// the procedure and keeps the reference). Answers 1 or 2.
int32_t procedureOperation(uint32_t command, uint32_t dataType, void* data, HvTROVGenericProc& proc,
                           void*& reference, CHvError& error, const ProcedureCodes& codes);

void logFailure(const char* function, int line, const char* text);

} // namespace hvstd
