#pragma once
// The object model's interfaces, asked for by number. Every interface table
// begins with the IHvUnknown operations; one object shares one count.
#include <cstdint>

#include "HvTROVSdk.h"

namespace hv {

// Interface identifiers.
inline constexpr uint32_t kIID_Self = 0;
inline constexpr uint32_t kIID_Error = 1;
inline constexpr uint32_t kIID_Parent = 2;
inline constexpr uint32_t kIID_Initialize = 3;
inline constexpr uint32_t kIID_ResourceManager = 4;
inline constexpr uint32_t kIID_AsyncHandler = 6;
inline constexpr uint32_t kIID_IDIterator = 7;
inline constexpr uint32_t kIID_IDObserverSubject = 8;
inline constexpr uint32_t kIID_IDObserver = 9;
inline constexpr uint32_t kIID_CheckStatusSubject = 10;
inline constexpr uint32_t kIID_DeviceValue = 12;
inline constexpr uint32_t kIID_TransInteger = 16;
inline constexpr uint32_t kIID_TransPoint = 17;
inline constexpr uint32_t kIID_TransFloat = 19;
inline constexpr uint32_t kIID_TransString = 25;
inline constexpr uint32_t kIID_TransBoolean = 26;
inline constexpr uint32_t kIID_TransDateTime = 36;
inline constexpr uint32_t kIID_TransGeneric = 0x80;
inline constexpr uint32_t kIID_TransGenericEx = 0x81;
inline constexpr uint32_t kIID_TransBooleanEx = 0x82;
inline constexpr uint32_t kIID_CommandControl = 0x1007;
inline constexpr uint32_t kIID_TROVObjectControl = 0x1009;
inline constexpr uint32_t kIID_IDControl = 0x1015;
inline constexpr uint32_t kIID_Serialize = 0x1018;
inline constexpr uint32_t kIID_LastEventCheckTime = 0x101D; // source only: address of a uint64
inline constexpr uint32_t kIID_EventCallbackNesting = 0x101E; // source only: address of an int32
inline constexpr uint32_t kIID_CapabilityManager = 0x1501;
inline constexpr uint32_t kIID_ChildManager = 0x1502;
inline constexpr uint32_t kIID_UIRequestMediator = 0x1601;
inline constexpr uint32_t kIID_ErrorFacade = 0x1602;
inline constexpr uint32_t kIID_ObjectMediator = 0x1603;
inline constexpr uint32_t kIID_MainObjectMediator = 0x16FF;
inline constexpr uint32_t kIID_DeviceControl = 0x1700;
inline constexpr uint32_t kIID_MutexControl = 0x1702;
inline constexpr uint32_t kIID_Capability = 0x8001;
inline constexpr uint32_t kIID_UIRequestProc = 0x8003;
inline constexpr uint32_t kIID_DataProc = 0x8005;
inline constexpr uint32_t kIID_EventProc = 0x800D;
inline constexpr uint32_t kIID_ProgressProc = 0x800E;
inline constexpr uint32_t kIID_TaskControl = 0x8011;
inline constexpr uint32_t kIID_DataProcUser = 0x8100;
inline constexpr uint32_t kIID_ProgressProcUser = 0x8101;
inline constexpr uint32_t kIID_EventProcUser = 0x8102;

// Results of the interface operations.
inline constexpr int32_t kHvOk = 0;
inline constexpr int32_t kHvNoInterface = static_cast<int32_t>(0x80000004u);
inline constexpr int32_t kHvNoParent = static_cast<int32_t>(0x8000FFFFu);
inline constexpr int32_t kHvClassUnknown = static_cast<int32_t>(0x80040154u);
inline constexpr int32_t kHvOutOfMemory = static_cast<int32_t>(0x80000002u);

} // namespace hv

class IHvUnknown {
public:
    virtual int32_t QueryInterface(uint32_t iid, void** out) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    virtual ~IHvUnknown() = default;
};

class IHvError : public IHvUnknown {
public:
    virtual int32_t CopyError(IHvUnknown* source) = 0;
    virtual void SetError(int32_t kind, uint32_t code, int32_t subCode) = 0;
    virtual void GetError(int32_t* kind, uint32_t* code, int32_t* subCode) = 0;
    virtual int32_t GetErrorKind() = 0;
};

