#pragma once

// Procedure types that cross the module boundary: the ones the client hands to
// the SDK, and the ones the module objects call through their procedure
// capabilities. References are passed back unchanged.
#include <cstddef>
#include <cstdint>

struct tagHvTROVObject;
struct tagHvTROVUIRequestInfo;
struct tagHvTROVLiveViewData;
struct RangeValueResult; // answer of a range-value lookup, owned by the module

// Stand-in type for a procedure stored without its signature (callback record).
using HvTROVGenericProc = void (*)();

// --- Procedures of the module objects (and of the SDK client alike) --------
using HvTROVEventProc = void (*)(void* pReference, uint32_t ulEvent, uint64_t ullDatum);
using HvTROVProgressProc = int32_t (*)(uint32_t ulCommand, uint32_t ulParam, void* pReference,
                                       uint32_t ulDone, uint32_t ulTotal);
// The answer is one of kHvTROVUIAnswer_*; 32 bits wide.
using HvTROVUIRequestProc = uint32_t (*)(void* pReference, tagHvTROVUIRequestInfo* pInfo);
// Data procedure of an image or thumbnail object: the first word of the
// data-information record holds ulDataKind when it is called.
using HvTROVDataProc = int32_t (*)(void* pReference, void* pDataInfo, void* pData,
                                   uint32_t ulDataKind, uint32_t ulValue1, uint32_t ulValue2);
// Completion of a TROVEntryPointE command (exactly once per command given one).
using HvTROVCompletionProc = void (*)(tagHvTROVObject* pObject, uint32_t ulCommand, uint32_t ulParam,
                                      uint32_t ulDataType, void* pData, uint64_t ullReference,
                                      int32_t lResult);

// --- Procedures of the SDK client ------------------------------------------
// Every record the module returns is allocated with the client's allocator and
// released by the client's free procedure, which is told the record's
// eHvTROVDataType.
using HvTROVAllocProc = void* (*)(size_t ulBytes);
using HvTROVFreeProc = void (*)(void* pBlock, uint32_t ulDataType);
using HvTROVCSCompletionProc = void (*)(void* pReference, int32_t lResult);
using HvTROVCSDataProc = int32_t (*)(void* pReference, void* pDataInfo, void* pData);
// The client owns the record and its image data from the call on.
using HvTROVLiveViewDataProc = int32_t (*)(void* pReference, tagHvTROVLiveViewData* pData);

// --- Callbacks the control service registers with the object model ---------
using HvTROVRangeValueProc = RangeValueResult* (*)(const char* pszSection, const char* pszSubSection,
                                                   uint32_t ulCapabilityId);
// The connected model's capability list (kept by the model-layer reader).
using HvTROVModelCapListProc = void* (*)();
using HvTROVConnectedCameraProc = void (*)(uint32_t ulSourceId, const char* pszModelName,
                                           const char* pszFirmwareVersion);
using HvTROVModelVariantProc = uint64_t (*)();
// printf-like: "%d %d %s %s %d" (level, category, file, function, line) first.
using HvTROVLogProc = void (*)(const char* pszFormat, ...);
