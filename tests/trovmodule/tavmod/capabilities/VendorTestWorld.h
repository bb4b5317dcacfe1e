#pragma once
// A camera world for vendor capabilities without a camera: a facade whose
// every property and action is answered from a table of device properties
// (failures scripted by operation), a source that hands out the facade, an
// object control and a capability manager, plain sibling capabilities, and
// an event sink that records what it is sent. Nothing here counts: the
// world outlives every capability of a test.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "CHvError.h"
#include "CHvIDObserverSubject.h"
#include "HvClassRows.h"
#include "HvInterfaces.h"
#include "IHvQK2DeviceControl.h"
#include "TrovCapabilityEntry.h"

namespace vendortest {

// Shared by all fakes: interfaces answered here live as long as the world.
template <class... I> class Uncounted : public I... {
public:
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
};

struct Property {
    int32_t value = 0;
    int32_t defaultValue = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
    std::vector<int32_t> enumValues;
    bool settable = true;
};

class FakeFacade : public Uncounted<IHvQK2DeviceControl> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;

    // Properties by the device operation's name ("DeviceSaveMedia").
    std::map<std::string, Property> properties;
    // What a read of a property reports instead, where set: the get/set
    // byte (in place of `settable`) and the count of values (in place of
    // the list's size), by the same name.
    std::map<std::string, uint8_t> getSetBytes;
    std::map<std::string, int32_t> reportedCounts;
    // Operation name -> error kind to answer with (every call, or the next one only).
    std::map<std::string, int32_t> failures;
    std::map<std::string, int32_t> failOnce;
    // Every operation answers with this error kind, where not 0.
    int32_t refuseAll = 0;
    // Every operation called, by name, in order, and the last record each got.
    std::vector<std::string> calls;
    std::map<std::string, DevCommand> lastCommands;
    // What an action or a set changes in the camera besides itself:
    // operation -> (property, value).
    std::map<std::string, std::pair<std::string, int32_t>> effects {
        {"LockCamera", {"DeviceGetLockCamera", 1}},
        {"UnLockCamera", {"DeviceGetLockCamera", 0}},
    };
    // Items the camera holds in its memory; item operations on others fail
    // with kind 3. The last item identifier each item operation got.
    std::vector<uint32_t> items;
    std::map<std::string, uint32_t> lastItems;
    // The cached file information of items, by item identifier; item
    // reads of other items fail with kind 3.
    struct ItemFile {
        uint32_t dataSize = 0;
        uint8_t rawJpegStatus = 0;
        uint32_t recordingFirst = 0;
        uint32_t recordingSecond = 0;
        uint64_t movieSize = 0;
    };
    std::map<uint32_t, ItemFile> itemFiles;
    // What the camera sends for a live-view frame, and every block read
    // (live view and movie) as it was asked for.
    std::vector<uint8_t> liveViewFrame;
    std::vector<HvReadRequest> reads;
    // The position report a movie read answers with (offset, second word).
    int32_t positionOffset = 0;
    int32_t positionSecond = 0;
    uint64_t movieOffset = 0;
    // The warning word that GetWarningStatus leaves in lValue.
    int32_t warning = 0;
    bool warningFails = false;
    // Blocks that data operations copy into the caller's buffer, by
    // operation name (as much as the buffer holds).
    std::map<std::string, std::vector<uint8_t>> dataReplies;
    // The text a read of a text property reports, by the device name.
    std::map<std::string, std::string> texts;
    // Data operations whose answer sets the data size to the bytes the reply holds.
    std::set<std::string> sizedReplies;
    // The preset number of every gain read, in order.
    std::vector<uint32_t> gainPresets;
    // Answer every property read, even of properties the table lacks: with
    // zeros, and enumerated ones with the template's list.
    bool zeroUnknownProperties = true;
    struct EnumTemplate {
        std::vector<int32_t> values;
        int32_t value = 0;
        int32_t defaultValue = 0;
    } enumTemplate;

    bool called(const std::string& op) const;

