// The source, item and image objects through the module entry point, over
// the real facade and a scripted device: opening a camera, its describing
// capabilities, a new item announced by the camera, and the image transfer
// to the client's data procedure or into a folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <fstream>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "CHvAcquireCommands.h"
#include "CHvCapBoolean.h"
#include "CHvObjectSource.h"
#include "CHvQK2DeviceControl.h"
#include "../../common/LogCapture.h"
#include "FakeFacadeDevice.h"
#include "HvModuleLog.h"
#include "CHvCapUnsignedInteger.h"
#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvFactoryTestSeam.h"
#include "HvTROVSdk.h"
#include "HvTaskInterfaces.h"
#include "HvTrovConstants.h"
#include "TrovModelConfig.h"

namespace {

struct Event {
    uint32_t id;
    uint64_t datum;
    std::string text; // the saved file's name for event 8
};
std::vector<Event> g_events;
// Run at each event, as a client's procedure that looks at the camera then.
std::function<void(uint32_t event)> g_onEvent;
void recordEvent(void*, uint32_t event, uint64_t datum)
{
    g_events.push_back({event, datum, event == kHvTROVEvent_ImageSaved ? reinterpret_cast<const char*>(datum) : ""});
    if (g_onEvent) {
        g_onEvent(event);
    }
}

void ignoreEvent(void*, uint32_t, uint64_t) {}

struct Chunk {
    uint32_t kind;
    uint32_t offset;
    uint32_t length;
    uint32_t total;
};
std::vector<Chunk> g_chunks;
std::vector<uint8_t> g_received;
int32_t g_refuse = 0;
int32_t recordData(void*, void* info, void* data, uint32_t, uint32_t, uint32_t)
{
    tagHvTROVFileDataInfo record{};
    std::memcpy(&record, info, sizeof record);
    g_chunks.push_back({record.ulDataKind, record.ulOffset, record.ulChunkLength, record.ulTotalLength});
    const auto* bytes = static_cast<const uint8_t*>(data);
    g_received.insert(g_received.end(), bytes, bytes + record.ulChunkLength);
    return g_refuse;
}

std::vector<int32_t> g_results;
void recordCompletion(tagHvTROVObject*, uint32_t, uint32_t, uint32_t, void*, uint64_t, int32_t result)
{
    g_results.push_back(result);
}

// Vendor classes outside this test: integer or boolean stand-ins whose
// values a test changes; observers hear of each change.
struct StubSpec {
    uint32_t capabilityId;
    bool boolean;
    uint32_t value;
};
std::map<int32_t, StubSpec> g_stubs; // by class id
std::map<uint32_t, IHvUnknown*> g_liveStubs; // by capability id, uncounted

template <class Base>
class Stub : public Base {
public:
    explicit Stub(const StubSpec& wanted) : m_wanted(wanted) {}
    ~Stub() override { g_liveStubs.erase(m_wanted.capabilityId); }
    bool Initialize() override
    {
        this->setIdentity(m_wanted.capabilityId, 1, hv::kOpGet | hv::kOpSet, 1009);
        this->SetValue(m_wanted.value);
        g_liveStubs[m_wanted.capabilityId] = static_cast<IHvCapability*>(this);
        return true;
    }
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }

private:
    StubSpec m_wanted;
};

// A data-set stand-in that answers only the generic value interface 128
// or its extended form 129 (no plain integer), and counts the re-reads of
// its record: 129's refresh, or a get through 128.
int g_recordReads = 0;
template <class Generic>
class GenericStub : public Stub<CHvCapInteger>, public Generic {
public:
    using Stub::Stub;
    static constexpr uint32_t kIid =
        std::is_same_v<Generic, IHvTransGenericEx> ? hv::kIID_TransGenericEx : hv::kIID_TransGeneric;
    int32_t QueryInterface(uint32_t iid, void** out) override
    {
        if (iid == kIid) {
            *out = static_cast<Generic*>(this);
            AddRef();
            return 0;
        }
        if (iid == hv::kIID_TransInteger || iid == hv::kIID_TransGeneric || iid == hv::kIID_TransGenericEx) {
            *out = nullptr;
            return static_cast<int32_t>(0x80000004);
        }
        return Stub::QueryInterface(iid, out);
    }
    uint32_t AddRef() override { return Stub::AddRef(); }
    uint32_t Release() override { return Stub::Release(); }
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override
    {
        if (command == hv::kCmdGet && dataType == hv::kDataGeneric) {
            ++g_recordReads;
            return hv::kOpDone;
        }
        return Stub::Operation(command, dataType, data, task);
    }
    bool SetValue(const void*) override { return true; }
    bool GetValue(void* record, uint32_t* size) override
    {
        if (record == nullptr) {
            *size = 8;
        }
        return true;
    }
    bool RefreshValue()
    {
        ++g_recordReads;
        return true;
    }
};

// Capability id and class of the two stand-ins.
constexpr uint32_t kRefreshable = 0x8259; // answers 129
constexpr int32_t kRefreshableClass = 0x15350;
constexpr uint32_t kPlainDataSet = 0x8486; // answers 128
constexpr int32_t kPlainDataSetClass = 0x15406;

bool stubVendorClasses(int32_t classId, uint32_t iid, void** out, int32_t* result)
{
    if (classId == kRefreshableClass || classId == kPlainDataSetClass) {
        IHvCapability* stub = classId == kRefreshableClass
                                  ? static_cast<IHvCapability*>(
                                        new GenericStub<IHvTransGenericEx>(StubSpec{kRefreshable, false, 0}))
                                  : static_cast<IHvCapability*>(
                                        new GenericStub<IHvTransGeneric>(StubSpec{kPlainDataSet, false, 0}));
        *result = stub->QueryInterface(iid, out);
        return true;
    }
    auto wanted = g_stubs.find(classId);
    if (classId == 0x1512B) {
        wanted = g_stubs.emplace(classId, StubSpec{0x81B5, true, 0}).first;
    }
    if (wanted == g_stubs.end()) {
        return false;
    }
    IHvCapability* stub = wanted->second.boolean ? static_cast<IHvCapability*>(new Stub<CHvCapBoolean>(wanted->second))
                                               : static_cast<IHvCapability*>(new Stub<CHvCapInteger>(wanted->second));
    *result = stub->QueryInterface(iid, out);
    return true;
}

// Changes a stand-in's value as the camera would report it.
void setStub(uint32_t capabilityId, uint32_t value)
{
    IHvUnknown* stub = g_liveStubs.at(capabilityId);
    if (auto integer = hvQuery<IHvTransInteger>(stub, hv::kIID_TransInteger)) {
        integer->SetValue(value);
    } else if (auto boolean = hvQuery<IHvTransBoolean>(stub, hv::kIID_TransBoolean)) {
        boolean->SetValue(value);
    }
}

std::vector<TrovCapabilityEntry> g_modelCapabilities;
void* modelCapabilities() { return &g_modelCapabilities; }

constexpr int32_t kSource = 0x101;
constexpr uint32_t kItem = 0x0100;
constexpr uint32_t kBlock = 0x800000;

class SourceObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        CHvQK2DeviceControl::resetProcessState();
        installFakeDevice();
        hvSetFactoryOverrideForTesting(&stubVendorClasses);
        g_modelCapabilities.clear();
        g_stubs.clear();
        setModelCallbacks(&modelCapabilities, nullptr, nullptr);
        g_events.clear();
        g_chunks.clear();
        g_received.clear();
        g_results.clear();
        g_refuse = 0;
        ASSERT_EQ(TROVEntryPointE(nullptr, hv::kCmdOpen, 0, hv::kDataObject, &module, nullptr, 0), 0);
    }
    void TearDown() override
    {
        for (tagHvTROVObject* object : {&image, &item, &source, &module}) {
            if (object->pObject != nullptr) {
                EXPECT_EQ(TROVEntryPointE(object, hv::kCmdClose, 0, 0, nullptr, nullptr, 0), 0);
            }
        }
        setModelCallbacks(nullptr, nullptr, nullptr);
        hvSetFactoryOverrideForTesting(nullptr);
        CHvQK2DeviceControl::resetProcessState();
    }
    int32_t run(tagHvTROVObject* record, uint32_t command, uint32_t parameter, uint32_t dataType, void* data)
    {
        return TROVEntryPointE(record, command, parameter, dataType, data, nullptr, 0);
    }
    // The capability `id` of an opened object; null when it has none.
    static IHvUnknown* capabilityOf(const tagHvTROVObject& record, uint32_t id)
    {
        auto manager = hvQuery<IHvCapabilityManager>(static_cast<IHvUnknown*>(record.pObject),
                                                     hv::kIID_CapabilityManager);
        return manager ? manager->FindCapability(id) : nullptr;
    }
    void openSource()
    {
        tagHvTROVCallback moduleEvents{reinterpret_cast<HvTROVGenericProc>(&ignoreEvent), nullptr};
        ASSERT_EQ(run(&module, hv::kCmdSet, 3, hv::kDataCallback, &moduleEvents), 0);
        ASSERT_EQ(run(&module, hv::kCmdEnumChildren, 0, 0, nullptr), 0);
        ASSERT_EQ(run(&module, hv::kCmdOpen, kSource, hv::kDataObject, &source), 0);
        tagHvTROVCallback events{reinterpret_cast<HvTROVGenericProc>(&recordEvent), nullptr};
        ASSERT_EQ(run(&source, hv::kCmdSet, 3, hv::kDataCallback, &events), 0);
    }
    // The model lists only the colour space (0x81DB); the camera offers its two values.
    void openSourceWithColourSpace()
    {
        g_modelCapabilities.clear();
        TrovCapabilityEntry colourSpace{};
        colourSpace.capId = 0x81DB;
        colourSpace.defaultOperation = hv::kOpGet | hv::kOpSet | hv::kOpGetArray;
        g_modelCapabilities.push_back(colourSpace);
        DevCommand& answer = fakeDevice().answer;
        answer = DevCommand{};
        answer.lEnumCount = 2;
        answer.alEnumValue[0] = 0;
        answer.alEnumValue[1] = 1;
        openSource();
    }
    // The camera announces a new JPEG of `size` bytes in its memory.
    void announceItem(uint32_t size, const char* name = "DSC_0001.JPG", uint32_t thumbnailSize = 57600)
    {
        hvfacade::ItemFileInfo info{};
        info.itemId = kItem;
        info.kind = 1;
        info.dataSize = static_cast<int32_t>(size);
        info.thumbnailSize = static_cast<int32_t>(thumbnailSize);
        std::snprintf(info.fileName, sizeof info.fileName, "%s", name);
        fakeDevice().files[kItem] = info;
        fakeDevice().itemBytes.resize(size);
        for (uint32_t i = 0; i < size; ++i) {
            fakeDevice().itemBytes[i] = static_cast<uint8_t>(i * 7);
        }
        fakeDevice().events.push_back({96, kItem, 0});
        uint64_t checked = 0;
        ASSERT_EQ(TrovDoEventCheck(source.pObject, &checked), 0);
    }
    void openImage()
    {
        ASSERT_EQ(run(&source, hv::kCmdOpen, kItem, hv::kDataObject, &item), 0);
        ASSERT_EQ(run(&item, hv::kCmdOpen, 1, hv::kDataObject, &image), 0);
        tagHvTROVCallback data{reinterpret_cast<HvTROVGenericProc>(&recordData), nullptr};
        ASSERT_EQ(run(&image, hv::kCmdSet, 4, hv::kDataCallback, &data), 0);
        tagHvTROVCallback events{reinterpret_cast<HvTROVGenericProc>(&recordEvent), nullptr};
        ASSERT_EQ(run(&image, hv::kCmdSet, 3, hv::kDataCallback, &events), 0);
    }
    // Starts the acquisition and turns the image's asynchronous work until it completes.
    int32_t acquire()
    {
        TROVEntryPointE(&image, hv::kCmdStart, 20, 0, nullptr, &recordCompletion, 0);
        for (int turn = 0; turn < 50 && g_results.empty(); ++turn) {
            TROVEntryPointE(&image, hv::kCmdAsyncWork, 0, 0, nullptr, nullptr, 0);
        }
        return g_results.empty() ? -1 : g_results.back();
    }

    tagHvTROVObject module{};
    tagHvTROVObject source{};
    tagHvTROVObject item{};
    tagHvTROVObject image{};
};

} // namespace

TEST_F(SourceObjects, ASourceOffersTheSevenStandardCapabilitiesAndDescribesTheCamera)
{
    openSource();
    uint32_t count = 0;
    ASSERT_EQ(run(&source, hv::kCmdCapCount, 0, hv::kDataUInt32Ptr, &count), 0);
    ASSERT_EQ(count, 7u);
    std::vector<tagHvTROVCapInfo> infos(count);
    ASSERT_EQ(run(&source, hv::kCmdCapInfo, count, 0, infos.data()), 0);
    const uint32_t ids[] = {2, 3, 6, 7, 9, 11, 12};
    for (uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(infos[i].ulID, ids[i]);
    }
    char text[256] = {};
    ASSERT_EQ(run(&source, hv::kCmdGet, 9, hv::kDataText, text), 0);
    EXPECT_STREQ(text, "90"); // "V 90" without its first two characters
    ASSERT_EQ(run(&source, hv::kCmdGet, 11, hv::kDataText, text), 0);
    EXPECT_STREQ(text, "USB");
    uint32_t types = 0;
    ASSERT_EQ(run(&source, hv::kCmdGet, 12, hv::kDataUInt32Ptr, &types), 0);
    EXPECT_EQ(types, 13u);
    tagHvTROVEnum children{};
    ASSERT_EQ(run(&source, hv::kCmdGet, 7, hv::kDataEnum, &children), 0);
    EXPECT_EQ(children.ulCount, 0u);
}

