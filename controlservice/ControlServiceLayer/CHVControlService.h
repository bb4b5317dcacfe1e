#pragma once
// The control service: owns the connection to the camera module, holds the
// other components, keeps the client-side lists and the shooting state, and
// runs every SDK call synchronously through executeSyncCommand.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CHVCommandControl.h"
#include "CHVShootingSession.h"
#include "CSCommandRecord.h"
#include "ComponentRegistry.h"
#include "HvTROVSdk.h"
#include "IHVRefrenceObj.h"

class CHVCommandExecutionThread;
class CHVOutputQueue;
class CHVInputQueue;
class CHVFunProc;
class CHVResponseThread;
class CHVStateMachine;
class CHVPrefetchLiveviewThread;

// One capability the client may address.
struct CapabilityListEntry {
    tagHvTROVCapInfo info{};
    uint32_t sdkDataType = 0;
    uint32_t ownerKind = 0; // 1 module, 2 source
    uint32_t valueBytes = 0;
};

// A capability value read for the layer's own use, already released.
struct EnumValue {
    uint32_t elementType = 0;
    uint32_t index = 0;
    uint32_t count = 0;
    std::vector<uint32_t> values;   // unsigned elements
    std::vector<std::string> texts; // packed-string elements
    uint32_t current() const { return index < values.size() ? values[index] : 0; }
};

class CHVControlService : public CHVCommandControl, public IHVRefrenceObj {
public:
    CHVControlService();
    ~CHVControlService() override;

    int32_t Initialize() override;
    int32_t executeSyncCommand(int32_t callId, CSCommandRecord* record);

    // One handler per call id, shared by executeSyncCommand and the
    // command-execution thread; null for calls that do nothing.
    using CallHandler = int32_t (CHVControlService::*)(CSCommandRecord* record);
    static CallHandler handlerFor(int32_t callId);
    int32_t openModuleRecord(CSCommandRecord* record);
    int32_t closeModule(CSCommandRecord* record = nullptr);
    int32_t connectSource(CSCommandRecord* record);
    int32_t disconnectSource(CSCommandRecord* record = nullptr);
    int32_t startLiveView(CSCommandRecord* record);
    int32_t stopLiveView(CSCommandRecord* record);
    int32_t enumDevicesCall(CSCommandRecord* record);
    int32_t enumCapabilitiesCall(CSCommandRecord* record);
    int32_t setLoggingLevelCall(CSCommandRecord* record);
    int32_t runStartRecord(CSCommandRecord* record);
    int32_t startMovieRecording(CSCommandRecord* record);
    int32_t stopMovieRecording(CSCommandRecord* record);
    // The recording's start and stop as a queued call runs them: the state
    // moves (and a refused start stops the live view it started), while the
    // movie text and the recording result stay the synchronous calls'.
    int32_t runMovieStart(CSCommandRecord* record);
    int32_t runMovieRecord(CSCommandRecord* record);
    // Live view's start and stop as a queued call runs them: the status is
    // left to the frame thread, which announces what it reads.
    int32_t runLiveViewStart(CSCommandRecord* record);
    // The start of both; only the synchronous call sets the layer's status.
    int32_t startLiveViewAndFrames(CSCommandRecord* record, bool setsStatus);
    int32_t runLiveViewStop(CSCommandRecord* record);

    // --- components
    CHVOutputQueue* outputQueue() const { return m_outputQueue.get(); }
    CHVInputQueue* inputQueue() const { return m_inputQueue.get(); }
    CHVStateMachine* stateMachine() const { return m_stateMachine.get(); }
    CHVFunProc* funProc() const { return m_funProc.get(); }
    CHVCommandExecutionThread* commandThread() const { return m_commandThread.get(); }
    CHVPrefetchLiveviewThread* prefetchThread() const;

    // --- capability list
    void clearCapabilityList();
    void removeSourceCapabilities();
    bool findCapability(uint32_t capabilityId, CapabilityListEntry* entry);
    void mergeCapabilities(const tagHvTROVCapInfo* infos, uint32_t count, uint32_t ownerKind);
    void updateCapabilityOperations(const tagHvTROVCapInfo& info);
    // A client-allocated copy of the list; null when empty or out of memory.
    tagHvTROVEnumCapInfo* buildCapabilityList();