    bool Initialize() override { return true; }
    bool OpenController() override { return true; }
    void CloseController() override { }
    void SetOpenParam(uint16_t) override { }
    bool EnumSources() override { return true; }
    IHvIDIterator* GetSourceIterator() override { return nullptr; }
    bool GetSourceInfo(TrovSourceInfo*) override { return false; }
    bool OpenData(uint32_t, uint32_t, uint32_t, uint32_t) override { return true; }
    void CloseData(uint32_t, uint32_t, uint32_t, uint32_t) override { }
    bool IsSourceKnown(uint32_t, bool*) override { return true; }
    bool CheckEvent(uint32_t) override { return true; }
    bool OnSourceRemoved(uint32_t) override { return true; }
    bool GetItemFileName(ItemInfoRequest*, char*) override { return false; }
    bool GetItemFileInfo(ItemInfoRequest* request) override;
    bool GetItemDateTime(ItemInfoRequest*, TrovItemDateTime*) override { return false; }
    void ReleaseItem(uint32_t, uint32_t) override { }
    bool MarkItemObjectRemoved(ItemInfoRequest*) override { return false; }
    // Sources, items and data reads: the vendor classes reach none of them.
    IHvIDIterator* GetItemIterator(int32_t) override { return nullptr; }
    bool OpenSource(int32_t, uint32_t*) override { return false; }
    bool CloseSource(int32_t) override { return true; }
    bool IsSourceOpen(int32_t) override { return true; }
    bool IsSourceUnknown(int32_t) override { return false; }
    bool GetEvent(int32_t) override { return true; }
    bool RemoveDRAMObject(ItemInfoRequest* request) override { return itemAction("RemoveDRAMObject", request); }
    bool ReadThumbnail(HvReadRequest*) override { return false; }
    bool StoreThumbnail(int32_t, int32_t, const uint8_t*) override { return false; }
    bool HasThumbnail(int32_t, int32_t) override { return false; }
    bool ReadDeviceData(HvReadRequest*) override { return false; }
    bool CheckItemID(ItemInfoRequest* request) override { return itemAction("CheckItemID", request); }
    bool ReadLiveViewImage(HvReadRequest* request) override;
    bool GetVideoImage(HvReadRequest* request) override;
    bool ReadDataType5(HvReadRequest*) override { return false; }
    bool ReadDataType6(HvReadRequest*) override { return false; }
    bool GetItemRecordingInfo(ItemInfoRequest* request) override;
    bool HasItemChildren(ItemInfoRequest*) override { return false; }
    bool MarkItemTransferred(int32_t, int32_t) override { return false; }
    bool SetInstance(uint32_t) override { return true; }
    bool SetCallbacks(HvTROVLogProc, HvTROVLogProc) override { return true; }

