/*
 * Guards calls into the camera module with two locks of the gateway: the entry lock around a
 * single call, and the command mutex around device enumeration and event checks.
 * InitializeAllReferences has to bind the gateway first; until then lockEntry fails and
 * executeCommand refuses to run. checkCommand is a separate step that executeCommand does not
 * repeat, so callers with unchecked records run it beforehand. The save folders have a mutex of
 * their own and work without a gateway.
 */
#include "CHVCommandControl.h"

#include "CSLConstants.h"
#include "CSLog.h"
#include "ComponentRegistry.h"

CHVCommandControl::~CHVCommandControl()
{
    dropGateway();
}

void CHVCommandControl::dropGateway()
{
    m_gateway.reset();
}

// False covers both an unbound gateway and a lock the gateway did not grant; callers cannot tell
// them apart.
bool CHVCommandControl::lockEntry()
{
    return m_gateway && m_gateway->LockObject();
}

bool CHVCommandControl::unlockEntry()
{
    return m_gateway && m_gateway->UnlockObject();
}

// With wait set, the call blocks and then answers true, so false can only mean that no gateway is
// bound.
bool CHVCommandControl::lockCommandMutex(bool wait)
{
    if (!m_gateway) {
        return false;
    }
    if (!wait) {
        return m_gateway->tryLockCommand();
    }
    m_gateway->lockCommand();
    return true;
}

// Answers true even with no gateway, so the result does not show that a lock was held.
bool CHVCommandControl::unlockCommandMutex()
{
    if (m_gateway) {
        m_gateway->unlockCommand();
    }
    return true;
}

// Can be called again at no cost, since a bound gateway is kept. A failure gives a plain 1, not
// one of the module's result codes.
int32_t CHVCommandControl::InitializeAllReferences()
{
    if (m_gateway) {
        return 0;
    }
    if (!m_gateway.hold(csl::kCidTROVInterface)) {
        CSL_FAIL(cslog::kFileService, "CHVCommandControl");
        return 1;
    }
    return 0;
}

int32_t CHVCommandControl::checkCommand(const void* record, uint32_t gatewayCommand)
{
    if (record == nullptr) {
        CSL_FAIL(cslog::kFileService, "Invalid arguments");
        return kHvTROVResult_InvalidArgument;
    }
    // Commands 0 to 9 pass. The registration commands 11 to 13 are refused here although
    // executeCommand handles them.
    if (gatewayCommand >= kGwCmdNothing) {
        CSL_FAIL(cslog::kFileService, "Not Supported");
        return kHvTROVResult_NotSupported;
    }
    return 0;
}

