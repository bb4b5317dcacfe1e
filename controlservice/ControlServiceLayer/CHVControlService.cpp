#include "CHVControlService.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "CHVCommandExecutionThread.h"
#include "CHVControlServiceUtility.h"
#include "CHVInputQueue.h"
#include "CHVObjectProcs.h"
#include "CHVOutputQueue.h"
#include "CHVPrefetchLiveviewThread.h"
#include "CHVResponseThread.h"
#include "CHVStateMachine.h"
#include "CSLConstants.h"
#include "CSLPeripherals.h"
#include "CSLog.h"
#include "CSSourceEventProc.h"
#include "ComponentRegistry.h"

using namespace csl;

namespace {

constexpr const char* kFile = cslog::kFileService;

template <class T>
T* holdComponent(uint32_t componentId)
{
    T* component = acquireComponentAs<T>(componentId);
    if (component != nullptr) {
        component->AddRef();
    }
    return component;
}

template <class T>
void dropComponent(T*& component, uint32_t componentId)
{
    if (component != nullptr) {
        component->Release();
        component = nullptr;
        ReleaseComponent(componentId);
    }
}

uint32_t moduleUIRequestProc(void*, tagHvTROVUIRequestInfo*)
{
    return 0;
}
void moduleEventProc(void*, uint32_t, uint64_t) {}
int32_t quietProgressProc(uint32_t, uint32_t, void*, uint32_t, uint32_t)
{
    return 0;
}
void itemEventProc(void*, uint32_t, uint64_t) {}

struct CapTypeRow {
    uint32_t sdkDataType;
    uint32_t valueBytes;
};
constexpr std::array<CapTypeRow, 17> kCapTypeTable = {{
    {0, 0}, {4, 1}, {5, 4}, {6, 4}, {7, 8}, {8, 8}, {9, 8}, {10, 16}, {11, 256},
    {12, 16}, {13, 16}, {15, 32}, {16, 32}, {14, 48}, {19, 65535}, {4, 1}, {20, 524},
}};

constexpr uint32_t kHiddenModule[] = {0x3, 0x5, 0x6, 0x7, 0x9, 0x35};
constexpr uint32_t kHiddenSource[] = {0x2,    0x3,    0x7,    0x11,   0x8225, 0x8298, 0x8326,
                                      0x8327, 0x8328, 0x8329, 0x8349, 0x8356, 0x8357, 0x8472,
                                      0x8473, 0x8474, 0x8475, 0x8476, 0x8477, 0x84D8, 0x84D9};

// Sets a procedure capability of an object to a callback record.
int32_t setProcedure(CHVControlService* service, tagHvTROVObject* object, uint32_t capability,
                     HvTROVGenericProc proc, void* reference)
{
    tagHvTROVCallback callback{proc, reference};
    return service->runOn(object, kTrovCommand_Set, capability, kHvTROVDataType_Callback, &callback);
}

const char* const kFullySupported[] = {
    "Y 40", "Y40", "y 40", "y40", "Y 20_2", "Y20_2", "y 20_2", "y20_2", "Y 10_2", "Y10_2", "y 10_2", "y10_2",
    "Y 20", "Y20", "y 20", "y20", "Y 10",   "Y10",   "y 10",   "y10",   "Y 30",   "Y30",   "y 30",   "y30",
    "W 80", "W80", "w 80", "w80", "W 71",   "W71",   "w 71",   "w71",   "M7301",  "M7302", "M7303",  "M7304",
    "DC",
};

} // namespace

CHVControlService* controlService()
{
    return getComponentAs<CHVControlService>(kCidControlService);
}

bool sdkTypeForCapabilityType(uint32_t capabilityType, uint32_t* sdkDataType, uint32_t* valueBytes)
{
    if (capabilityType >= kCapTypeTable.size()) {
        return false;
    }
    *sdkDataType = kCapTypeTable[capabilityType].sdkDataType;
    *valueBytes = kCapTypeTable[capabilityType].valueBytes;
    return true;
}

bool IsHiddenCapability(uint32_t ownerKind, uint32_t capabilityId)
{
    if (ownerKind == kHvTROVObjectKind_Module) {
        return FindSortedIndex(kHiddenModule, 0, std::size(kHiddenModule) - 1, capabilityId) != 0xFFFFFFFFu;
    }
    if (ownerKind == kHvTROVObjectKind_Source) {
        return FindSortedIndex(kHiddenSource, 0, std::size(kHiddenSource) - 1, capabilityId) != 0xFFFFFFFFu;
    }
    return false;
}

CHVControlService::CHVControlService()
{
    m_commandThread = holdComponent<CHVCommandExecutionThread>(kCidCommandExecutionThread);
    m_outputQueue = holdComponent<CHVOutputQueue>(kCidOutputQueue);
    m_inputQueue = holdComponent<CHVInputQueue>(kCidInputQueue);
    m_funProc = holdComponent<CHVFunProc>(kCidFunProc);
    m_interface = holdComponent<CHVTROVInterface>(kCidTROVInterface);
    m_responseThread = holdComponent<CHVResponseThread>(kCidResponseThread);
    for (uint32_t id : {kCidSharedMemoryAccess, kCidConfigFileReadWrite, kCidLogFileReadWrite}) {
        if (IHVRefrenceObj* peripheral = holdComponent<IHVRefrenceObj>(id)) {
            m_peripherals.emplace_back(id, peripheral);
        }
    }
    m_stateMachine = holdComponent<CHVStateMachine>(kCidStateMachine);
    if (IHVRefrenceObj* peripheral = holdComponent<IHVRefrenceObj>(kCidTrovConfigFileReadWrite)) {
        m_peripherals.emplace_back(kCidTrovConfigFileReadWrite, peripheral);
    }
}