class IHvParent : public IHvUnknown {
public:
    virtual void SetParent(IHvUnknown* parent) = 0;
    virtual int32_t QueryParent(uint32_t iid, void** out) = 0;
    virtual uint32_t ReleaseParent() = 0;
};

class IHvInitialize : public IHvUnknown {
public:
    virtual bool Initialize() = 0;
    virtual void Uninitialize() = 0;
};

class IHvResourceManager : public IHvUnknown {
public:
    virtual bool LoadResourceString(uint32_t resourceId, char* buffer, uint32_t size) = 0;
    virtual void LoadResourceTable(int16_t instance) = 0;
    // The error facade's name for the same fill; the instance value is 16-bit.
    void SetUpTable(int32_t value) { LoadResourceTable(static_cast<int16_t>(value)); }
};

class IHvAsyncHandler : public IHvUnknown {
public:
    virtual bool AsyncWork(bool* idle) = 0;
    virtual bool Initialize() = 0;
    virtual void Uninitialize() = 0;
};

class IHvIDIterator : public IHvUnknown {
public:
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool IsDone() = 0;
    virtual uint32_t GetID() = 0;
    virtual uint32_t GetCount() = 0;
};

class IHvIDObserver : public IHvUnknown {
public:
    virtual bool UpdateObserver(uint32_t capabilityId, int32_t flag) = 0;
};

class IHvIDObserverSubject : public IHvUnknown {
public:
    virtual bool Attach(IHvIDObserver* observer) = 0;
    virtual void Detach(IHvIDObserver* observer) = 0;
    virtual bool NotifySubject(uint32_t capabilityId, bool flag) = 0;
};

// A status observer answers one question during the source's periodic work.
class IHvCheckStatusObserver : public IHvUnknown {
public:
    virtual bool CheckStatus() = 0;
};

class IHvCheckStatusSubject : public IHvUnknown {
public:
    virtual bool AttachStatusObserver(IHvCheckStatusObserver* observer) = 0;
    virtual void DetachStatusObserver(IHvCheckStatusObserver* observer) = 0;
    virtual bool CheckAll() = 0;
};

class IHvCapability : public IHvUnknown {
public:
    virtual bool AbortTask(IHvUnknown* task) = 0;
    virtual bool GetInfo(tagHvTROVCapInfo* info) = 0;
    // Returns 0 running (task started), 1 done, 2 failed (error set).
    virtual int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) = 0;
    virtual uint32_t GetTaskProgress(IHvUnknown* task) = 0;
};

class IHvDeviceValue : public IHvUnknown {
public:
    virtual bool ReadValue(IHvUnknown** task) = 0;
    virtual bool WriteValue(IHvUnknown** task) = 0;
};

class IHvSerialize : public IHvUnknown {
public:
    virtual uint32_t GetItemSize() = 0;
    virtual bool LoadData(const uint8_t* item, uint32_t size) = 0;
    virtual bool SaveData(uint8_t* item, uint32_t size) = 0;
};

class IHvTransBoolean : public IHvUnknown {
public:
    virtual bool GetValue() = 0;
    virtual bool SetValue(uint32_t value) = 0;
};

class IHvTransBooleanEx : public IHvUnknown {
public:
    virtual bool GetValue() = 0;
    virtual bool SetValue(uint32_t value) = 0;
    virtual bool GetDeviceFlag() = 0;
};

class IHvTransInteger : public IHvUnknown {
public:
    virtual uint32_t GetValue() = 0;
    virtual bool SetValue(uint32_t value) = 0;
    virtual uint32_t GetDefaultValue() = 0;
};

class IHvTransFloat : public IHvUnknown {
public:
    virtual double GetValue() = 0;
    virtual bool SetValue(double value) = 0;
    virtual bool SetDeviceValue(uint32_t cameraValue) = 0;
};

class IHvTransString : public IHvUnknown {
public:
    virtual bool SetText(const char* text) = 0;
    virtual bool GetText(char* destination, uint32_t* length) = 0;
};

