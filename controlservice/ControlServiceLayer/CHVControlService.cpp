/*
 * Builds the camera control layer, ties its components to the module's callbacks and carries
 * single commands to the module. The constructor obtains the components, Initialize brings them up
 * in a fixed order and then registers the callbacks, and the destructor lets them go with the
 * threads first. Commands meet in runOn, which fills a record and runs it; the source variants
 * borrow the source object around that call. Registered procedures are counted as holds on the
 * service, so that their teardown gives back exactly the references they took. For a
 * disconnection, drainQueues answers the waiting calls and clears the output side.
 */
#include "CHVControlService.h"

#include <algorithm>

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
#include "CountDown.h"
#include "ComponentRegistry.h"

using namespace csl;

namespace {

constexpr const char* kFile = cslog::kFileService;

// Answers 0 and leaves the request structure as it came.
uint32_t moduleUIRequestProc(void*, tagHvTROVUIRequestInfo*)
{
    return 0;
}
void moduleEventProc(void*, uint32_t, uint64_t) {}
int32_t quietProgressProc(uint32_t, uint32_t, void*, uint32_t, uint32_t)
{
    return 0;
}

} // namespace

CHVControlService* controlService()
{
    return getComponentAs<CHVControlService>(kCidControlService);
}

CHVControlService::CHVControlService()
    : m_commandThread(kCidCommandExecutionThread), m_outputQueue(kCidOutputQueue), m_inputQueue(kCidInputQueue),
      m_funProc(kCidFunProc), m_interface(kCidTROVInterface), m_responseThread(kCidResponseThread),
      m_stateMachine(kCidStateMachine)
{
    // These four are optional: an id that yields no component is left out of the list, and
    // Initialize doesn't miss it. The seven members above are required there.
    for (uint32_t id : {kCidSharedMemoryAccess, kCidConfigFileReadWrite, kCidLogFileReadWrite,
                        kCidTrovConfigFileReadWrite}) {
        auto peripheral = std::make_unique<OwnedComponent<IHVRefrenceObj>>(id);
        if (*peripheral) {
            m_peripherals.emplace_back(id, std::move(peripheral));
        }
    }
}

CHVControlService::~CHVControlService()
{
    // The threads go first: they use everything else.
    m_commandThread.reset();
    m_responseThread.reset();
    m_stateMachine.reset();
    m_outputQueue.reset();
    m_inputQueue.reset();
    m_funProc.reset();
    dropGateway();
    m_interface.reset();
    m_peripherals.clear();
}

CHVPrefetchLiveviewThread* CHVControlService::prefetchThread() const
{
    // Null too once the destructor has reset the command thread, so callers must test the result.
    return m_commandThread ? m_commandThread->prefetchThread() : nullptr;
}

int32_t CHVControlService::Initialize()
{
    if (!m_commandThread || !m_outputQueue || !m_inputQueue || !m_funProc || !m_interface || !m_responseThread ||
        !m_stateMachine) {
        cslog::failure(kFile, "InitializeAllReferences", __LINE__, "CHVControlService");
        return 1;
    }
    IHVRefrenceObj* inOrder[] = {m_commandThread.get(), m_responseThread.get(), m_stateMachine.get(),
                                 m_outputQueue.get(),   m_inputQueue.get(),     m_funProc.get(),
                                 m_interface.get()};
    // The log file component comes up before everything else; the other peripherals wait until the
    // seven main components are ready.
    for (auto& [id, peripheral] : m_peripherals) {
        if (id == kCidLogFileReadWrite && (*peripheral)->Initialize() != 0) {
            return 1;
        }
    }
    // The first failure ends the start with 1, and components initialized before it are not rolled
    // back here.
    for (IHVRefrenceObj* component : inOrder) {
        if (component->Initialize() != 0) {
            return 1;
        }
    }
    for (auto& [id, peripheral] : m_peripherals) {
        if (id != kCidLogFileReadWrite && (*peripheral)->Initialize() != 0) {
            return 1;
        }
    }
    if (CHVCommandControl::InitializeAllReferences() != 0) {
        cslog::failure(kFile, "InitializeAllReferences", __LINE__, "CHVControlService");
        return 1;
    }
    // The result isn't checked: a refused registration is logged inside and the service still
    // starts.
    registerModuleCallbacks();
    m_funProc->module()->uiRequest.set(&moduleUIRequestProc);
    m_funProc->module()->event.set(&moduleEventProc);
    m_funProc->module()->progress.set(&quietProgressProc);
    // Of the event procedures set here, only the source's does real work; the module's discards
    // what it gets.
    m_funProc->source()->event.set(&CSSourceEventProc);
    m_funProc->source()->progress.set(&quietProgressProc);
    return 0;
}