    bool GetExternalFlashStatus(DevCommand* c) override { return handle("GetExternalFlashStatus", "DeviceExtFlashStatus", 0, c); }
    bool GetLensAttributes(DevCommand* c) override { return handle("GetLensAttributes", "DeviceLensStatus", 0, c); }
    bool GetLensFocalRange(DevCommand* c) override { return handle("GetLensFocalRange", "DeviceLensFocalRange", 0, c); }
    bool GetLensApertureRange(DevCommand* c) override
    {
        return handle("GetLensApertureRange", "DeviceLensApertureRange", 0, c);
    }
    bool GetWarningStatus(DevCommand* c) override;
    bool GetUserComment(DevCommand* c) override { return handle("GetUserComment", "DeviceUserComment", 0, c); }
    bool SetUserComment(DevCommand* c) override { return handle("SetUserComment", "DeviceUserComment", 1, c); }
    bool SetWBPresetName(DevCommand* c, uint32_t) override
    {
        return handle("SetWBPresetName", "DeviceWBPresetName", 1, c);
    }
    bool GetWBPresetName(DevCommand* c, uint32_t) override
    {
        return handle("GetWBPresetName", "DeviceWBPresetName", 0, c);
    }
    bool GetWBGains(DevCommand* c, uint32_t) override { return handle("GetWBGains", "DeviceWBGains", 0, c); }
    bool GetExternalFlashSort(DevCommand* c) override
    {
        return handle("GetExternalFlashSort", "DeviceExternalFlashSort", 0, c);
    }
    bool GetExternalFlashMode(DevCommand* c) override
    {
        return handle("GetExternalFlashMode", "DeviceExternalNewTypeFlashMode", 0, c);
    }
    bool SetArtistName(DevCommand* c) override { return handle("SetArtistName", "DeviceArtistName", 1, c); }
    bool GetArtistName(DevCommand* c) override { return handle("GetArtistName", "DeviceArtistName", 0, c); }
    bool SetCopyrightInfo(DevCommand* c) override { return handle("SetCopyrightInfo", "DeviceCopyrightInfo", 1, c); }
    bool GetCopyrightInfo(DevCommand* c) override { return handle("GetCopyrightInfo", "DeviceCopyrightInfo", 0, c); }
    bool SetMovieWBPresetData(int32_t, const HvPresetWBData*) override { return action("SetMovieWBPresetData"); }
    bool GetMovieWBGains(DevCommand* c, uint32_t preset) override
    {
        gainPresets.push_back(preset);
        return handle("GetMovieWBGains", "DeviceMovieWBGains", 0, c);
    }
    bool SetMovieWBPresetName(DevCommand* c, uint32_t) override
    {
        return handle("SetMovieWBPresetName", "DeviceMovieWBPresetName", 1, c);
    }
    bool GetMovieWBPresetName(DevCommand* c, uint32_t) override
    {
        return handle("GetMovieWBPresetName", "DeviceMovieWBPresetName", 0, c);
    }
    // The camera's time-code origin, and the record the last set sent.
    HvTimeCodeOrigin timeCodeOrigin {};
    HvTimeCodeOrigin sentTimeCodeOrigin {};
    bool GetTimeCodeOrigin(int32_t, HvTimeCodeOrigin* record) override
    {
        if (!action("GetTimeCodeOrigin")) {
            return false;
        }
        *record = timeCodeOrigin;
        return true;
    }
    bool SetTimeCodeOrigin(int32_t, HvTimeCodeOrigin* record) override
    {
        sentTimeCodeOrigin = *record;
        return action("SetTimeCodeOrigin");
    }
    bool SetSkinToneBalanceDataSet(DevCommand* c) override
    {
        return handle("SetSkinToneBalanceDataSet", "DeviceSkinToneBalanceDataSet", 1, c);
    }
    // The camera's clock, months counted from 1.
    HvDeviceDateTime clock{2024, 3, 5, 12, 34, 56};
    bool GetDateTime(int32_t, HvDeviceDateTime* dateTime) override
    {
        if (!action("GetDateTime")) {
            return false;
        }
        *dateTime = clock;
        return true;
    }
    bool SetDateTime(int32_t, const HvDeviceDateTime* dateTime) override
    {
        if (!action("SetDateTime")) {
            return false;
        }
        clock = *dateTime;
        return true;
    }
    bool SetPresetWBData(int32_t, const HvPresetWBData*) override { return action("SetPresetWBData"); }

#define HV_FACADE_OP(operation, device, mode, form, conversion)                                                        \
    bool operation(DevCommand* c) override                                                                             \
    {                                                                                                                  \
        return handle(#operation, #device, k##mode, c, k##form);                                                       \
    }
#include "HvFacadeOperations.def"
#undef HV_FACADE_OP

    CHvError error;

private:
    static constexpr int kGet = 0;
    static constexpr int kSet = 1;
    static constexpr int kNone = 2;
    static constexpr int kRange = 0;
    static constexpr int kEnum = 1;
    static constexpr int kAction = 2;
    static constexpr int kData = 3;
    static constexpr int kOwn = 4;
    bool handle(const char* op, const char* device, int mode, DevCommand* c, int form = kRange);
    bool action(const char* op);
    bool itemAction(const char* op, ItemInfoRequest* request);
    const ItemFile* itemFile(const char* op, const ItemInfoRequest* request);
    bool blockRead(const char* op, const HvReadRequest* request);
    bool refuse(const std::string& op);
};

// A plain integer sibling with its observer list; its boolean face reads
// non-zero as true.
class FakeSibling : public Uncounted<IHvCapability, IHvTransInteger> {
public:
    explicit FakeSibling(uint32_t capabilityId, uint32_t value = 0)
        : id(capabilityId)
        , value(value)
    {
    }
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetInfo(tagHvTROVCapInfo*) override { return true; }
    int32_t Operation(uint32_t, uint32_t, void*, IHvUnknown**) override { return 2; }
    bool AbortTask(IHvUnknown*) override { return true; }
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
    uint32_t GetValue() override { return value; }
    uint32_t GetDefaultValue() override { return 0; }
    bool SetValue(uint32_t v) override
    {
        value = v;
        return true;
    }
    // A camera or client change: store and tell the observers.
    bool change(uint32_t v);