CHVControlService::~CHVControlService()
{
    // The threads go first: they use everything else.
    dropComponent(m_commandThread, kCidCommandExecutionThread);
    dropComponent(m_responseThread, kCidResponseThread);
    dropComponent(m_stateMachine, kCidStateMachine);
    dropComponent(m_outputQueue, kCidOutputQueue);
    dropComponent(m_inputQueue, kCidInputQueue);
    dropComponent(m_funProc, kCidFunProc);
    dropGateway();
    dropComponent(m_interface, kCidTROVInterface);
    for (auto& [id, peripheral] : m_peripherals) {
        peripheral->Release();
        ReleaseComponent(id);
    }
}

CHVPrefetchLiveviewThread* CHVControlService::prefetchThread() const
{
    return m_commandThread != nullptr ? m_commandThread->prefetchThread() : nullptr;
}

int32_t CHVControlService::Initialize()
{
    if (m_commandThread == nullptr || m_outputQueue == nullptr || m_inputQueue == nullptr || m_funProc == nullptr ||
        m_interface == nullptr || m_responseThread == nullptr || m_stateMachine == nullptr) {
        cslog::failure(kFile, "InitializeAllReferences", __LINE__, "CHVControlService");
        return 1;
    }
    IHVRefrenceObj* inOrder[] = {m_commandThread, m_responseThread, m_stateMachine, m_outputQueue,
                                 m_inputQueue,    m_funProc,        m_interface};
    for (auto& [id, peripheral] : m_peripherals) {
        if (id == kCidLogFileReadWrite && peripheral->Initialize() != 0) {
            return 1;
        }
    }
    for (IHVRefrenceObj* component : inOrder) {
        if (component->Initialize() != 0) {
            return 1;
        }
    }
    for (auto& [id, peripheral] : m_peripherals) {
        if (id != kCidLogFileReadWrite && peripheral->Initialize() != 0) {
            return 1;
        }
    }
    if (CHVCommandControl::InitializeAllReferences() != 0) {
        cslog::failure(kFile, "InitializeAllReferences", __LINE__, "CHVControlService");
        return 1;
    }
    registerModuleCallbacks();
    m_funProc->module()->uiRequest.set(&moduleUIRequestProc);
    m_funProc->module()->event.set(&moduleEventProc);
    m_funProc->module()->progress.set(&quietProgressProc);
    m_funProc->source()->event.set(&CSSourceEventProc);
    m_funProc->source()->progress.set(&quietProgressProc);
    return 0;
}

int32_t CHVControlService::registerModuleCallbacks()
{
    Peripherals& hooks = peripherals();
    if (hooks.rangeValueProc != nullptr &&
        executeCommand(kGwCmdRegisterConfig, reinterpret_cast<void*>(hooks.rangeValueProc)) != 0) {
        cslog::failure(kFile, "registerConfigFileCallback", __LINE__, "Config file call back registration failed");
    }
    if (executeCommand(kGwCmdRegisterLog, reinterpret_cast<void*>(&cslog::flush),
                       reinterpret_cast<void*>(&cslog::writer)) != 0) {
        cslog::failure(kFile, "registerLogFunctions", __LINE__, "Config file call back registration failed");
    }
    if (hooks.modelCapListProc != nullptr &&
        executeCommand(kGwCmdRegisterTrovConfig, reinterpret_cast<void*>(hooks.modelCapListProc),
                       reinterpret_cast<void*>(+[](uint32_t id, const char* name, const char* version) {
                           if (CHVControlService* service = controlService()) {
                               service->setConnectedCameraDetails(id, name, version);
                           }
                       }),
                       reinterpret_cast<void*>(hooks.modelVariantProc)) != 0) {
        cslog::failure(kFile, "registerTrovConfigFileCallback", __LINE__,
                       "Trov Config file call back registration failed");
    }
    return 0;
}

int32_t CHVControlService::runOn(tagHvTROVObject* object, uint32_t command, uint32_t capability, uint32_t dataType,
                                 void* data)
{
    CSCommandRecord record;
    record.pObject = object;
    record.ulCommand = command;
    record.ulCapability = capability;
    record.ullDataType = dataType;
    record.pData = data;
    return runRecord(record);
}

int32_t CHVControlService::runOnSource(uint32_t command, uint32_t capability, uint32_t dataType, void* data)
{
    tagHvTROVObject* source = nullptr;
    if (m_interface == nullptr || m_interface->getSourceObject(&source, false) != kGwOk) {
        return kHvTROVResult_Unexpected;
    }
    int32_t result = runOn(source, command, capability, dataType, data);
    m_interface->releaseSourceObject();
    return result;
}