TEST_F(SourceObjects, ConfiguredCapabilitiesFollowTheStandardOnesAndAClasslessOneFailsTheOpen)
{
    TrovCapabilityEntry disk{};
    disk.capId = 0x38;
    g_modelCapabilities = {disk};
    openSource();
    uint32_t count = 0;
    ASSERT_EQ(run(&source, hv::kCmdCapCount, 0, hv::kDataUInt32Ptr, &count), 0);
    EXPECT_EQ(count, 8u);
    ASSERT_EQ(run(&source, hv::kCmdClose, 0, 0, nullptr), 0);

    TrovCapabilityEntry unknown{};
    unknown.capId = 0x4242; // no class implements it
    g_modelCapabilities = {unknown};
    source = tagHvTROVObject{};
    EXPECT_NE(run(&module, hv::kCmdOpen, kSource, hv::kDataObject, &source), 0);
    EXPECT_EQ(source.pObject, nullptr);
}

TEST_F(SourceObjects, CapabilityIdsMapToTheirClasses)
{
    EXPECT_EQ(CapabilityIdToClassId(7), 0x5207);
    EXPECT_EQ(CapabilityIdToClassId(0x3C), 0x521B);
    EXPECT_EQ(CapabilityIdToClassId(0x81DB), 0x5422);
    EXPECT_EQ(CapabilityIdToClassId(0x8560), 0x154A0);
    EXPECT_EQ(CapabilityIdToClassId(0x4242), 0);
}

TEST_F(SourceObjects, AnAnnouncedItemRaisesEventZeroAndJoinsTheChildren)
{
    openSource();
    announceItem(1000);
    ASSERT_FALSE(g_events.empty());
    EXPECT_EQ(g_events.back().id, 0u);
    EXPECT_EQ(g_events.back().datum, kItem);
    tagHvTROVEnum children{};
    ASSERT_EQ(run(&source, hv::kCmdGet, 7, hv::kDataEnum, &children), 0);
    ASSERT_EQ(children.ulCount, 1u);
    uint32_t ids[2] = {};
    children.pData = ids;
    children.ulCount = 2;
    EXPECT_NE(run(&source, hv::kCmdGetArray, 7, hv::kDataEnum, &children), 0);
    children.ulCount = 1;
    ASSERT_EQ(run(&source, hv::kCmdGetArray, 7, hv::kDataEnum, &children), 0);
    EXPECT_EQ(ids[0], kItem);
}

// A value change (kind 98) refreshes a data set through interface 129, a
// property change (110) through 128, and the refresh raises no event; a
// change the capability has no interface for is told to the client.
TEST_F(SourceObjects, ACameraChangeRefreshesADataSetThroughItsKindsInterface)
{
    TrovCapabilityEntry refreshable{};
    refreshable.capId = kRefreshable;
    TrovCapabilityEntry plain{};
    plain.capId = kPlainDataSet;
    g_modelCapabilities = {refreshable, plain};
    openSource();
    struct Case {
        uint32_t kind;
        uint32_t capability;
        int reads;
        uint32_t event; // 0: none
    };
    const Case cases[] = {
        {98, kRefreshable, 1, 0},
        {110, kRefreshable, 0, kHvTROVEvent_CapChange},
        {110, kPlainDataSet, 1, 0},
        {98, kPlainDataSet, 0, kHvTROVEvent_CapChangeValueOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " 0x" << std::hex << c.capability);
        g_recordReads = 0;
        g_events.clear();
        fakeDevice().events.push_back({c.kind, c.capability, 0});
        uint64_t checked = 0;
        ASSERT_EQ(TrovDoEventCheck(source.pObject, &checked), 0);
        EXPECT_EQ(g_recordReads, c.reads);
        if (c.event == 0) {
            EXPECT_TRUE(g_events.empty());
        } else {
            ASSERT_EQ(g_events.size(), 1u);
            EXPECT_EQ(g_events[0].id, c.event);
            EXPECT_EQ(g_events[0].datum, c.capability);
        }
    }
}

// A camera value event stores the value in the module's numbering: the
// manual lens's f-number and focal length by their tables, the vignette
// control reversed; a value the table refuses sets nothing and fails.
TEST_F(SourceObjects, ACameraValueEventStoresTheValueInTheModulesNumbering)
{
    constexpr uint32_t kFmmManual = 0x8192;
    constexpr uint32_t kF0Manual = 0x8193;
    constexpr uint32_t kVignette = 0x826C;
    g_stubs[0x15109] = {kFmmManual, false, 0};
    g_stubs[0x1510A] = {kF0Manual, false, 0};
    g_stubs[0x1535E] = {kVignette, false, 0};
    for (uint32_t id : {kFmmManual, kF0Manual, kVignette}) {
        TrovCapabilityEntry entry{};
        entry.capId = id;
        g_modelCapabilities.push_back(entry);
    }
    openSource();
    struct Case {
        uint32_t capability;
        uint32_t cameraValue;
        bool accepted;
        uint32_t stored;
        bool event; // module event 6 with the capability
    };
    const Case cases[] = {
        {kF0Manual, 3, true, 18, false},  {kF0Manual, 22, true, 220, false}, {kF0Manual, 23, true, 0, false},
        {kFmmManual, 5, true, 16, false}, {kVignette, 1, true, 2, true},     {kVignette, 5, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "0x" << std::hex << c.capability << " " << std::dec << c.cameraValue);
        g_events.clear();
        fakeDevice().events.push_back({98, c.capability, c.cameraValue});
        uint64_t checked = 0;
        int32_t result = TrovDoEventCheck(source.pObject, &checked);
        EXPECT_EQ(result == 0, c.accepted) << result;
        auto value = hvQuery<IHvTransInteger>(g_liveStubs.at(c.capability), hv::kIID_TransInteger);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->GetValue(), c.stored);
        bool raised = std::any_of(g_events.begin(), g_events.end(), [&c](const Event& e) {
            return e.id == kHvTROVEvent_CapChangeValueOnly && e.datum == c.capability;
        });
        EXPECT_EQ(raised, c.event);
        fakeDevice().events.clear();
    }
}

// A camera value for one of the short movie and live-view choices is
// selected as handed over: the camera is not asked again, and the client
// hears of the change once, from the source.
TEST_F(SourceObjects, ACameraValueForAShortChoiceIsToldOnceWithoutACameraRead)
{
    constexpr uint32_t kChoices[] = {0x8331, 0x8349, 0x8353}; // image quality, release button, live-view size
    // The release button watches the spot white balance and the card recording.
    for (uint32_t id : {0x8358u, 0x8298u, 0x8331u, 0x8349u, 0x8353u}) {
        TrovCapabilityEntry entry{};
        entry.capId = id;
        g_modelCapabilities.push_back(entry);
    }
    DevCommand& answer = fakeDevice().answer;
    answer = DevCommand{};
    answer.lValue = 3; // unlisted by all three: each starts at its default
    answer.lDefault = 3;
    openSource();
    answer.lValue = 1; // the camera holds what it announces below
    for (uint32_t id : kChoices) {
        SCOPED_TRACE(::testing::Message() << "0x" << std::hex << id);
        auto manager = hvQuery<IHvCapabilityManager>(static_cast<IHvUnknown*>(source.pObject), hv::kIID_CapabilityManager);
        ASSERT_TRUE(manager);
        ASSERT_NE(manager->FindCapability(id), nullptr);
        g_events.clear();
        const size_t calls = fakeDevice().calls.size();
        const size_t reads = fakeDevice().readCalls.size();
        fakeDevice().events.push_back({98, id, 1});
        uint64_t checked = 0;
        ASSERT_EQ(TrovDoEventCheck(source.pObject, &checked), 0);
        EXPECT_EQ(fakeDevice().calls.size(), calls);
        EXPECT_EQ(fakeDevice().readCalls.size(), reads);
        const auto told = std::count_if(g_events.begin(), g_events.end(), [id](const Event& e) {
            return e.id == kHvTROVEvent_CapChangeValueOnly && e.datum == id;
        });
        EXPECT_EQ(told, 1);
        auto value = hvQuery<IHvTransInteger>(manager->FindCapability(id), hv::kIID_TransInteger);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->GetValue(), 1u);
    }
}