    uint32_t id;
    uint32_t value;
    CHvIDObserverSubject subject {static_cast<IHvCapability*>(this)};

private:
    class BooleanFace : public Uncounted<IHvTransBoolean> {
    public:
        explicit BooleanFace(FakeSibling& owner)
            : m_owner(owner)
        {
        }
        int32_t QueryInterface(uint32_t iid, void** out) override { return m_owner.QueryInterface(iid, out); }
        bool GetValue() override { return m_owner.value != 0; }
        bool SetValue(uint32_t v) override { return m_owner.SetValue(v); }

    private:
        FakeSibling& m_owner;
    };
    BooleanFace m_boolean {*this};

    class BooleanExFace : public Uncounted<IHvTransBooleanEx> {
    public:
        explicit BooleanExFace(FakeSibling& owner)
            : m_owner(owner)
        {
        }
        int32_t QueryInterface(uint32_t iid, void** out) override { return m_owner.QueryInterface(iid, out); }
        bool GetValue() override { return m_owner.value != 0; }
        bool SetValue(uint32_t v) override { return m_owner.SetValue(v); }
        bool GetDeviceFlag() override { return m_owner.deviceFlag; }

    private:
        FakeSibling& m_owner;
    };
    BooleanExFace m_booleanEx {*this};

public:
    // The camera's own flag behind the extended boolean face.
    bool deviceFlag = false;
    // A sibling the camera has that answers none of its value faces (it
    // still offers its observer list).
    bool refusesValueFaces = false;
    // A sibling that offers no observer list: it can be read, not watched.
    bool refusesSubject = false;
};

struct Event {
    uint32_t code;
    uint64_t datum;
    bool operator==(const Event&) const = default;
};

class FakeEventSink : public Uncounted<IHvCapability, IHvEventProc> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetInfo(tagHvTROVCapInfo*) override { return true; }
    int32_t Operation(uint32_t, uint32_t, void*, IHvUnknown**) override { return 2; }
    bool AbortTask(IHvUnknown*) override { return true; }
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
    bool IsEventProcSet() override { return true; }
    void FireEvent(uint32_t event, uint64_t datum) override { events.push_back({event, datum}); }
    void SetEventEnabled(int32_t) override { }
    bool IsModuleChildEventActive() override { return true; }
    std::vector<Event> events;
};

// The source object as its capabilities see it through their parent link.
class FakeSource : public Uncounted<IHvIDControl, IHvCapabilityManager> {
public:
    FakeSource();
    ~FakeSource();
    int32_t QueryInterface(uint32_t iid, void** out) override;

    uint32_t GetModuleKey() override { return 1; }
    uint32_t GetSourceID() override { return 0x10001; }
    uint32_t GetSpareID() override { return spareId; }
    uint32_t GetItemID() override { return 7; }
    uint32_t GetDataID() override { return 0; }
    uint32_t GetObjectType() override { return 0; }
    void SetModuleKey(uint32_t) override { }
    void SetSourceID(uint32_t) override { }
    void SetSpareID(uint32_t) override { }
    void SetItemID(uint32_t) override { }
    void SetDataID(uint32_t) override { }
    void SetObjectType(uint32_t) override { }
    bool CopyFrom(IHvUnknown*) override { return true; }

    IHvIDIterator* NewIDMapIterator() override { return nullptr; }
    IHvUnknown* FindCapability(uint32_t capabilityId) override;
    int32_t GetModelMask() override { return modelBit; }
    void SetModelMask(int32_t mask) override { modelBit = mask; }
    bool Initialize() override { return true; }
    void Uninitialize() override { }
    bool RegisterCapabilities() override { return true; }
    void AddCapability(uint32_t, uint32_t, int32_t) override { }