    // --- enumerations (1008 and 1020 into a client-allocated list)
    int32_t enumerateDevices(tagHvTROVObject* module, tagHvTROVEnumDevices** out);
    int32_t enumerateCapabilities(tagHvTROVObject* object, tagHvTROVEnumCapInfo** out);
    void replaceDeviceList(const tagHvTROVDeviceInfo* devices, uint32_t count);

    // --- items and camera restore
    int32_t openItemObject(uint32_t itemId);
    // The record of an item (opening it first when needed), with one use
    // taken; null when it cannot be had.
    tagHvTROVObject* useItem(uint32_t itemId);
    // Opens data child `childId` of an item; null when the module refuses.
    std::unique_ptr<TrovObjectNode> openDataObject(tagHvTROVObject* item, uint32_t childId);
    // Opens the item's child into a node made for it; the open's result.
    int32_t openDataNode(tagHvTROVObject* item, TrovObjectNode& data);
    int32_t closeDataObject(TrovObjectNode& data);
    // Closes an item nobody uses: 0 (also when it is not open), -92 while
    // it is in use (it stays open), -117 on failure.
    enum class ItemCloseCause { Done, Disconnect };
    int32_t closeItemObject(uint32_t itemId, ItemCloseCause cause = ItemCloseCause::Done);
    int32_t resetShootingModeLockCamera();
    // Undo of the camera preparation before a new shooting and at disconnect.
    void restoreCameraPreparation();
    void clearCameraPreparationFlags();
    bool IsDeviceFullySupported();
    // Drains the queues for a disconnection or a lost camera.
    void drainQueues();

    // --- a module command on an object, synchronously
    int32_t runOn(tagHvTROVObject* object, uint32_t command, uint32_t capability, uint32_t dataType, void* data);
    int32_t runOnSource(uint32_t command, uint32_t capability, uint32_t dataType, void* data);
    // The same, empty when there is no source to run it on.
    std::optional<int32_t> runOnSourceIfOpen(uint32_t command, uint32_t capability, uint32_t dataType, void* data);
    // Stops live view without the SDK lock (event handler, command thread).
    int32_t stopLiveViewInternal();

    // --- state shared with the SDK calls, threads and event handler
    CHVShootingSession& session() { return m_session; }

    void saveShootingParam(const tagHvTROVShootingParam& param);
    tagHvTROVShootingParam shootingParam();
    // The mode to put back when the shooting ends.
    void setSavedShootingMode(const EnumValue& mode);
    void setMovieText(const char* text);
    void setCurrentImageOriginalName(const std::string& name);
    std::string currentImageOriginalName();
    void setCurrentImageRawJpegStatus(uint32_t status);
    uint32_t currentImageRawJpegStatus() const { return m_rawJpegStatus.load(); }
    void setConnectedCameraDetails(uint32_t deviceId, const char* name, const char* version);

    // Sets a procedure capability of an object to a callback record.
    int32_t setProcedure(tagHvTROVObject* object, uint32_t capability, HvTROVGenericProc proc, void* reference);
    // Resets an object's event, data and progress procedures to none, each
    // failure logged with its text (none: not logged); true when the event
    // procedure was reset.
    struct ProcedureResetTexts {
        const char* event;
        const char* data;
        const char* progress;
    };
    bool resetProcedures(tagHvTROVObject* object, const ProcedureResetTexts& texts);
    // Gives back the service reference that an item's event procedure held.
    void dropItemServiceHold(uint32_t itemId);

    // References that registered procedures hold on the service.
    void sourceProcedureReferences(bool add);
    void moduleProcedureReferences(bool add);