int32_t CHVControlService::stopLiveViewInternal()
{
    // Called from event procedures, inside the module's event check: the
    // prefetch thread may be waiting for the entry lock held here, so it is
    // only asked to leave; the next start or stop joins it.
    if (CHVPrefetchLiveviewThread* prefetch = prefetchThread()) {
        prefetch->RequestStop();
    }
    int32_t result = runOnSource(kTrovCommand_Set, kHvTROVCapability_LiveViewStatus, kHvTROVDataType_UnsignedInteger, nullptr);
    if (result == 0) {
        liveViewStatus = 0;
    }
    return result;
}

// --- executeSyncCommand -------------------------------------------------------

int32_t CHVControlService::executeSyncCommand(int32_t callId, CSCommandRecord* record)
{
    if (m_stateMachine == nullptr || !m_stateMachine->IsCallAllowed(callId)) {
        CSL_FAIL_V(kFile, "InvalidState %d", callId);
        return kHvTROVResult_InvalidState;
    }
    auto checked = [&](uint32_t gatewayCommand) { return checkCommand(record, gatewayCommand); };
    switch (callId) {
    case kCallInitializeSDK:
        return openModuleRecord(record);
    case kCallFreeSDK:
        return closeModule();
    case kCallConnectDevice:
        return connectSource(record);
    case kCallDisconnectDevice:
        return disconnectSource();
    case kCallStartLiveView: {
        if (int32_t check = checked(kGwCmdSet); check != 0) {
            return check;
        }
        int32_t result = runRecord(*record);
        if (result == 0) {
            liveViewStatus = kHvTROVLiveViewStatus_Running;
            CHVPrefetchLiveviewThread* prefetch = prefetchThread();
            if (prefetch == nullptr || !prefetch->Start()) {
                return kHvTROVResult_OutOfMemory;
            }
        }
        return result;
    }
    case kCallStopLiveView: {
        if (int32_t check = checked(kGwCmdSet); check != 0) {
            return check;
        }
        if (CHVPrefetchLiveviewThread* prefetch = prefetchThread()) {
            prefetch->Stop();
        }
        int32_t result = runRecord(*record);
        if (result == 0) {
            liveViewStatus = 0;
        }
        return result;
    }
    case kCallEnumDevices:
        if (int32_t check = checked(kGwCmdEnumDevices); check != 0) {
            return check;
        }
        return enumerateDevices(record->pObject, static_cast<tagHvTROVEnumDevices**>(record->pData));
    case kCallSetLoggingLevel:
        if (int32_t check = checked(kGwCmdLoggingLevel); check != 0) {
            return check;
        }
        return executeCommand(
            kGwCmdLoggingLevel, reinterpret_cast<void*>(static_cast<uintptr_t>(record->ulCapability)));
    case kCallStartOperation:
    case kCallGetShootingStatus:
    case kCallGetCapability:
    case kCallSetCapability:
        if (int32_t check = checked(kGwCmdStart); check != 0) {
            return check;
        }
        return runRecord(*record);
    case kCallStartShooting:
        return syncStartShooting(record);
    case kCallCancelShooting:
        return syncCancelShooting(record);
    case kHVCSAPI_CSLayerInternalShooting:
        return syncInternalShooting(record);
    case kCallStartMovieRecording: {
        if (int32_t check = checked(kGwCmdSet); check != 0) {
            return check;
        }
        int32_t result = runRecord(*record);
        if (result == 0 || (result >= kHvTROVResult_MovieStartedFirst && result <= kHvTROVResult_MovieStartedLast)) {
            m_stateMachine->SetState(kStateMovie);
            setMovieText(record->pExtra);
            movieRecordingResult = result == 174 ? 1 : result == 175 ? 2 : 0;
        } else if (liveViewStarted.load()) {
            int32_t lvError = stopLiveViewInternal();
            CSL_FAIL_V(kFile, "StopLiveView lvError = %d", lvError);
            if (lvError == 0) {
                liveViewStarted = false;
            }
        }
        return result;
    }
    case kCallStopMovieRecording: {
        if (int32_t check = checked(kGwCmdSet); check != 0) {
            return check;
        }
        int32_t result = runRecord(*record);
        if (result == 0) {
            movieRecordingResult = 3;
        }
        return result;
    }
    case kCallEnumCapabilities:
        if (int32_t check = checked(kGwCmdEnumCapabilities); check != 0) {
            return check;
        }
        return enumerateCapabilities(record->pObject, static_cast<tagHvTROVEnumCapInfo**>(record->pData));
    default:
        return 0;
    }
}

int32_t CHVControlService::openModuleRecord(CSCommandRecord* record)
{
    if (int32_t check = checkCommand(record, kGwCmdOpen); check != 0) {
        return check;
    }
    auto* node = static_cast<std::unique_ptr<TrovObjectNode>*>(record->pData);
    if (node == nullptr || !*node) {
        return kHvTROVResult_InvalidArgument;
    }
    int32_t release = m_interface->releaseModuleObject();
    if (release == kGwUsageZero) {
        return kHvTROVResult_ObjectNotAlive;
    }
    int32_t result = executeCommand(kGwCmdOpen, node->get());
    if (result != 0) {
        return result;
    }
    if (m_interface->setModuleObject(*node) != kGwOk) {
        tagHvTROVCloseInput close{(*node)->pRecord};
        TrovCloseObjectEntryPoint(&close);
        return kHvTROVResult_Unexpected;
    }
    m_stateMachine->SetState(kStateModuleOpen);
    peripherals().addClient();
    return 0;
}