    // A plain sibling, owned by the source.
    FakeSibling& sibling(uint32_t capabilityId, uint32_t value = 0);
    // Creates a vendor class through the factory, links it to this source
    // and registers it under its capability id (not yet initialised).
    IHvCapability* create(int32_t classId);
    bool initialize(IHvCapability* capability);
    // Creates and initialises one class of a family row; null when either fails.
    IHvCapability* ready(const HvCapabilityIdentity& row);
    // Uninitialises and releases every created capability.
    void releaseAll();

    int32_t modelBit = 1;
    // The owner's third identifier.
    uint32_t spareId = 0;
    // A source whose event procedure, or one of whose three parent
    // interfaces (facade, object control, capability manager), is missing.
    bool withoutEventSink = false;
    // Stands for the event procedure where set (one that refuses its interface).
    IHvUnknown* eventSinkStandIn = nullptr;
    bool withoutFacade = false;
    bool withoutObjectControl = false;
    bool withoutCapabilityManager = false;
    // Every id asked for that the source lacks is a sibling without an
    // observer list, made on demand.
    bool siblingsUnwatchable = false;
    FakeFacade facade;
    FakeEventSink sink;
    std::map<uint32_t, std::unique_ptr<FakeSibling>> siblings;
    std::map<uint32_t, IHvCapability*> created;
    // Made earlier for an id made again since: released with the rest.
    std::vector<IHvCapability*> remade;
};

// Counts the notifications of one capability while it lives.
class CountingObserver : public Uncounted<IHvIDObserver> {
public:
    explicit CountingObserver(IHvUnknown* capability);
    ~CountingObserver();
    int32_t QueryInterface(uint32_t, void**) override { return hv::kHvNoInterface; }
    bool UpdateObserver(uint32_t, int32_t) override { return ++calls > 0; }
    int calls = 0;

private:
    IHvIDObserverSubject* m_subject = nullptr;
};

// An observer that refuses every change it is told of.
class RefusingObserver : public CountingObserver {
public:
    using CountingObserver::CountingObserver;
    bool UpdateObserver(uint32_t, int32_t) override { return false; }
};

// The error kind a capability recorded last.
int32_t errorKind(IHvUnknown* capability);

// An enumeration's values and current index through get and get array.
std::vector<uint32_t> listOf(IHvCapability* c, uint32_t* index = nullptr);
// A packed-string enumeration's texts and current index.
std::vector<std::string> packedTexts(IHvCapability* c, uint32_t* index = nullptr);
// Fills the module's name table, from which special entries take their texts.
void loadNameTable();

// Answers every range-value lookup of a range kind with this range (upper,
// lower, default, and the step a few classes read); a capability named in
// `none` gets no record.
void useConfiguredRange(int32_t upper, int32_t lower, int32_t defaultValue, std::vector<uint32_t> none = {},
                        int32_t step = 15);
void clearConfiguredRange();
// Answers the capability's lookup with a list of (value, flag) pairs whose
// default is `defaultValue` (the kind the exposure mode reads).
void useConfiguredPairs(uint32_t capabilityId, std::vector<std::pair<int32_t, uint8_t>> pairs, int32_t defaultValue);

// Answers the capability's lookup with a plain list of values (kind 6)
// whose default is `defaultValue`.
void useConfiguredList(uint32_t capabilityId, std::vector<int32_t> values, int32_t defaultValue);
// Answers the capability's lookup with (value, availability number) pairs
// (kind 9) whose default is `defaultValue`.
void useConfiguredSteps(uint32_t capabilityId, std::vector<std::pair<int32_t, int32_t>> steps, int32_t defaultValue);

// A model-layer entry offering get, set and get array, with a description.
TrovCapabilityEntry modelEntry(uint32_t capabilityId);

// Installs a model-layer list for the configuration path.
void useModelEntries(std::vector<TrovCapabilityEntry> entries);
// Entries that give each capability its operation bits and a description.
void useModelEntries(std::initializer_list<std::pair<uint32_t, uint32_t>> capabilitiesAndOperations);
// The connected model's variant word (0: a camera not fully supported).
void useModelVariant(uint64_t variant);
void clearModelEntries();

} // namespace vendortest
