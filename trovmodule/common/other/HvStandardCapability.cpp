/*
 * Supplies what the standard capabilities have in common: filling the information record and
 * getting, setting or clearing a stored client procedure. Neither function keeps state; the caller
 * hands in its own error part and stored fields, and failures are written there under the caller's
 * codes.
 */
#include "HvStandardCapability.h"

#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvModuleLog.h"

namespace hvstd {

void logFailure(const char* function, int line, const char* text)
{
    hvlog::failure(hvlog::kUnitCapability, function, line, text);
}

bool fillInfo(tagHvTROVCapInfo* info, const Identity& identity, CHvError& error, uint32_t noManagerCode,
              const char* noManagerLog, const char* loadFailLog)
{
    // These four fields are filled before anything can fail, so they are set even when false is
    // returned.
    info->ulID = identity.capabilityId;
    info->ulType = identity.type;
    info->ulVisibility = 1;
    info->ulOperations = identity.operations;
    HvComPtr<IHvResourceManager> resources;
    if (HvCoCreateInstance(0x8003, hv::kIID_ResourceManager, resources.out()) != hv::kHvOk) {
        if (noManagerLog != nullptr) {
            logFailure("GetInfo", static_cast<int>(noManagerCode & 0xFFFF), noManagerLog);
        }
        error.SetError(hv::kErrOutOfMemory, noManagerCode, 0);
        return false;
    }
    // Emptied before the load, so a load that writes nothing leaves an empty text and not leftover
    // bytes.
    info->szDescription[0] = '\0';
    if (!resources->LoadResourceString(identity.resourceId, info->szDescription, sizeof info->szDescription)) {
        if (loadFailLog != nullptr) {
            logFailure("GetInfo", __LINE__, loadFailLog);
        }
        error.CopyError(resources.get());
        return false;
    }
    info->szDescription[sizeof info->szDescription - 1] = '\0';
    return true;
}

// The proc and reference arguments are the capability's own stored fields, so a set takes effect
// here directly.
int32_t procedureOperation(uint32_t command, uint32_t dataType, void* data, HvTROVGenericProc& proc,
                           void*& reference, CHvError& error, const ProcedureCodes& codes)
{
    auto* record = static_cast<tagHvTROVCallback*>(data);
    if (command == hv::kCmdGet) {
        if (dataType != hv::kDataCallback || record == nullptr) {
            logFailure("Operation", static_cast<int>(codes.getBadType & 0xFFFF), "Error : UnexpectedDataType");
            error.SetError(hv::kErrDataType, codes.getBadType, 0);
            return hv::kOpFailed;
        }
        record->pfnProc = proc;
        record->pReference = reference;
        return hv::kOpDone;
    }
    if (command == hv::kCmdSet) {
        // A callback type with null data matches neither accepted form and ends in the data type
        // error below, with the stored procedure unchanged.
        if (dataType == hv::kDataCallback && record != nullptr) {
            proc = record->pfnProc;
            reference = record->pReference;
            return hv::kOpDone;
        }
        if (dataType == hv::kDataNone) {
            proc = nullptr;
            return hv::kOpDone;
        }
        logFailure("Operation", static_cast<int>(codes.setBadType & 0xFFFF), "Error : UnexpectedDataType");
        error.SetError(hv::kErrDataType, codes.setBadType, 0);
        return hv::kOpFailed;
    }
    error.SetError(hv::kErrNotSupported, codes.otherCommand, 0);
    return hv::kOpFailed;
}

} // namespace hvstd