int32_t CHVControlService::closeModule()
{
    tagHvTROVObject* module = nullptr;
    if (m_interface->getModuleObject(&module) != kGwOk) {
        return kHvTROVResult_Unexpected;
    }
    if (setProcedure(this, module, kCapUIRequestProc, nullptr, nullptr) != 0) {
        CSL_FAIL(kFile, "Unexpected Error in reseting UIRequestProc. ");
    }
    if (setProcedure(this, module, kHvTROVCapability_EventProc, nullptr, nullptr) != 0) {
        CSL_FAIL(kFile, "Unexpected Error in reseting module event proc. ");
    }
    // The procedures are gone from the module either way; so are their holds.
    moduleProcedureReferences(false);
    moduleProcedureReferences(false);
    m_interface->releaseModuleObject();
    TrovObjectNode* node = m_interface->getModuleNode();
    int32_t result = executeCommand(kGwCmdClose, node);
    m_interface->releaseModuleObject();
    if (result != 0) {
        CSL_FAIL(kFile, "Unexpected Error in closing module object. ");
        return kHvTROVResult_Unexpected;
    }
    if (m_interface->destroyModuleObject() != kGwOk) {
        CSL_FAIL(kFile, "Unexpected Error in freeing module object. ");
        return kHvTROVResult_Unexpected;
    }
    peripherals().removeClient();
    return 0;
}

int32_t CHVControlService::connectSource(CSCommandRecord* record)
{
    if (int32_t check = checkCommand(record, kGwCmdOpen); check != 0) {
        return check;
    }
    auto* node = static_cast<std::unique_ptr<TrovObjectNode>*>(record->pData);
    if (node == nullptr || !*node) {
        return kHvTROVResult_InvalidArgument;
    }
    int32_t release = m_interface->releaseSourceObject();
    if (release != kGwOk && release != kGwNoSource) {
        CSL_FAIL(kFile, "Unexpected Error in releaseing source object. ");
        return kHvTROVResult_ObjectNotAlive;
    }
    TrovObjectNode* module = m_interface->getModuleNode();
    if (module == nullptr) {
        return kHvTROVResult_ObjectNotAlive;
    }
    (*node)->pParent = module;
    connectedDeviceId = (*node)->ulId;
    int32_t result = executeCommand(kGwCmdOpen, node->get());
    m_interface->releaseModuleObject();
    if (result != 0) {
        return result;
    }
    if (m_interface->setSourceObject(*node) != kGwOk) {
        tagHvTROVCloseInput close{(*node)->pRecord};
        TrovCloseObjectEntryPoint(&close);
        return kHvTROVResult_Unexpected;
    }
    m_stateMachine->SetState(kStateConnected);
    peripherals().setClientDevice(connectedDeviceId.load());
    peripherals().signalDeviceInfoChanged(1);
    return 0;
}

int32_t CHVControlService::disconnectSource()
{
    tagHvTROVObject* module = nullptr;
    if (m_interface->getModuleObject(&module) != kGwOk) {
        return kHvTROVResult_Unexpected;
    }
    m_interface->releaseModuleObject();
    if (!m_interface->hasSource()) {
        return kHvTROVResult_Unexpected;
    }
    for (uint32_t itemId : m_interface->itemIds()) {
        if (int32_t result = closeItemObject(itemId); result != 0) {
            return result;
        }
    }
    tagHvTROVObject* source = nullptr;
    if (m_interface->getSourceObject(&source, false) == kGwOk) {
        setProcedure(this, source, kHvTROVCapability_EventProc, nullptr, nullptr);
        setProcedure(this, source, kHvTROVCapability_ProgressProc, nullptr, nullptr);
        m_interface->releaseSourceObject();
    }
    // The procedures go with the source, also from a camera that is gone.
    sourceProcedureReferences(false);
    sourceProcedureReferences(false);
    int32_t result = executeCommand(kGwCmdClose, m_interface->sourceNodeUnlocked());
    if (result != 0) {
        CSL_FAIL(kFile, "Unexpected Error in closing source object. ");
        return kHvTROVResult_Unexpected;
    }
    if (m_interface->freeSourceObject() != kGwOk) {
        CSL_FAIL(kFile, "Unexpected Error in free source object. ");
        return kHvTROVResult_Unexpected;
    }
    peripherals().setClientDevice(0);
    peripherals().signalDeviceInfoChanged(2);
    connectedDeviceId = 0;
    {
        std::lock_guard lock(m_deviceMutex);
        m_cameraName.clear();
        m_cameraVersion.clear();
    }
    return 0;
}

void CHVControlService::sourceProcedureReferences(bool add)
{
    if (add) {
        AddRef();
        ++m_sourceProcedureRefs;
    } else if (m_sourceProcedureRefs.load() > 0) {
        --m_sourceProcedureRefs;
        Release();
    }
}