TEST_F(SourceObjects, AnImageOfTwoAndAHalfBlocksReachesTheClientInThreeBlocks)
{
    openSource();
    const uint32_t size = kBlock * 2 + kBlock / 2;
    announceItem(size);
    openImage();
    uint32_t pixels[2] = {};
    ASSERT_EQ(run(&image, hv::kCmdGet, 43, 9, pixels), 0);
    EXPECT_EQ(pixels[0], 8256u); // size index 0
    uint32_t stored = 0;
    ASSERT_EQ(run(&image, hv::kCmdGet, 14, hv::kDataUInt32Ptr, &stored), 0);
    EXPECT_EQ(stored, size);

    EXPECT_EQ(acquire(), 0);
    ASSERT_EQ(g_chunks.size(), 3u);
    EXPECT_EQ(g_chunks[0].offset, 0u);
    EXPECT_EQ(g_chunks[1].offset, kBlock);
    EXPECT_EQ(g_chunks[2].offset, 2 * kBlock);
    EXPECT_EQ(g_chunks[2].length, kBlock / 2);
    for (const Chunk& chunk : g_chunks) {
        EXPECT_EQ(chunk.kind, kHvTROVDataKind_Image | kHvTROVDataKind_File);
        EXPECT_EQ(chunk.total, size);
    }
    EXPECT_EQ(g_received, fakeDevice().itemBytes);
}

// Takes every block record an image command hands on, as the command wrote it.
class RecordingDataProc : public IHvDataProc {
public:
    int32_t QueryInterface(uint32_t, void**) override { return hv::kHvNoInterface; }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    bool IsDataProcSet() override { return true; }
    int32_t CallData(void* info, void*, uint32_t, uint32_t, uint32_t) override
    {
        tagHvTROVFileDataInfo record{};
        std::memcpy(&record, info, sizeof record);
        records.push_back(record);
        return 0;
    }
    std::vector<tagHvTROVFileDataInfo> records;
};

// An image command started on the image object's own acquisition, for an
// object of the given kind; the records it handed on.
std::vector<tagHvTROVFileDataInfo> runImageCommand(tagHvTROVObject& image, uint32_t objectKind)
{
    RecordingDataProc data;
    auto manager = hvQuery<IHvCapabilityManager>(static_cast<IHvUnknown*>(image.pObject), hv::kIID_CapabilityManager);
    IHvUnknown* acquisition = manager ? manager->FindCapability(20) : nullptr;
    HvComPtr<IHvTaskControl> command;
    if (acquisition == nullptr || HvCoCreateInstance(0x4005, hv::kIID_TaskControl, command.out()) != hv::kHvOk) {
        ADD_FAILURE() << "no image command";
        return {};
    }
    auto ids = hvQuery<IHvIDControl>(command.get(), hv::kIID_IDControl);
    EXPECT_TRUE(ids->CopyFrom(static_cast<IHvUnknown*>(image.pObject)));
    ids->SetObjectType(objectKind);
    hvQuery<IHvDataProcUser>(command.get(), hv::kIID_DataProcUser)->SetDataProc(&data);
    hvQuery<IHvParent>(command.get(), hv::kIID_Parent)->SetParent(acquisition);
    EXPECT_TRUE(hvQuery<IHvInitialize>(command.get(), hv::kIID_Initialize)->Initialize());
    for (int turn = 0; turn < 10 && !command->IsTaskDone(); ++turn) {
        EXPECT_TRUE(command->DoTask());
    }
    EXPECT_TRUE(command->IsTaskDone());
    return data.records;
}

TEST_F(SourceObjects, AClientThatRefusesABlockFailsTheTransferWithKind75)
{
    openSource();
    announceItem(kBlock + 10);
    openImage();
    g_refuse = 5;
    EXPECT_NE(acquire(), 0);
    EXPECT_EQ(g_chunks.size(), 1u);
}

// Mended: a read the camera cuts short ends the transfer as failed; nothing
// is delivered as complete, and the camera keeps its copy. Any other failed
// step lets the camera drop the image from its memory.
TEST_F(SourceObjects, ACutReadFailsTheTransferAndTheCameraKeepsItsCopy)
{
    const auto dramDeletes = [] {
        return std::count_if(fakeDevice().calls.begin(), fakeDevice().calls.end(), [](const auto& call) {
            return call.op == hvfacade::FacadeOp::DeleteDramImage;
        });
    };
    openSource();
    announceItem(kBlock + 10);
    openImage();
    fakeDevice().itemBytes.resize(kBlock + 3); // the camera delivers less than the item's size
    EXPECT_NE(acquire(), 0);
    EXPECT_EQ(g_chunks.size(), 1u);
    EXPECT_EQ(dramDeletes(), 0);

    g_chunks.clear();
    g_results.clear();
    fakeDevice().itemBytes.resize(kBlock + 10);
    g_refuse = 5;
    EXPECT_NE(acquire(), 0);
    EXPECT_EQ(dramDeletes(), 1);
}

// Also on a file system that takes no hard links (vfat, exFAT): the name is
// claimed as a new file and the finished one renamed over the claim.
class FolderLinks : public SourceObjects, public ::testing::WithParamInterface<bool> {};