int32_t CHVControlService::registerModuleCallbacks()
{
    Peripherals& hooks = peripherals();
    // A hook that isn't installed is skipped silently, while an installed one that the module
    // refuses is logged.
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
                           // The callback captures nothing, as it must become a plain function
                           // pointer. It looks the service up on each call and drops the details
                           // when there is none.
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
    // Turns "no source" into an error code, so here a caller can't tell it from a command that
    // returned the same code. Use runOnSourceIfOpen where that matters.
    return runOnSourceIfOpen(command, capability, dataType, data).value_or(kHvTROVResult_Unexpected);
}

std::optional<int32_t> CHVControlService::runOnSourceIfOpen(uint32_t command, uint32_t capability, uint32_t dataType,
                                                            void* data)
{
    tagHvTROVObject* source = nullptr;
    // A failed get returns before the release below, so only a source that was really obtained is
    // released.
    if (!m_interface || m_interface->getSourceObject(&source, false) != kGwOk) {
        return std::nullopt;
    }
    int32_t result = runOn(source, command, capability, dataType, data);
    // Released whatever the command returned, to keep get and release paired.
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
    // The status changes only after the camera accepted the stop. With a refusal, or no source
    // (kHvTROVResult_Unexpected), the session keeps its old status.
    if (result == 0) {
        session().setLiveViewStatus(0);
    }
    return result;
}

int32_t CHVControlService::setProcedure(tagHvTROVObject* object, uint32_t capability, HvTROVGenericProc proc,
                                        void* reference)
{
    tagHvTROVCallback callback{proc, reference};
    return runOn(object, kTrovCommand_Set, capability, kHvTROVDataType_Callback, &callback);
}

void CHVControlService::procedureReferences(std::atomic<int32_t>& holds, bool add)
{
    // The reference is taken before the count rises, so a teardown on another thread that sees the
    // new hold finds its reference already there. Example: with one hold and two removals, the
    // first brings the count to 0 and releases, the second finds nothing to take and leaves the
    // service alone.
    if (add) {
        AddRef();
        ++holds;
    } else if (takeOneAboveZero(holds) > 0) {
        // Only a hold that was taken is given back, also when two teardowns meet.
        Release();
    }
}

void CHVControlService::sourceProcedureReferences(bool add)
{
    // Source and module holds have separate counters, so tearing down one side can't give back
    // references that belong to the other.
    procedureReferences(m_sourceProcedureRefs, add);
}

void CHVControlService::moduleProcedureReferences(bool add)
{
    procedureReferences(m_moduleProcedureRefs, add);
}

void CHVControlService::drainQueues()
{
    int32_t callId = 0;
    CSCommandRecord record;
    // A call id of 0 from PopCommand marks the empty queue and ends the loop.
    for (m_inputQueue->PopCommand(&callId, &record); callId != 0; m_inputQueue->PopCommand(&callId, &record)) {
        // The layer's own internal shooting is discarded without a completion; other calls get one
        // marked as dropped.
        if (callId != kHVCSAPI_CSLayerInternalShooting) {
            record.lQueuedFlag = kHvTROVResult_CommandDropped;
            m_outputQueue->PushCompletion(callId, record);
        }
    }
    // Runs after the input queue is empty, so no call left in it can still start and add a
    // completion behind this step.
    m_outputQueue->FailPendingCompletions(kResultCameraGone);
    m_outputQueue->RemoveAllCapEvents();
}