void CHVControlService::moduleProcedureReferences(bool add)
{
    if (add) {
        AddRef();
        ++m_moduleProcedureRefs;
    } else if (m_moduleProcedureRefs.load() > 0) {
        --m_moduleProcedureRefs;
        Release();
    }
}

// --- enumerations -------------------------------------------------------------

int32_t CHVControlService::enumerate(bool devices, tagHvTROVObject* object, void** header)
{
    *header = nullptr;
    return devices ? enumerateInto(kGwCmdEnumDevices, object, &tagHvTROVEnumDevicesInput::pDeviceList,
                                   &tagHvTROVEnumDevices::ulCount, &tagHvTROVEnumDevices::pDevices,
                                   reinterpret_cast<tagHvTROVEnumDevices**>(header))
                   : enumerateInto(kGwCmdEnumCapabilities, object, &tagHvTROVEnumCapInput::pCapList,
                                   &tagHvTROVEnumCapInfo::ulCapCount, &tagHvTROVEnumCapInfo::pCapInfo,
                                   reinterpret_cast<tagHvTROVEnumCapInfo**>(header));
}

template <class Input, class List, class Entry>
int32_t CHVControlService::enumerateInto(uint32_t gatewayCommand, tagHvTROVObject* object, List* Input::*listField,
                                         uint32_t List::*countField, Entry* List::*entriesField, List** out)
{
    // Count first, then the entries; again while the count changes between
    // the two, but not for ever.
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto* list = static_cast<List*>(mem_calloc(sizeof(List)));
        if (list == nullptr) {
            return kHvTROVResult_OutOfMemory;
        }
        Input input{};
        input.pObject = object;
        input.*listField = list;
        int32_t result = executeCommand(gatewayCommand, &input);
        if (result == 0 && list->*countField != 0) {
            list->*entriesField =
                static_cast<Entry*>(mem_calloc(static_cast<size_t>(list->*countField) * sizeof(Entry)));
            if (list->*entriesField == nullptr) {
                mem_free(list);
                return kHvTROVResult_OutOfMemory;
            }
            result = executeCommand(gatewayCommand, &input);
            if (result != 0) {
                mem_free(list->*entriesField);
                list->*entriesField = nullptr;
            }
        }
        if (result == 0) {
            *out = list;
            return 0;
        }
        mem_free(list);
        if (result != kHvTROVResult_CountMismatch) {
            return result;
        }
    }
    return kHvTROVResult_CountMismatch;
}

int32_t CHVControlService::enumerateDevices(tagHvTROVObject* module, tagHvTROVEnumDevices** out)
{
    void* header = nullptr;
    int32_t result = enumerate(true, module, &header);
    auto* list = static_cast<tagHvTROVEnumDevices*>(header);
    if (out != nullptr) {
        *out = nullptr;
    }
    if (result != 0) {
        return result;
    }
    replaceDeviceList(list->pDevices, list->ulCount);
    if (out != nullptr) {
        *out = list;
    } else {
        mem_free(list->pDevices);
        mem_free(list);
    }
    return 0;
}

void CHVControlService::replaceDeviceList(const tagHvTROVDeviceInfo* devices, uint32_t count)
{
    std::lock_guard lock(m_deviceMutex);
    m_devices.assign(devices, devices + (devices != nullptr ? count : 0));
}

int32_t CHVControlService::enumerateCapabilities(tagHvTROVObject* object, tagHvTROVEnumCapInfo** out)
{
    if (out != nullptr) {
        *out = nullptr;
    }
    void* header = nullptr;
    int32_t result = enumerate(false, object, &header);
    if (result != 0) {
        return result;
    }
    auto* list = static_cast<tagHvTROVEnumCapInfo*>(header);
    mergeCapabilities(list->pCapInfo, list->pCapInfo != nullptr ? list->ulCapCount : 0,
                      object != nullptr ? object->ulKind : 0);
    mem_free(list->pCapInfo);
    mem_free(list);
    if (out != nullptr) {
        *out = buildCapabilityList();
    }
    return 0;
}

void CHVControlService::mergeCapabilities(const tagHvTROVCapInfo* infos, uint32_t count, uint32_t ownerKind)
{
    std::lock_guard lock(m_capabilityMutex);
    for (uint32_t i = 0; i < count; ++i) {
        const tagHvTROVCapInfo& info = infos[i];
        uint32_t sdkType = 0;
        uint32_t bytes = 0;
        if (!sdkTypeForCapabilityType(info.ulType, &sdkType, &bytes) || IsHiddenCapability(ownerKind, info.ulID)) {
            continue;
        }
        auto it = std::find_if(m_capabilities.begin(), m_capabilities.end(),
                               [&](const CapabilityListEntry& e) { return e.info.ulID == info.ulID; });
        if (it != m_capabilities.end()) {
            it->info.ulVisibility = info.ulVisibility;
            it->info.ulOperations = info.ulOperations;
            continue;
        }
        CapabilityListEntry entry;
        entry.info = info;
        entry.info.szDescription[sizeof entry.info.szDescription - 1] = '\0';
        entry.sdkDataType = sdkType;
        entry.ownerKind = ownerKind;
        entry.valueBytes = bytes;
        m_capabilities.push_back(entry);
    }
}

