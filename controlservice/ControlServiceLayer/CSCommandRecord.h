#pragma once
// The command record of an SDK call: handed to the synchronous executor or
// copied whole onto the input queue. Its first fields line up with the
// module's execute input, from which the gateway builds each module call.
#include <cstddef>
#include <cstdint>

#include "HvTROVSdk.h"

struct CSCommandRecord {
    tagHvTROVObject* pObject = nullptr;
    uint32_t ulCommand = 0;
    uint32_t ulCapability = 0;
    // A synchronous enumeration leaves its list pointer in this whole slot.
    uint64_t ullDataType = 0;
    void* pData = nullptr;
    HvTROVCSCompletionProc pfnClientCompletion = nullptr;
    HvTROVCompletionProc pfnModuleCompletion = nullptr;
    // The client's reference; while a module call runs asynchronously, the
    // completion handle of its output-queue entry.
    uint64_t ullReference = 0;
    // 1 while pending on the output queue, else the call's result.
    int32_t lQueuedFlag = 0;
    uint32_t ulPadding = 0;
    // A buffer the record owns (the movie folder of 1018).
    char* pExtra = nullptr;

    uint32_t dataType() const { return static_cast<uint32_t>(ullDataType); }
};
static_assert(sizeof(CSCommandRecord) == 72);
static_assert(offsetof(CSCommandRecord, ulCommand) == 8);
static_assert(offsetof(CSCommandRecord, pData) == 24);
static_assert(offsetof(CSCommandRecord, ullReference) == 48);
static_assert(offsetof(CSCommandRecord, lQueuedFlag) == 56);
static_assert(offsetof(CSCommandRecord, pExtra) == 64);