class IHvTransPoint : public IHvUnknown {
public:
    virtual void GetValue(int32_t* x, int32_t* y) = 0;
    virtual bool SetValue(int32_t x, int32_t y) = 0;
};

class IHvTransDateTime : public IHvUnknown {
public:
    virtual void GetDate(uint32_t* year, uint32_t* month, uint32_t* day) = 0;
    virtual void GetTime(uint32_t* hour, uint32_t* minute, uint32_t* second) = 0;
    virtual void SetDate(uint32_t year, uint32_t month, uint32_t day) = 0;
    virtual void SetTime(uint32_t hour, uint32_t minute, uint32_t second) = 0;
};

class IHvTransGeneric : public IHvUnknown {
public:
    virtual bool SetValue(const void* value) = 0;
    virtual bool GetValue(void* out, uint32_t* size) = 0;
};

class IHvTransGenericEx : public IHvUnknown {
public:
    virtual bool SetValue(const void* value) = 0;
    virtual bool GetValue(void* out, uint32_t* size) = 0;
    virtual bool RefreshValue() = 0;
};

class IHvCapabilityManager : public IHvUnknown {
public:
    virtual IHvIDIterator* NewIDMapIterator() = 0;
    virtual IHvUnknown* FindCapability(uint32_t capabilityId) = 0;
    virtual int32_t GetModelMask() = 0;
    virtual void SetModelMask(int32_t mask) = 0;
    virtual bool Initialize() = 0;
    virtual void Uninitialize() = 0;
    virtual bool RegisterCapabilities() = 0;
    virtual void AddCapability(uint32_t classId, uint32_t capabilityId, int32_t exclusionMask) = 0;
};

class IHvChildManager : public IHvUnknown {
public:
    virtual bool PopulateChildIDs() = 0;
    virtual bool IsEmpty() = 0;
    virtual bool GetFirstChildID(uint32_t* id) = 0;
    virtual bool RemoveChildID(uint32_t id) = 0;
    virtual bool AddChildID(uint32_t id) = 0;
    virtual bool CloseChild(uint32_t id) = 0;
    virtual bool OpenChild(uint32_t id, uint32_t iid, void** out) = 0;
    virtual void CloseChildObject(IHvUnknown* child) = 0;
    virtual IHvIDIterator* NewIDListIterator() = 0;
    virtual IHvIDIterator* NewIDMapIterator() = 0;
    virtual IHvUnknown* FindOpenChild(uint32_t id) = 0;
    virtual bool AddChildIDChecked(uint32_t id) = 0;
    virtual bool AddOpenChild(uint32_t id, IHvUnknown* child) = 0;
    virtual bool ClearChildIDs() = 0;
    virtual bool ClearOpenChildren() = 0;
    virtual bool IsPopulated() = 0;
    virtual bool CreateChild(uint32_t id, uint32_t iid, void** out) = 0;
};

class IHvIDControl : public IHvUnknown {
public:
    virtual uint32_t GetModuleKey() = 0;
    virtual uint32_t GetSourceID() = 0;
    virtual uint32_t GetSpareID() = 0;
    virtual uint32_t GetItemID() = 0;
    virtual uint32_t GetDataID() = 0;
    virtual uint32_t GetObjectType() = 0;
    virtual void SetModuleKey(uint32_t value) = 0;
    virtual void SetSourceID(uint32_t value) = 0;
    virtual void SetSpareID(uint32_t value) = 0;
    virtual void SetItemID(uint32_t value) = 0;
    virtual void SetDataID(uint32_t value) = 0;
    virtual void SetObjectType(uint32_t value) = 0;
    virtual bool CopyFrom(IHvUnknown* object) = 0;
};

class IHvTROVObjectControl : public IHvUnknown {
public:
    virtual void AttachRecord(tagHvTROVObject* record) = 0;
    virtual tagHvTROVObject* GetRecord() = 0;
    virtual bool IsAlive() = 0;
    virtual void SetAlive(bool alive) = 0;
    virtual bool MarkTreeDead() = 0;
    virtual bool CloseTree() = 0;
    virtual bool ReportRemoval(uint32_t ownId) = 0;
    virtual void MarkRemoved() = 0;
    virtual bool IsRemoved() = 0;
};