void CHVControlService::updateCapabilityOperations(const tagHvTROVCapInfo& info)
{
    std::lock_guard lock(m_capabilityMutex);
    for (auto& entry : m_capabilities) {
        if (entry.info.ulID == info.ulID) {
            entry.info.ulOperations = info.ulOperations;
        }
    }
}

tagHvTROVEnumCapInfo* CHVControlService::buildCapabilityList()
{
    std::lock_guard lock(m_capabilityMutex);
    if (m_capabilities.empty()) {
        return nullptr;
    }
    auto* list = static_cast<tagHvTROVEnumCapInfo*>(mem_calloc(sizeof(tagHvTROVEnumCapInfo)));
    if (list == nullptr) {
        return nullptr;
    }
    size_t bytes = m_capabilities.size() * sizeof(tagHvTROVCapInfo);
    list->pCapInfo = static_cast<tagHvTROVCapInfo*>(mem_calloc(bytes));
    if (list->pCapInfo == nullptr) {
        mem_free(list);
        return nullptr;
    }
    list->ulCapCount = static_cast<uint32_t>(m_capabilities.size());
    list->ulAllocationSize = static_cast<uint32_t>(bytes);
    for (size_t i = 0; i < m_capabilities.size(); ++i) {
        list->pCapInfo[i] = m_capabilities[i].info;
    }
    return list;
}

void CHVControlService::clearCapabilityList()
{
    std::lock_guard lock(m_capabilityMutex);
    m_capabilities.clear();
}

void CHVControlService::removeSourceCapabilities()
{
    std::lock_guard lock(m_capabilityMutex);
    m_capabilities.erase(std::remove_if(m_capabilities.begin(), m_capabilities.end(),
                                        [](const CapabilityListEntry& e) {
                                            return e.ownerKind != kHvTROVObjectKind_Module;
                                        }),
                         m_capabilities.end());
}

bool CHVControlService::findCapability(uint32_t capabilityId, CapabilityListEntry* entry)
{
    std::lock_guard lock(m_capabilityMutex);
    auto it = std::find_if(m_capabilities.begin(), m_capabilities.end(),
                           [capabilityId](const CapabilityListEntry& e) { return e.info.ulID == capabilityId; });
    if (it == m_capabilities.end()) {
        return false;
    }
    *entry = *it;
    return true;
}

// --- items -------------------------------------------------------------------

int32_t CHVControlService::openItemObject(uint32_t itemId)
{
    TrovObjectNode* source = m_interface->sourceNodeUnlocked();
    if (source == nullptr) {
        return kHvTROVResult_Unexpected;
    }
    auto node = TrovObjectNode::make(kHvTROVObjectKind_Item, itemId, source);
    int32_t result = executeCommand(kGwCmdOpen, node.get());
    if (result != 0) {
        CSL_FAIL(kFile, "CHVControlService:Unable to open");
        return result;
    }
    tagHvTROVObject* record = node->pRecord;
    bool registered =
        setProcedure(this, record, kHvTROVCapability_EventProc, reinterpret_cast<HvTROVGenericProc>(&itemEventProc), this) == 0;
    if (registered) {
        AddRef();
    }
    if (!registered || m_interface->setItemObject(node) != kGwOk) {
        if (registered) {
            setProcedure(this, record, kHvTROVCapability_EventProc, nullptr, nullptr);
        }
        tagHvTROVCloseInput close{record};
        TrovCloseObjectEntryPoint(&close);
        if (registered) {
            Release();
        }
        return kHvTROVResult_Unexpected;
    }
    return 0;
}

tagHvTROVObject* CHVControlService::useItem(uint32_t itemId)
{
    tagHvTROVObject* item = nullptr;
    if (m_interface->getItemObject(&item, itemId) == kGwOk) {
        return item;
    }
    openItemObject(itemId);
    return m_interface->getItemObject(&item, itemId) == kGwOk ? item : nullptr;
}

std::unique_ptr<TrovObjectNode> CHVControlService::openDataObject(tagHvTROVObject* item, uint32_t childId)
{
    auto data = TrovObjectNode::make(kHvTROVObjectKind_Data, childId, nullptr);
    tagHvTROVObject* parent = item;
    tagHvTROVOpenInput open{};
    open.pNewObject = data->pRecord;
    open.ulChildID = childId;
    open.ppParent = &parent;
    lockEntry();
    int32_t result = TrovOpenCommandEntryPoint(&open);
    unlockEntry();
    return result == 0 ? std::move(data) : nullptr;
}

int32_t CHVControlService::closeDataObject(TrovObjectNode& data)
{
    tagHvTROVCloseInput close{data.pRecord};
    lockEntry();
    int32_t result = TrovCloseObjectEntryPoint(&close);
    unlockEntry();
    return result;
}