TEST_P(FolderLinks, IntoAFolderTheImageIsSavedUnderItsSafeNameWithoutReplacingAFile)
{
    hvSetFolderRefusesHardLinks(GetParam());
    TrovCapabilityEntry disk{};
    disk.capId = 0x38;
    g_modelCapabilities = {disk};
    openSource();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("acquire-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    char text[256] = {};
    std::snprintf(text, sizeof text, "%s", folder.c_str());
    ASSERT_EQ(run(&source, hv::kCmdSet, 0x38, hv::kDataGeneric, text), 0);
    std::ofstream(folder / "DSC_0001.JPG") << "older";

    announceItem(kBlock + 10, "../../DSC_0001.JPG");
    openImage();
    EXPECT_EQ(acquire(), 0);
    hvSetFolderRefusesHardLinks(false);
    EXPECT_TRUE(g_chunks.empty());
    ASSERT_FALSE(g_events.empty());
    EXPECT_EQ(g_events.back().id, kHvTROVEvent_ImageSaved);
    EXPECT_EQ(g_events.back().text, "DSC_00011.JPG");
    EXPECT_EQ(std::filesystem::file_size(folder / "DSC_00011.JPG"), kBlock + 10);
    EXPECT_EQ(std::filesystem::file_size(folder / "DSC_0001.JPG"), 5u);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
    }
    EXPECT_EQ(files, 2u); // no temporary file left
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(LinksOrNone, FolderLinks, ::testing::Bool());

// Mended: a folder text longer than the 256-byte record is bounded.
TEST_F(SourceObjects, AFolderTextIsBoundedToItsRecord)
{
    TrovCapabilityEntry disk{};
    disk.capId = 0x38;
    g_modelCapabilities = {disk};
    openSource();
    std::vector<char> longText(400, 'a');
    longText.back() = '\0';
    ASSERT_EQ(run(&source, hv::kCmdSet, 0x38, hv::kDataGeneric, longText.data()), 0);
    char text[256];
    std::memset(text, 'x', sizeof text);
    ASSERT_EQ(run(&source, hv::kCmdGet, 0x38, hv::kDataGeneric, text), 0);
    EXPECT_EQ(std::strlen(text), 255u);
    EXPECT_NE(run(&source, hv::kCmdSet, 0x38, hv::kDataText, text), 0);
}

// Mended: an item in the camera's memory that the client closes without a
// transfer no longer holds back the camera's later events.
TEST_F(SourceObjects, AnItemClosedWithoutATransferDoesNotStallLaterItems)
{
    openSource();
    announceItem(1000);
    ASSERT_EQ(run(&source, hv::kCmdOpen, kItem, hv::kDataObject, &item), 0);
    ASSERT_EQ(run(&item, hv::kCmdClose, 0, 0, nullptr), 0);
    item = tagHvTROVObject{};
    g_events.clear();
    hvfacade::ItemFileInfo next = fakeDevice().files[kItem];
    next.itemId = kItem + 1;
    fakeDevice().files[kItem + 1] = next;
    fakeDevice().events.push_back({96, kItem + 1, 0});
    uint64_t checked = 0;
    ASSERT_EQ(TrovDoEventCheck(source.pObject, &checked), 0);
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].id, 0u);
    EXPECT_EQ(g_events[0].datum, kItem + 1);
}

namespace {

// The siblings a built-in capture binds, with the values of a camera ready to shoot.
void configureCapture(uint32_t flashStatus)
{
    struct Sibling {
        uint32_t capabilityId;
        bool boolean;
        uint32_t value;
    } siblings[] = {
        {0x81BD, false, flashStatus}, {0x8112, false, 30}, {0x818D, false, 0}, {0x8144, false, 0},
        {0x8305, false, 2},           {0x8421, true, 0},   {0x8110, false, 1}, {0x8454, true, 0},
        {0x8358, false, 0},
    };
    g_modelCapabilities.clear();
    for (const Sibling& sibling : siblings) {
        g_stubs[CapabilityIdToClassId(sibling.capabilityId)] = {sibling.capabilityId, sibling.boolean, sibling.value};
        TrovCapabilityEntry entry{};
        entry.capId = sibling.capabilityId;
        g_modelCapabilities.push_back(entry);
    }
    for (uint32_t own : {0x30u, 0x11u}) {
        TrovCapabilityEntry entry{};
        entry.capId = own;
        g_modelCapabilities.push_back(entry);
    }
}

} // namespace

// On a configured camera (model bit 64) the capture finds the save medium and
// the flash status among the capabilities its configuration observes.
TEST_F(SourceObjects, CaptureTakesAPictureOnTheSaveMediumAndMarksAFirstFlashUse)
{
    for (const uint32_t model : {8u, 64u}) {
        SCOPED_TRACE(testing::Message() << "model bit " << model);
        configureCapture(0);
        if (model == 64) {
            auto capture = std::find_if(g_modelCapabilities.begin(), g_modelCapabilities.end(),
                                        [](const TrovCapabilityEntry& e) { return e.capId == 0x11; });
            capture->defaultOperation = hv::kOpStart;
            for (uint32_t observed : {0x81BDu, 0x8305u}) {
                TrovObserverRule rule{};
                rule.observedCapId = observed;
                capture->observerRules.push_back(rule);
            }
        }
        fakeDevice().modelTypes[kSource] = model;
        openSource();
        g_events.clear();
        fakeDevice().calls.clear();
        ASSERT_EQ(run(&source, hv::kCmdStart, 0x11, 0, nullptr), 0);
        bool took = false;
        for (const auto& call : fakeDevice().calls) {
            if (call.op == hvfacade::FacadeOp::TakePicture) {
                took = true;
                EXPECT_EQ(call.command.dwParam1, 2u); // the save medium
            }
        }
        EXPECT_TRUE(took);
        ASSERT_FALSE(g_events.empty());
        EXPECT_EQ(g_events.back().id, kHvTROVEvent_CapChangeValueOnly);
        EXPECT_EQ(g_events.back().datum, 0x81BDu);
        g_events.clear();
        ASSERT_EQ(run(&source, hv::kCmdStart, 0x11, 0, nullptr), 0);
        EXPECT_TRUE(g_events.empty()); // the flash status is 1 now
        ASSERT_EQ(run(&source, hv::kCmdClose, 0, 0, nullptr), 0);
        source = tagHvTROVObject{};
    }
}

TEST_F(SourceObjects, CaptureIsWithdrawnWhileTheShootingModeForbidsIt)
{
    configureCapture(1);
    openSource();
    g_events.clear();
    setStub(0x818D, 241);
    ASSERT_FALSE(g_events.empty());
    EXPECT_EQ(g_events.back().id, kHvTROVEvent_CapChangeOperationOnly);
    EXPECT_EQ(g_events.back().datum, 0x11u);
    fakeDevice().calls.clear();
    EXPECT_NE(run(&source, hv::kCmdStart, 0x11, 0, nullptr), 0);
    EXPECT_TRUE(fakeDevice().calls.empty());
    setStub(0x818D, 0);
    EXPECT_EQ(run(&source, hv::kCmdStart, 0x11, 0, nullptr), 0);
}

TEST_F(SourceObjects, CaptureRefusedAsBusyCountsAsDoneAndOtherRefusalsFail)
{
    configureCapture(1);
    openSource();
    fakeDevice().setDeviceError(112, 0xEE0001, 0);
    fakeDevice().failOn = hvfacade::FacadeOp::TakePicture;
    EXPECT_EQ(run(&source, hv::kCmdStart, 0x11, 0, nullptr), 0);
    EXPECT_FALSE(fakeDevice().failOn.has_value()); // the camera was asked
    fakeDevice().setDeviceError(21, 0xEE0001, 0);
    fakeDevice().failOn = hvfacade::FacadeOp::TakePicture;
    EXPECT_NE(run(&source, hv::kCmdStart, 0x11, 0, nullptr), 0);
}