    // --- shooting cases of executeSyncCommand
    int32_t syncStartShooting(CSCommandRecord* record);
    int32_t syncCancelShooting(CSCommandRecord* record);
    // The same steps for the command thread's queued cancel, which leaves the
    // camera's readiness alone after an interval or self-timer shooting.
    int32_t queuedCancelShooting(CSCommandRecord* record);
    int32_t syncInternalShooting(CSCommandRecord* record);

private:
    void procedureReferences(std::atomic<int32_t>& holds, bool add);
    int32_t registerModuleCallbacks();
    int32_t cancelShooting(CSCommandRecord* record, bool synchronous);
    int32_t closeItemOfModule(uint32_t itemId, ItemCloseCause cause);
    int32_t enumerate(bool devices, tagHvTROVObject* object, void** header);
    template <class Input, class List, class Entry>
    int32_t enumerateInto(uint32_t gatewayCommand, tagHvTROVObject* object, List* Input::*listField,
                          uint32_t List::*countField, Entry* List::*entriesField, List** out);

    // Held in the order the service takes them.
    OwnedComponent<CHVCommandExecutionThread> m_commandThread;
    OwnedComponent<CHVOutputQueue> m_outputQueue;
    OwnedComponent<CHVInputQueue> m_inputQueue;
    OwnedComponent<CHVFunProc> m_funProc;
    OwnedComponent<CHVTROVInterface> m_interface;
    OwnedComponent<CHVResponseThread> m_responseThread;
    OwnedComponent<CHVStateMachine> m_stateMachine;
    // The components installed from outside the layer (client list,
    // configuration files, log file), by component id.
    std::vector<std::pair<uint32_t, std::unique_ptr<OwnedComponent<IHVRefrenceObj>>>> m_peripherals;

    CHVShootingSession m_session;

    std::mutex m_paramMutex;
    tagHvTROVShootingParam m_shootingParam{};

    std::mutex m_capabilityMutex;
    std::vector<CapabilityListEntry> m_capabilities;

    std::mutex m_deviceMutex;
    std::vector<tagHvTROVDeviceInfo> m_devices;
    std::string m_cameraName;
    std::string m_cameraVersion;

    std::mutex m_shootingModeMutex;
    tagHvTROVEnum m_savedShootingMode{};
    std::vector<uint8_t> m_savedShootingModeData;

    std::mutex m_textMutex;
    std::string m_movieText;
    std::string m_currentImageName;
    std::atomic<uint32_t> m_rawJpegStatus{0};
    std::atomic<int32_t> m_sourceProcedureRefs{0};
    std::atomic<int32_t> m_moduleProcedureRefs{0};
    std::mutex m_itemHoldMutex;
    std::set<uint32_t> m_itemsHoldingService;
};

// The movie-recording result that a successful start leaves (173 to 175).
int32_t movieRecordingResultFor(int32_t startResult);

// The control service when it exists (no reference taken).
CHVControlService* controlService();
// The SDK data type and value size for a capability type; false above 16.
bool sdkTypeForCapabilityType(uint32_t capabilityType, uint32_t* sdkDataType, uint32_t* valueBytes);
// Capabilities the layer keeps out of its list (owner 1 module, 2 source).
bool IsHiddenCapability(uint32_t ownerKind, uint32_t capabilityId);
// Typed reads through GetCapability; 0, the read's code, or -126.
int32_t readUnsignedCapability(uint32_t capabilityId, uint32_t* value);
int32_t readBooleanCapability(uint32_t capabilityId, bool* value);
// The data type the read received goes to `dataType` when given.
int32_t readEnumCapability(uint32_t capabilityId, EnumValue* value, uint32_t* dataType = nullptr);
int32_t readRangeCapability(uint32_t capabilityId, tagHvTROVRange* value);
// The shots a continuous shooting of `requested` shots takes on the
// connected camera (HDR mode, shooting limit, what the camera can still take).
uint32_t continuousCountFromCamera(uint32_t requested);
// The shots a started continuous shooting still takes, by the same rule;
// 0, or the result of a read that failed. A shot count of the wrong data
// type is logged with the given text.
// The failure lines name `function`.
int32_t readContinuousShotCount(uint32_t* count, const char* wrongTypeText, const char* function);
// How the camera's release mode shapes a release. In mirror-up mode (4) a
// count of 2 makes it the first of two releases; otherwise the live-view
// status is read, and with live view off the capture is replaced.
struct ReleaseStage {
    int32_t result = 0;        // 0, a failed read's code (the live-view status's too), or -126 for a mode of the wrong type
    bool firstStage = false;
    bool liveViewOff = false;
};
ReleaseStage readReleaseStage(const char* function);