int32_t CHVControlService::closeItemObject(uint32_t itemId)
{
    tagHvTROVObject* item = nullptr;
    if (m_interface->getItemObject(&item, itemId) != kGwOk) {
        return 0;
    }
    for (uint32_t capability : {kCapDataProc, kHvTROVCapability_ProgressProc}) {
        setProcedure(this, item, capability, nullptr, nullptr);
    }
    // The item's procedures go with it, also from a camera that is gone
    // and can no longer be told; so does the hold its event procedure had.
    if (setProcedure(this, item, kHvTROVCapability_EventProc, nullptr, nullptr) != 0) {
        CSL_FAIL(kFile, "Unable to set event proc");
    }
    Release();
    tagHvTROVCloseInput close{item};
    lockEntry();
    int32_t result = TrovCloseObjectEntryPoint(&close);
    unlockEntry();
    m_interface->releaseItemObject(itemId);
    if (result != 0) {
        CSL_FAIL(kFile, "Unable to close item object ");
        return kHvTROVResult_Unexpected;
    }
    if (m_interface->freeItemObject(itemId) != kGwOk) {
        CSL_FAIL(kFile, "Unable to free item object ");
        return kHvTROVResult_Unexpected;
    }
    return 0;
}

// --- camera preparation ----------------------------------------------------

void CHVControlService::setSavedShootingMode(const EnumValue& mode, uint32_t singleIndex)
{
    std::lock_guard lock(m_shootingModeMutex);
    m_savedShootingMode = tagHvTROVEnum{};
    m_savedShootingMode.ulType = mode.elementType;
    m_savedShootingMode.ulCount = static_cast<uint32_t>(mode.values.size());
    m_savedShootingMode.ulIndex = mode.index;
    m_savedShootingMode.wElementBytes = sizeof(uint32_t);
    m_savedShootingModeData.resize(mode.values.size() * sizeof(uint32_t));
    if (!mode.values.empty()) {
        std::memcpy(m_savedShootingModeData.data(), mode.values.data(), m_savedShootingModeData.size());
    }
    (void)singleIndex;
}

int32_t CHVControlService::resetShootingModeLockCamera()
{
    int32_t modeResult = 0;
    if (shootingModeChanged.load()) {
        tagHvTROVEnum record{};
        std::vector<uint8_t> data;
        {
            std::lock_guard lock(m_shootingModeMutex);
            record = m_savedShootingMode;
            data = m_savedShootingModeData;
        }
        record.pData = data.empty() ? nullptr : data.data();
        modeResult = SetCapability(kHvTROVCapability_ShootingMode, &record, kHvTROVDataType_Enum);
        if (modeResult == 0) {
            shootingModeChanged = false;
        } else {
            CSL_FAIL_V(kFile, "Unable to change shooting mode. %d", modeResult);
        }
    }
    int32_t lockResult = 0;
    if (cameraLocked.load()) {
        lockResult = SetCapability(kHvTROVCapability_LockCamera, nullptr, kHvTROVDataType_Boolean);
        if (lockResult == 0) {
            cameraLocked = false;
        } else {
            CSL_FAIL(kFile, "Unable to change Lock camera.");
        }
    }
    {
        std::lock_guard lock(m_shootingModeMutex);
        m_savedShootingMode = tagHvTROVEnum{};
        m_savedShootingModeData.clear();
    }
    return modeResult != 0 ? modeResult : lockResult;
}

void CHVControlService::restoreCameraPreparation()
{
    resetShootingModeLockCamera();
}

void CHVControlService::clearCameraPreparationFlags()
{
    cameraLocked = false;
    shootingModeChanged = false;
}

bool CHVControlService::IsDeviceFullySupported()
{
    std::string name = connectedCameraName();
    bool supported = std::any_of(std::begin(kFullySupported), std::end(kFullySupported),
                                 [&name](const char* text) { return name == text; }) ||
                     peripherals().supportLevel() == 1;
    cslog::writer("%d %d %s %s %d strCameraModel = %s %s", csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, __func__,
                  __LINE__, name.c_str(), supported ? "LV Support" : "Non Support");
    return supported;
}

void CHVControlService::setConnectedCameraDetails(uint32_t deviceId, const char* name, const char* version)
{
    std::lock_guard lock(m_deviceMutex);
    m_cameraName.clear();
    m_cameraVersion.clear();
    if (deviceId != connectedDeviceId.load() || name == nullptr || version == nullptr) {
        CSL_FAIL(kFile, "Error in setting connected device name");
        return;
    }
    std::string boundedName(name, strnlen(name, 63));
    std::string boundedVersion(version, strnlen(version, 63));
    peripherals().setConnectedCameraName(boundedName, boundedVersion);
    if (peripherals().isDeviceInConfig(boundedName, boundedVersion)) {
        m_cameraName = boundedName;
        m_cameraVersion = boundedVersion;
    } else {
        CSL_FAIL(kFile, "Error in setting connected device name");
    }
}

std::string CHVControlService::connectedCameraName()
{
    std::lock_guard lock(m_deviceMutex);
    return m_cameraName;
}

std::string CHVControlService::connectedCameraVersion()
{
    std::lock_guard lock(m_deviceMutex);
    return m_cameraVersion;
}

void CHVControlService::drainQueues()
{
    int32_t callId = 0;
    CSCommandRecord record;
    for (m_inputQueue->PopCommand(&callId, &record); callId != 0; m_inputQueue->PopCommand(&callId, &record)) {
        if (callId != kHVCSAPI_CSLayerInternalShooting) {
            record.lQueuedFlag = kHvTROVResult_CommandDropped;
            m_outputQueue->PushCompletion(callId, record);
        }
    }
    m_outputQueue->FailPendingCompletions(kResultCameraGone);
    m_outputQueue->RemoveAllCapEvents();
}