// A camera that lacks a sibling the capture needs: the capture still names
// itself in the source's list (an entry without an identity would reach the
// client as capability 0), offers nothing, and no change of a sibling it did
// bind brings the start back.
TEST_F(SourceObjects, ACaptureMissingARequiredSiblingNamesItselfAndNeverStarts)
{
    for (uint32_t missing : {0x81BDu, 0x8454u}) {
        SCOPED_TRACE(testing::Message() << "without 0x" << std::hex << missing);
        configureCapture(0);
        std::erase_if(g_modelCapabilities, [missing](const TrovCapabilityEntry& e) { return e.capId == missing; });
        openSource();
        uint32_t count = 0;
        ASSERT_EQ(run(&source, hv::kCmdCapCount, 0, hv::kDataUInt32Ptr, &count), 0);
        std::vector<tagHvTROVCapInfo> infos(count);
        ASSERT_EQ(run(&source, hv::kCmdCapInfo, count, 0, infos.data()), 0);
        const auto capture =
            std::find_if(infos.begin(), infos.end(), [](const tagHvTROVCapInfo& i) { return i.ulID == 0x11; });
        ASSERT_NE(capture, infos.end());
        EXPECT_EQ(capture->ulOperations, 0u);
        EXPECT_STREQ(capture->szDescription, "Capture");
        EXPECT_TRUE(std::none_of(infos.begin(), infos.end(), [](const tagHvTROVCapInfo& i) { return i.ulID == 0; }));

        setStub(0x818D, 0);
        setStub(0x8112, 31);
        fakeDevice().calls.clear();
        EXPECT_NE(run(&source, hv::kCmdStart, 0x11, 0, nullptr), 0);
        EXPECT_TRUE(fakeDevice().calls.empty());
        ASSERT_EQ(run(&source, hv::kCmdClose, 0, 0, nullptr), 0);
        source = tagHvTROVObject{};
    }
}

namespace {
// The source lists the flash mode beside these siblings, each a stub at 0.
void configureFlashMode(std::initializer_list<uint32_t> siblings)
{
    g_modelCapabilities.clear();
    for (uint32_t id : siblings) {
        g_stubs[CapabilityIdToClassId(id)] = {id, false, 0};
        TrovCapabilityEntry entry{};
        entry.capId = id;
        g_modelCapabilities.push_back(entry);
    }
    TrovCapabilityEntry flash{};
    flash.capId = 0x34;
    g_modelCapabilities.push_back(flash);
}

// Every sibling of the built-in flash mode, and a camera offering the codes
// 3, 2, 0 (the module's 9, 7, 6) with 7 current.
DevCommand& configureFlashModeCamera()
{
    configureFlashMode({0x81BB, 0x8320, 0x823E, 0x8334, 0x8358, 0x818D});
    DevCommand& answer = fakeDevice().answer;
    answer = DevCommand{};
    answer.lValue = 2;
    answer.lEnumCount = 3;
    answer.alEnumValue[0] = 3;
    answer.alEnumValue[1] = 2;
    answer.alEnumValue[2] = 0;
    return answer;
}
} // namespace

TEST_F(SourceObjects, FlashModeFollowsTheExternalFlashAndTheHdrMode)
{
    configureFlashModeCamera();
    openSource();
    tagHvTROVEnum list{};
    ASSERT_EQ(run(&source, hv::kCmdGet, 0x34, hv::kDataEnum, &list), 0);
    EXPECT_EQ(list.ulCount, 3u); // 7 stays while the external flash mode is not 7

    g_events.clear();
    setStub(0x81BB, 7);
    ASSERT_EQ(run(&source, hv::kCmdGet, 0x34, hv::kDataEnum, &list), 0);
    ASSERT_EQ(list.ulCount, 2u);
    uint32_t values[2] = {};
    list.pData = values;
    ASSERT_EQ(run(&source, hv::kCmdGetArray, 0x34, hv::kDataEnum, &list), 0);
    EXPECT_EQ(values[0], 6u);
    EXPECT_EQ(values[1], 9u);
    EXPECT_EQ(list.ulIndex, 0u); // the camera's 7 is shown as 6
    ASSERT_FALSE(g_events.empty());
    EXPECT_EQ(g_events.back().id, kHvTROVEvent_CapChange);

    setStub(0x8320, 1); // HDR on: the flash mode cannot be set
    fakeDevice().calls.clear();
    EXPECT_NE(run(&source, hv::kCmdSet, 0x34, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{1})), 0);
    EXPECT_TRUE(fakeDevice().calls.empty());
    setStub(0x8320, 0);
    EXPECT_EQ(run(&source, hv::kCmdSet, 0x34, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{1})), 0);
    ASSERT_FALSE(fakeDevice().calls.empty());
    EXPECT_EQ(fakeDevice().calls.back().op, hvfacade::FacadeOp::SetFlashMode);
    EXPECT_EQ(fakeDevice().calls.back().command.lValue, 3); // module 9 is camera 3
}

// A colour-space write names the value it sends, as its failure does, at
// level 1, category 2.
TEST_F(SourceObjects, AColourSpaceWriteLogsItsValueAtLevelOneCategoryTwo)
{
    openSourceWithColourSpace();
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    const int32_t result =
        run(&source, hv::kCmdSet, 0x81DB, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{1}));
    hvlog::setOutput(nullptr, nullptr);
    ASSERT_EQ(result, 0);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "CHvCapImageColorSpace writevalue m_ulValue = 1"));
}

// A refresh that leaves the camera one flash mode, 262, withdraws the set:
// the client finds it withdrawn already when the list-change event reaches it.
TEST_F(SourceObjects, AFlashModeRefreshAppliesItsSetRuleBeforeItTellsTheClient)
{
    DevCommand& answer = configureFlashModeCamera();
    openSource();
    auto manager = hvQuery<IHvCapabilityManager>(static_cast<IHvUnknown*>(source.pObject), hv::kIID_CapabilityManager);
    ASSERT_TRUE(manager);
    IHvUnknown* flash = manager->FindCapability(0x34);
    auto info = hvQuery<IHvCapability>(flash, hv::kIID_Capability);
    auto refresh = hvQuery<IHvTransInteger>(flash, hv::kIID_TransInteger);
    ASSERT_TRUE(info && refresh);
    tagHvTROVCapInfo before{};
    ASSERT_TRUE(info->GetInfo(&before));
    ASSERT_NE(before.ulOperations & hv::kOpSet, 0u);

    answer.lValue = 5;
    answer.lEnumCount = 1;
    answer.alEnumValue[0] = 5; // the module's 262
    std::optional<uint32_t> operationsAtEvent;
    g_onEvent = [&](uint32_t event) {
        tagHvTROVCapInfo now{};
        if (event == kHvTROVEvent_CapChange && info->GetInfo(&now)) {
            operationsAtEvent = now.ulOperations;
        }
    };
    const bool refreshed = refresh->SetValue(0);
    g_onEvent = nullptr;
    ASSERT_TRUE(refreshed);
    ASSERT_TRUE(operationsAtEvent.has_value());
    EXPECT_EQ(*operationsAtEvent & hv::kOpSet, 0u);
}