int32_t CHVCommandControl::executeCommand(uint32_t gatewayCommand, void* record, void* extra1, void* extra2,
                                          void* extra3)
{
    if (!lockEntry()) {
        CSL_FAIL(cslog::kFileService, "CHVCommandControl: Unable to lock");
        return kHvTROVResult_Unexpected;
    }
    int32_t result = 0;
    switch (gatewayCommand) {
    // The three share one path because the module's operation is taken from the record's
    // ulCommand. That is why runRecord can pass kGwCmdStart for each kind of record.
    case kGwCmdGet:
    case kGwCmdSet:
    case kGwCmdStart: {
        auto* command = static_cast<CSCommandRecord*>(record);
        tagHvTROVExecuteInput input{};
        input.pObject = command->pObject;
        input.ulCommand = command->ulCommand;
        input.ulParam = command->ulCapability;
        input.ulDataType = command->dataType();
        input.pData = command->pData;
        input.pfnCompletion = command->pfnModuleCompletion;
        input.ullReference = command->ullReference;
        result = TrovExecuteEntryPoint(&input);
        break;
    }
    case kGwCmdNone:
        result = kHvTROVResult_InvalidArgument;
        break;
    case kGwCmdNothing:
        break;
    case kGwCmdLoggingLevel:
        // Here the record pointer carries the logging level itself as a number and is not
        // dereferenced.
        TROVSetlogginglevelEntryPoint(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(record)));
        break;
    case kGwCmdAsync:
        result = TrovExecuteAsyncCommand(record);
        break;
    case kGwCmdOpen: {
        auto* node = static_cast<TrovObjectNode*>(record);
        tagHvTROVOpenInput input{};
        input.pNewObject = node->pRecord;
        input.ulChildID = node->ulId;
        // The module gets the address of the parent's record field, or null for an object without
        // a parent.
        input.ppParent = node->pParent != nullptr ? &node->pParent->pRecord : nullptr;
        result = TrovOpenCommandEntryPoint(&input);
        break;
    }
    case kGwCmdClose: {
        tagHvTROVCloseInput input{static_cast<TrovObjectNode*>(record)->pRecord};
        result = TrovCloseObjectEntryPoint(&input);
        break;
    }
    case kGwCmdEnumCapabilities:
        result = TrovEnumCapabilitiesEntryPoint(static_cast<tagHvTROVEnumCapInput*>(record));
        break;
    case kGwCmdEnumDevices:
        // The entry lock is already held here, while eventCheck takes the command mutex first.
        // Trying instead of waiting keeps the two opposite orders from blocking each other; a
        // taken mutex gives InterfaceBusy.
        if (!lockCommandMutex(false)) {
            result = kHvTROVResult_InterfaceBusy;
            break;
        }
        result = TROVEnumDevicesEntryPoint(static_cast<tagHvTROVEnumDevicesInput*>(record));
        unlockCommandMutex();
        break;
    case kGwCmdRegisterConfig:
        TROVRegisterConfigCallbackEntryPoint(reinterpret_cast<HvTROVRangeValueProc>(record));
        break;
    case kGwCmdRegisterLog:
        TROVRegisterLogCallbackEntryPoint(reinterpret_cast<HvTROVLogProc>(record),
                                          reinterpret_cast<HvTROVLogProc>(extra1));
        break;
    case kGwCmdRegisterTrovConfig:
        TROVRegisterTrovConfigCallbackEntryPoint(reinterpret_cast<HvTROVModelCapListProc>(record),
                                                 reinterpret_cast<HvTROVConnectedCameraProc>(extra1),
                                                 reinterpret_cast<HvTROVModelVariantProc>(extra2));
        (void)extra3;
        break;
    default:
        // An unknown command is only logged, and the result stays 0.
        cslog::text(csl::kLogLevelError, csl::kLogCategoryWarning, cslog::kFileService, __func__, __LINE__, "");
        break;
    }
    unlockEntry();
    return result;
}

int32_t CHVCommandControl::eventCheck()
{
    if (!m_gateway) {
        return csl::kResultCameraGone;
    }
    tagHvTROVObject* source = nullptr;
    // A successful call holds the source for the length of the check, so each way out below has to
    // release it, even when the object turns out to be null or of another kind.
    if (m_gateway->getSourceObject(&source, true) != kGwOk) {
        return csl::kResultCameraGone;
    }
    if (source == nullptr || source->ulKind != kHvTROVObjectKind_Source) {
        m_gateway->releaseSourceObject();
        return csl::kResultCameraGone;
    }
    // A command in progress is not waited for: this check is given up and the next poll tries
    // again.
    if (!lockCommandMutex(false)) {
        m_gateway->releaseSourceObject();
        return kHvTROVResult_Unexpected;
    }
    uint64_t checkTime = 0;
    // The event procedures run inside; they take the entry lock (recursive)
    // and the queues' locks, never the SDK lock.
    lockEntry();
    int32_t result = TrovDoEventCheck(source->pObject, &checkTime);
    unlockEntry();
    unlockCommandMutex();
    m_gateway->releaseSourceObject();
    return result;
}

void CHVCommandControl::setImageFolder(const std::string& folder)
{
    std::lock_guard lock(m_folderMutex);
    m_imageFolder = folder;
}

std::string CHVCommandControl::imageFolder()
{
    std::lock_guard lock(m_folderMutex);
    return m_imageFolder;
}

void CHVCommandControl::setMovieFolder(const std::string& folder)
{
    std::lock_guard lock(m_folderMutex);
    m_movieFolder = folder;
}

std::string CHVCommandControl::movieFolder()
{
    std::lock_guard lock(m_folderMutex);
    return m_movieFolder;
}