class IHvCommandControl : public IHvUnknown {
public:
    virtual bool StartCommand(tagHvTROVObject* record, uint32_t command, uint32_t parameter, uint32_t dataType,
                              void* data, HvTROVCompletionProc completion, uint64_t reference, bool* completed) = 0;
    virtual bool ProcessPending(bool* idle) = 0;
    virtual bool AddMark(tagHvTROVObject* record, uint32_t command, uint32_t parameter, uint32_t dataType,
                         void* data, HvTROVCompletionProc completion, uint64_t reference) = 0;
    virtual bool AbortAll() = 0;
    virtual bool AbortToMark() = 0;
};

class IHvQK2DeviceControl;

class IHvMainObjectMediator : public IHvUnknown {
public:
    struct ModuleRecord {
        IHvUnknown* errorFacade = nullptr;          // counted
        IHvQK2DeviceControl* deviceControl = nullptr; // counted
    };
    virtual bool Reserved1() = 0;
    virtual void Reserved2() = 0;
    virtual IHvUnknown* GetErrorFacade(int32_t key) = 0;
    virtual IHvQK2DeviceControl* GetDeviceControl(int32_t key) = 0;
    virtual bool AddModuleRecord(int32_t key, const ModuleRecord& record) = 0;
    virtual bool RemoveModuleRecord(int32_t key) = 0;
    virtual bool IsEmpty() = 0;
};

class IHvObjectMediator : public IHvUnknown {
public:
    virtual IHvChildManager* GetChildManager() = 0;
    virtual IHvUnknown* FindSource(uint32_t sourceId) = 0;
    virtual IHvUnknown* FindItem(uint32_t sourceId, uint32_t itemId) = 0;
    virtual IHvUnknown* FindData(uint32_t sourceId, uint32_t itemId, uint32_t dataId) = 0;
    virtual void SetModule(IHvUnknown* module) = 0;
};

class IHvUIRequestProc : public IHvUnknown {
public:
    virtual uint32_t CallUIRequest(const char* prompt, const char* detail, uint32_t request, uint32_t defaultAnswer,
                                   uint8_t flag) = 0;
};

class IHvUIRequestMediator : public IHvUnknown {
public:
    virtual uint32_t CallUIRequest(const char* prompt, const char* detail, uint32_t request,
                                   uint32_t defaultAnswer) = 0;
    virtual void SetUIRequestProc(IHvUIRequestProc* proc) = 0;
    virtual void ResetUIRequestProc() = 0;
    virtual bool IsUIRequestProcSet() = 0;
};

class IHvErrorFacade : public IHvUnknown {
public:
    virtual bool Initialize() = 0;
    virtual void Reserved() = 0;
    virtual void HandleSourceError(IHvUnknown* error, uint32_t sourceId, uint32_t spareId, uint32_t itemId,
                                   uint32_t dataId) = 0;
    virtual void FlushDeferredReports() = 0;
    virtual void* DeferReport(IHvUnknown* error, uint32_t sourceId, uint32_t spareId, uint32_t itemId,
                              uint32_t dataId) = 0;
    virtual void LoadResources(int32_t value) = 0;
    virtual bool HasDeferredReports() = 0;
};

class IHvProgressProc : public IHvUnknown {
public:
    virtual bool IsProgressProcSet() = 0;
    virtual int32_t CallProgress(uint32_t command, uint32_t parameter, uint32_t value1, uint32_t value2) = 0;
};

class IHvEventProc : public IHvUnknown {
public:
    virtual bool IsEventProcSet() = 0;
    virtual void FireEvent(uint32_t event, uint64_t datum) = 0;
    virtual void SetEventEnabled(int32_t enabled) = 0;
    virtual bool IsModuleChildEventActive() = 0;
};

class IHvDataProc : public IHvUnknown {
public:
    virtual bool IsDataProcSet() = 0;
    virtual int32_t CallData(void* dataInfo, void* data, uint32_t ignored, uint32_t value1, uint32_t value2) = 0;
};

// The source's mutex, held across the removal of a lost camera.
// The busy flag of an object's asynchronous work.
class IHvMutexControl : public IHvUnknown {
public:
    virtual void SetLock(int32_t locked) = 0;
    virtual bool GetLock() = 0;
};