// A camera that lacks a sibling the flash mode's rules need: the flash mode
// still names itself (no capability 0 reaches the client), offers nothing,
// and neither a sibling's change nor the camera's report reaches the camera.
TEST_F(SourceObjects, AFlashModeMissingARequiredSiblingNamesItselfAndStaysInert)
{
    configureFlashMode({0x81BB, 0x8320, 0x823E, 0x8334, 0x8358}); // the release mode (0x818D) is missing
    openSource();
    uint32_t count = 0;
    ASSERT_EQ(run(&source, hv::kCmdCapCount, 0, hv::kDataUInt32Ptr, &count), 0);
    std::vector<tagHvTROVCapInfo> infos(count);
    ASSERT_EQ(run(&source, hv::kCmdCapInfo, count, 0, infos.data()), 0);
    const auto entry = std::find_if(infos.begin(), infos.end(), [](const tagHvTROVCapInfo& i) { return i.ulID == 0x34; });
    ASSERT_NE(entry, infos.end());
    EXPECT_EQ(entry->ulOperations, 0u);
    EXPECT_TRUE(std::none_of(infos.begin(), infos.end(), [](const tagHvTROVCapInfo& i) { return i.ulID == 0; }));

    fakeDevice().calls.clear();
    setStub(0x8320, 1);
    setStub(0x8320, 0);
    EXPECT_NE(run(&source, hv::kCmdSet, 0x34, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{0})), 0);
    EXPECT_TRUE(fakeDevice().calls.empty());
}

namespace {
struct ThumbnailChunk {
    uint32_t width;
    uint32_t height;
    uint32_t rowBytes;
    uint8_t first;
};
std::vector<ThumbnailChunk> g_thumbnails;
int32_t recordThumbnail(void*, void* info, void* data, uint32_t, uint32_t, uint32_t)
{
    tagHvTROVImageDataInfo record{};
    std::memcpy(&record, info, sizeof record);
    g_thumbnails.push_back({record.ulTotalWidth, record.ulTotalHeight, record.ulBytesPerRow,
                            *static_cast<const uint8_t*>(data)});
    return 0;
}
} // namespace

TEST_F(SourceObjects, AThumbnailIsDeliveredOnceWithItsFixedRecord)
{
    openSource();
    announceItem(1000);
    fakeDevice().itemBytes.assign(57600, 0x5A);
    ASSERT_EQ(run(&source, hv::kCmdOpen, kItem, hv::kDataObject, &item), 0);
    ASSERT_EQ(run(&item, hv::kCmdOpen, 8, hv::kDataObject, &image), 0);
    g_thumbnails.clear();
    tagHvTROVCallback data{reinterpret_cast<HvTROVGenericProc>(&recordThumbnail), nullptr};
    ASSERT_EQ(run(&image, hv::kCmdSet, 4, hv::kDataCallback, &data), 0);
    EXPECT_EQ(acquire(), 0);
    ASSERT_EQ(g_thumbnails.size(), 1u);
    EXPECT_EQ(g_thumbnails[0].width, 160u);
    EXPECT_EQ(g_thumbnails[0].height, 120u);
    EXPECT_EQ(g_thumbnails[0].rowBytes, 480u);
    EXPECT_EQ(g_thumbnails[0].first, 0x5A);
}

// The source enumerates whenever its id set and open children are empty: an
// item the camera still holds comes back after its id was removed.
TEST_F(SourceObjects, AnEmptiedChildListIsEnumeratedAgain)
{
    openSource();
    auto children = hvQuery<IHvChildManager>(static_cast<IHvCapabilityManager*>(source.pObject), hv::kIID_ChildManager);
    ASSERT_TRUE(children);
    ASSERT_TRUE(children->PopulateChildIDs());
    EXPECT_TRUE(children->IsEmpty());
    announceItem(1000);
    ASSERT_TRUE(children->RemoveChildID(kItem));
    ASSERT_TRUE(children->IsEmpty());
    ASSERT_TRUE(children->PopulateChildIDs());
    uint32_t first = 0;
    ASSERT_TRUE(children->GetFirstChildID(&first));
    EXPECT_EQ(first, kItem);
}

// Before the source opens it has no facade to enumerate with: the list
// fails with kind 5 and leaves the source's count as it was.
TEST_F(SourceObjects, AChildListAskedForBeforeTheSourceOpensLeavesItsCount)
{
    auto* made = new CHvObjectSource();
    IHvUnknown* unknown = static_cast<IHvAsyncHandler*>(made);
    unknown->AddRef();
    {
        auto children = hvQuery<IHvChildManager>(unknown, hv::kIID_ChildManager);
        auto error = hvQuery<IHvError>(unknown, hv::kIID_Error);
        ASSERT_TRUE(children);
        ASSERT_TRUE(error);
        const uint32_t before = unknown->AddRef();
        unknown->Release();
        EXPECT_FALSE(children->PopulateChildIDs());
        EXPECT_EQ(error->GetErrorKind(), hv::kErrUnexpected);
        const uint32_t after = unknown->AddRef();
        unknown->Release();
        EXPECT_EQ(after, before);
    }
    unknown->Release();
}

// The source's mutex control is its busy flag: set, it holds off the source's
// periodic work, which leaves the camera's events unread.
TEST_F(SourceObjects, TheMutexControlWritesAndReadsTheBusyFlag)
{
    openSource();
    auto mutex = hvQuery<IHvMutexControl>(static_cast<IHvUnknown*>(source.pObject), hv::kIID_MutexControl);
    ASSERT_TRUE(mutex);
    EXPECT_FALSE(mutex->GetLock());
    mutex->SetLock(1);
    EXPECT_TRUE(mutex->GetLock());
    fakeDevice().events.push_back({96, kItem, 0});
    TROVEntryPointE(&source, hv::kCmdAsyncWork, 0, 0, nullptr, nullptr, 0);
    EXPECT_EQ(fakeDevice().events.size(), 1u);
    mutex->SetLock(0);
    EXPECT_FALSE(mutex->GetLock());
    fakeDevice().events.clear();
}

// After a failed transfer the camera is asked to drop its copy; a refusal of
// that request is what the transfer then reports, not the client's refusal.
TEST_F(SourceObjects, ARefusedDropAfterAFailedTransferReportsTheRefusal)
{
    openSource();
    announceItem(kBlock + 10);
    openImage();
    g_refuse = 5; // kind 75: the client's own code, 5, would be the result
    fakeDevice().failOn = hvfacade::FacadeOp::DeleteDramImage;
    fakeDevice().setDeviceError(3, 0x42, 0);
    const int32_t result = acquire();
    fakeDevice().setDeviceError(0, 0, 0);
    EXPECT_FALSE(fakeDevice().failOn.has_value()) << "the drop was asked for";
    EXPECT_NE(result, 0);
    EXPECT_NE(result, 5);
}