// --- shared state ----------------------------------------------------------

void CHVControlService::saveShootingParam(const tagHvTROVShootingParam& param)
{
    std::lock_guard lock(m_paramMutex);
    m_shootingParam = param;
}

tagHvTROVShootingParam CHVControlService::shootingParam()
{
    std::lock_guard lock(m_paramMutex);
    return m_shootingParam;
}

void CHVControlService::setMovieText(const char* text)
{
    std::lock_guard lock(m_textMutex);
    m_movieText = text != nullptr ? text : "";
}

void CHVControlService::setCurrentImageOriginalName(const std::string& name)
{
    std::lock_guard lock(m_textMutex);
    m_currentImageName = name;
    cslog::writer("%d %d %s %s %d Current image Name = %s", csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile,
                  "setCurrentImageOriginalName", __LINE__, name.c_str());
}

std::string CHVControlService::currentImageOriginalName()
{
    std::lock_guard lock(m_textMutex);
    return m_currentImageName;
}

void CHVControlService::setCurrentImageRawJpegStatus(uint32_t status)
{
    m_rawJpegStatus = status;
    cslog::writer("%d %d %s %s %d RawJpegImageStatus ulStatus = %d", csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile,
                  "setCurrentImageRawJpegStatus", __LINE__, status);
}

// --- typed reads ------------------------------------------------------------

int32_t readUnsignedCapability(uint32_t capabilityId, uint32_t* value)
{
    void* raw = nullptr;
    uint32_t dataType = 0;
    int32_t result = GetCapability(capabilityId, kHvSDKGetSetting_Current, &raw, &dataType);
    if (result != 0 || raw == nullptr) {
        return result != 0 ? result : kHvTROVResult_Unexpected;
    }
    if (dataType != kHvTROVDataType_UnsignedIntegerPtr) {
        FreeValue(raw, dataType);
        return kHvTROVResult_DataTypeMismatch;
    }
    *value = *static_cast<uint32_t*>(raw);
    FreeValue(raw, dataType);
    return 0;
}

int32_t readBooleanCapability(uint32_t capabilityId, bool* value)
{
    void* raw = nullptr;
    uint32_t dataType = 0;
    int32_t result = GetCapability(capabilityId, kHvSDKGetSetting_Current, &raw, &dataType);
    if (result != 0 || raw == nullptr) {
        return result != 0 ? result : kHvTROVResult_Unexpected;
    }
    if (dataType != kHvTROVDataType_BooleanPtr) {
        FreeValue(raw, dataType);
        return kHvTROVResult_DataTypeMismatch;
    }
    *value = *static_cast<uint8_t*>(raw) != 0;
    FreeValue(raw, dataType);
    return 0;
}

int32_t readEnumCapability(uint32_t capabilityId, EnumValue* value)
{
    void* raw = nullptr;
    uint32_t dataType = 0;
    int32_t result = GetCapability(capabilityId, kHvSDKGetSetting_List, &raw, &dataType);
    if (result != 0 || raw == nullptr) {
        return result != 0 ? result : kHvTROVResult_Unexpected;
    }
    if (dataType != kHvTROVDataType_Enum) {
        FreeValue(raw, dataType);
        return kHvTROVResult_DataTypeMismatch;
    }
    const auto* record = static_cast<const tagHvTROVEnum*>(raw);
    *value = EnumValue{};
    value->elementType = record->ulType;
    value->index = record->ulIndex;
    value->count = record->ulCount;
    const auto* bytes = static_cast<const uint8_t*>(record->pData);
    if (bytes != nullptr && record->ulType == kHvTROVEnumType_Unsigned && record->wElementBytes == sizeof(uint32_t)) {
        value->values.resize(record->ulCount);
        std::memcpy(value->values.data(), bytes, record->ulCount * sizeof(uint32_t));
    } else if (bytes != nullptr && record->ulType == kHvTROVEnumType_PackedString) {
        // Consecutive NUL-terminated texts; ulCount is their byte count.
        size_t length = std::min<size_t>(record->ulCount, 1024);
        size_t start = 0;
        for (size_t i = 0; i < length; ++i) {
            if (bytes[i] == '\0') {
                value->texts.emplace_back(reinterpret_cast<const char*>(bytes + start), i - start);
                start = i + 1;
            }
        }
    }
    FreeValue(raw, dataType);
    return 0;
}

int32_t readRangeCapability(uint32_t capabilityId, tagHvTROVRange* value)
{
    void* raw = nullptr;
    uint32_t dataType = 0;
    int32_t result = GetCapability(capabilityId, kHvSDKGetSetting_Current, &raw, &dataType);
    if (result != 0 || raw == nullptr) {
        return result != 0 ? result : kHvTROVResult_Unexpected;
    }
    if (dataType != kHvTROVDataType_Range) {
        FreeValue(raw, dataType);
        return kHvTROVResult_DataTypeMismatch;
    }
    *value = *static_cast<const tagHvTROVRange*>(raw);
    FreeValue(raw, dataType);
    return 0;
}