namespace {

// Watches one capability from its construction to its end.
class ObserverWatcher : public HvRefCounted<IHvIDObserver> {
public:
    explicit ObserverWatcher(IHvUnknown* capability, bool accepting = true)
        : accepts(accepting), m_subject(hvQuery<IHvIDObserverSubject>(capability, hv::kIID_IDObserverSubject))
    {
        AddRef();
        if (m_subject) {
            m_subject->Attach(this);
        }
    }
    ~ObserverWatcher()
    {
        if (m_subject) {
            m_subject->Detach(this);
        }
    }
    bool attached() const { return static_cast<bool>(m_subject); }
    int32_t QueryInterface(uint32_t iid, void** out) override
    {
        if (iid == hv::kIID_Self || iid == hv::kIID_IDObserver) {
            return hvAnswer(static_cast<IHvIDObserver*>(this), this, out);
        }
        return hvRefuse(out);
    }
    bool UpdateObserver(uint32_t id, int32_t flag) override
    {
        calls.push_back({id, flag});
        return accepts;
    }
    std::vector<std::pair<uint32_t, int32_t>> calls;
    bool accepts;

private:
    HvComPtr<IHvIDObserverSubject> m_subject;
};

} // namespace

// A refresh that finds a new list tells the colour space's observers with
// flag 1, as one that finds a new value does; one that finds neither tells none.
TEST_F(SourceObjects, AColourSpaceRefreshTellsItsObserversOfANewListOrValue)
{
    openSourceWithColourSpace();
    IHvUnknown* capability = capabilityOf(source, 0x81DB);
    auto refresh = hvQuery<IHvTransInteger>(capability, hv::kIID_TransInteger);
    ObserverWatcher watcher(capability);
    ASSERT_TRUE(watcher.attached() && refresh);
    DevCommand& answer = fakeDevice().answer;

    ASSERT_TRUE(refresh->SetValue(0));
    EXPECT_TRUE(watcher.calls.empty()) << "nothing changed";
    answer.lEnumCount = 3;
    answer.alEnumValue[2] = 2;
    ASSERT_TRUE(refresh->SetValue(0));
    EXPECT_EQ(watcher.calls, (std::vector<std::pair<uint32_t, int32_t>>{{0x81DB, 1}})) << "the list changed";
    answer.lValue = 1;
    ASSERT_TRUE(refresh->SetValue(0));
    EXPECT_EQ(watcher.calls.size(), 2u) << "the value changed";
}

// Each initialisation of a thumbnail's stored bytes tells the observers once,
// with flag 0, also when the count is unchanged or 0.
class ThumbnailStoredBytes : public SourceObjects, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(ThumbnailStoredBytes, TellsItsObserversOnEveryInitialisation)
{
    openSource();
    announceItem(1000, "DSC_0001.JPG", GetParam());
    ASSERT_EQ(run(&source, hv::kCmdOpen, kItem, hv::kDataObject, &item), 0);
    ASSERT_EQ(run(&item, hv::kCmdOpen, 8, hv::kDataObject, &image), 0);
    IHvUnknown* capability = capabilityOf(image, 14);
    auto init = hvQuery<IHvInitialize>(capability, hv::kIID_Initialize);
    ObserverWatcher watcher(capability);
    ASSERT_TRUE(watcher.attached() && init);
    ASSERT_TRUE(init->Initialize());
    EXPECT_EQ(watcher.calls, (std::vector<std::pair<uint32_t, int32_t>>{{14, 0}}));
    uint32_t stored = 1;
    EXPECT_EQ(run(&image, hv::kCmdGet, 14, hv::kDataUInt32Ptr, &stored), 0);
    EXPECT_EQ(stored, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Counts, ThumbnailStoredBytes, ::testing::Values(57600u, 0u));

// The block record names an image object's kind and current size; for any
// other object, kind 8 and the item information's further size word, which
// the facade leaves as asked (0).
struct CommandRecordCase {
    uint32_t objectKind;
    uint32_t recordKind;
    uint32_t total;
};
class ImageCommandRecord : public SourceObjects, public ::testing::WithParamInterface<CommandRecordCase> {};

TEST_P(ImageCommandRecord, FollowsTheObjectsKind)
{
    const CommandRecordCase& c = GetParam();
    openSource();
    announceItem(kBlock / 2);
    openImage();
    const auto records = runImageCommand(image, c.objectKind);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].ulDataKind, c.recordKind);
    EXPECT_EQ(records[0].ulTotalLength, c.total);
    EXPECT_EQ(records[0].ulChunkLength, kBlock / 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImageCommandRecord,
    ::testing::Values(CommandRecordCase {hv::kObjImage, kHvTROVDataKind_Image, kBlock / 2},
        CommandRecordCase {hv::kObjThumbnail, kHvTROVDataKind_Thumbnail, 0}));

// The data types of a source and of an item answer the capability's own
// interfaces and their value interface (12), and are no observers (9).
TEST_F(SourceObjects, DataTypesAnswerTheirInterfacesAndAreNoObserver)
{
    openSource();
    announceItem(1000);
    ASSERT_EQ(run(&source, hv::kCmdOpen, kItem, hv::kDataObject, &item), 0);
    const std::pair<uint32_t, int32_t> answers[] = {{0, hv::kHvOk},  {0x8001, hv::kHvOk}, {1, hv::kHvOk},
                                                    {2, hv::kHvOk},  {3, hv::kHvOk},      {12, hv::kHvOk},
                                                    {9, hv::kHvNoInterface}};
    for (tagHvTROVObject* owner : {&source, &item}) {
        IHvUnknown* capability = capabilityOf(*owner, 12);
        ASSERT_NE(capability, nullptr);
        for (const auto& [iid, expected] : answers) {
            SCOPED_TRACE(testing::Message() << "object kind " << owner->ulKind << ", interface " << iid);
            void* face = reinterpret_cast<void*>(1);
            EXPECT_EQ(capability->QueryInterface(iid, &face), expected);
            if (expected == hv::kHvOk) {
                ASSERT_NE(face, nullptr);
                static_cast<IHvUnknown*>(face)->Release();
            } else {
                EXPECT_EQ(face, nullptr);
            }
        }
    }
}

// A folder set is done once the text is stored, even when an observer
// refuses to hear of it.
TEST_F(SourceObjects, AFolderSetIsDoneWhenAnObserverRefusesIt)
{
    TrovCapabilityEntry disk{};
    disk.capId = 0x38;
    g_modelCapabilities = {disk};
    openSource();
    ObserverWatcher refusing(capabilityOf(source, 0x38), false);
    ASSERT_TRUE(refusing.attached());
    char folder[256] = "/tmp/acquired";
    EXPECT_EQ(run(&source, hv::kCmdSet, 0x38, hv::kDataGeneric, folder), 0);
    EXPECT_EQ(refusing.calls.size(), 1u);
    char text[256] = {};
    ASSERT_EQ(run(&source, hv::kCmdGet, 0x38, hv::kDataGeneric, text), 0);
    EXPECT_STREQ(text, folder);
}
