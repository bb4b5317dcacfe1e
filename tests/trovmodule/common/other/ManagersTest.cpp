// Capability and child managers, and the command queue, on a test object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CHvCapProcedures.h"
#include "CHvObjectBase.h"
#include "CHvObjectMediator.h"
#include "CHvUIRequestMediator.h"
#include "FakeModule.h"
#include "HvClassFactory.h"
#include "HvClassRows.h"
#include "HvComPtr.h"
#include "HvModuleLog.h"
#include "HvTrovConstants.h"

namespace {

std::vector<uint32_t> g_initialized;
std::map<uint32_t, int32_t> g_failInitialize; // capability id -> kind
std::map<uintptr_t, uint32_t> g_progress;     // task -> 0 running, 1 done, 2 failed
std::vector<uintptr_t> g_aborted;

// A capability whose identity comes from its class id (0x7000 + capability id).
class TestCapability : public HvRefCounted<IHvCapability, IHvInitialize> {
public:
    explicit TestCapability(uint32_t id) : m_id(id) {}
    int32_t QueryInterface(uint32_t iid, void** out) override
    {
        switch (iid) {
        case 0:
        case 0x8001:
            return hvAnswer(static_cast<IHvCapability*>(this), this, out);
        case 1:
            return hvAnswer(static_cast<IHvError*>(&error), this, out);
        case 2:
            return hvAnswer(static_cast<IHvParent*>(&parent), this, out);
        case 3:
            return hvAnswer(static_cast<IHvInitialize*>(this), this, out);
        default:
            return hvRefuse(out);
        }
    }
    bool AbortTask(IHvUnknown* task) override
    {
        g_aborted.push_back(reinterpret_cast<uintptr_t>(task));
        return true;
    }
    bool GetInfo(tagHvTROVCapInfo* info) override
    {
        info->ulID = m_id;
        return true;
    }
    // Start: parameter-free; data carries the task number (0: done at once).
    int32_t Operation(uint32_t, uint32_t, void* data, IHvUnknown** task) override
    {
        auto number = reinterpret_cast<uintptr_t>(data);
        if (number == 0) {
            return 1;
        }
        if (number == 999) {
            error.SetError(5, 0x99, 0);
            return 2;
        }
        *task = reinterpret_cast<IHvUnknown*>(number);
        g_progress[number] = 0;
        return 0;
    }
    uint32_t GetTaskProgress(IHvUnknown* task) override
    {
        uint32_t progress = g_progress[reinterpret_cast<uintptr_t>(task)];
        if (progress == 2) {
            error.SetError(9, 0x77, 0);
        }
        return progress;
    }
    bool Initialize() override
    {
        g_initialized.push_back(m_id);
        auto it = g_failInitialize.find(m_id);
        if (it != g_failInitialize.end()) {
            error.SetError(it->second, 0x55, 0);
            return false;
        }
        return true;
    }
    void Uninitialize() override {}

    CHvError error{static_cast<IHvCapability*>(this)};
    CHvParent parent{static_cast<IHvCapability*>(this)};

private:
    uint32_t m_id;
};

template <uint32_t Id>
IHvUnknown* createTestCapability()
{
    return static_cast<IHvCapability*>(new TestCapability(Id));
}

class TestObject : public CHvObjectBase {
public:
    class Capabilities : public CHvCapabilityManager {
    public:
        using CHvCapabilityManager::CHvCapabilityManager;
        bool RegisterCapabilities() override
        {
            for (auto [classId, capId, mask] : registrations) {
                AddCapability(classId, capId, mask);
            }
            return true;
        }
        std::vector<std::tuple<uint32_t, uint32_t, int32_t>> registrations;
    };
    class Children : public CHvChildManager {
    public:
        using CHvChildManager::CHvChildManager;
        bool PopulateChildIDs() override { return true; }
        bool CreateChild(uint32_t, uint32_t iid, void** out) override
        {
            auto* child = new TestObject;
            return child->QueryInterface(iid, out) == 0;
        }
    };
    TestObject() : CHvObjectBase(true) { setManagers(&capabilities, &children); }
    bool Initialize() override { return capabilities.Initialize(); }
    void Uninitialize() override
    {
        capabilities.Uninitialize();
        children.ReleaseAllChildren();
    }

    Capabilities capabilities{outer(), &m_error};
    Children children{outer(), &m_error};
};

class Managers : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_initialized.clear();
        g_failInitialize.clear();
        g_progress.clear();
        g_aborted.clear();
        fakemodule::registerClass(0x7003, &createTestCapability<3>);
        fakemodule::registerClass(0x7005, &createTestCapability<5>);
        fakemodule::registerClass(0x7009, &createTestCapability<9>);
        fakemodule::registerClass(0x7109, &createTestCapability<0x109>);
        object = new TestObject;
        object->AddRef();
    }
    void TearDown() override
    {
        object->Uninitialize();
        object->Release();
    }
    fakemodule::ScopedFakeModule fakes;
    TestObject* object = nullptr;
};

std::vector<std::pair<uint32_t, int32_t>> g_done;
void onDone(tagHvTROVObject*, uint32_t command, uint32_t, uint32_t, void*, uint64_t, int32_t result)
{
    g_done.emplace_back(command, result);
}

} // namespace

TEST_F(Managers, RegistrationHonoursTheModelMaskAndInitialisesInAscendingOrder)
{
    object->capabilities.SetModelMask(0x40);
    object->capabilities.registrations = {
        {0x7009, 9, -1}, {0x7003, 3, 0x40}, {0x7005, 5, 0x02}, {0x7009, 2, -1}, {0x7109, 9, -1}};
    ASSERT_TRUE(object->Initialize());
    EXPECT_EQ(object->capabilities.FindCapability(3), nullptr); // excluded for this model
    EXPECT_NE(object->capabilities.FindCapability(5), nullptr);
    // Identifier 9 was registered twice: the later class wins.
    tagHvTROVCapInfo info{};
    auto capability = hvQuery<IHvCapability>(object->capabilities.FindCapability(9), 0x8001);
    ASSERT_TRUE(capability);
    capability->GetInfo(&info);
    EXPECT_EQ(info.ulID, 0x109u);
    EXPECT_EQ(g_initialized, (std::vector<uint32_t>{9, 5, 0x109})); // ascending capability id: 2, 5, 9
    auto iterator = HvComPtr<IHvIDIterator>::adopt(object->capabilities.NewIDMapIterator());
    EXPECT_EQ(iterator->GetCount(), 3u);
}

TEST_F(Managers, CreationFailureSetsKindSevenOrFive)
{
    object->capabilities.registrations = {{0x7003, 3, -1}, {0x6FFF, 4, -1}};
    EXPECT_FALSE(object->Initialize());
    int32_t kind = 0;
    uint32_t code = 0;
    object->error().GetError(&kind, &code, nullptr);
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(code, 0x2004Du);
    EXPECT_EQ(object->capabilities.FindCapability(3), nullptr); // undone
}

TEST_F(Managers, OnlyALostCameraUndoesTheInitialisation)
{
    object->capabilities.registrations = {{0x7003, 3, -1}, {0x7005, 5, -1}};
    g_failInitialize[3] = 5;
    EXPECT_TRUE(object->Initialize());
    EXPECT_NE(object->capabilities.FindCapability(3), nullptr); // kept, answers with its own error
    object->Uninitialize();
    g_failInitialize[3] = 9;
    EXPECT_FALSE(object->Initialize());
    EXPECT_EQ(object->capabilities.FindCapability(5), nullptr);
    EXPECT_EQ(object->error().GetErrorKind(), 9);
}

// The module's log lines as the client's writer receives them: level,
// category, then the rest of the line.
std::vector<std::string> g_logLines;
void captureLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string line(512, '\0');
    line.resize(static_cast<size_t>(std::max(0, std::vsnprintf(line.data(), line.size(), format, args))));
    va_end(args);
    g_logLines.push_back(std::move(line));
}

bool logged(const std::string& start, const std::string& text)
{
    for (const std::string& line : g_logLines)
        if (line.rfind(start, 0) == 0 && line.find(text) != std::string::npos)
            return true;
    return false;
}

// Every line of the capabilities' initialisation, the step before each, its
// success and its failure, is written at level 1, category 2.
TEST_F(Managers, InitialisationIsLoggedAtLevelOneCategoryTwo)
{
    g_logLines.clear();
    hvlog::setOutput(nullptr, &captureLine);
    object->capabilities.registrations = {{0x7003, 3, -1}, {0x7005, 5, -1}};
    g_failInitialize[3] = 5;
    EXPECT_TRUE(object->Initialize());
    hvlog::setOutput(nullptr, nullptr);
    for (const char* text : {"Initialize Successful for Cap = 5", "Initialize failed for Cap = 3",
                             "Initializing for Cap = 5", "Initializing for Cap = 3"})
        EXPECT_TRUE(logged("1 2 ", text)) << text;
}

TEST_F(Managers, ChildIdentifiersAndOpenChildren)
{
    CHvChildManager& children = object->children;
    uint32_t first = 77;
    EXPECT_TRUE(children.GetFirstChildID(&first));
    EXPECT_EQ(first, 0u);
    auto empty = HvComPtr<IHvIDIterator>::adopt(children.NewIDListIterator());
    EXPECT_TRUE(empty->IsDone());
    empty->Next();
    EXPECT_TRUE(empty->IsDone());
    EXPECT_TRUE(children.AddChildID(4));
    EXPECT_FALSE(children.AddChildID(4));
    uint32_t code = 0;
    object->error().GetError(nullptr, &code, nullptr);
    EXPECT_EQ(code, 0x20262u);
    EXPECT_FALSE(children.AddChildIDChecked(4));
    object->error().GetError(nullptr, &code, nullptr);
    EXPECT_EQ(code, 0x20314u);

    void* child = reinterpret_cast<void*>(1);
    ASSERT_TRUE(children.OpenChild(4, 0x1501, &child));
    auto held = HvComPtr<IHvCapabilityManager>::adopt(static_cast<IHvCapabilityManager*>(child));
    void* again = reinterpret_cast<void*>(1);
    EXPECT_FALSE(children.OpenChild(4, 0x1501, &again));
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(object->error().GetErrorKind(), 3);
    // The child's parent link answers for this object.
    auto link = hvQuery<IHvParent>(held.get(), 2);
    ASSERT_TRUE(link);
    auto parentIds = hvQueryParent<IHvIDControl>(*link.get(), 0x1015);
    EXPECT_TRUE(parentIds);
    // Closing an identifier that is not open still drops it from the set.
    EXPECT_TRUE(children.AddChildID(6));
    EXPECT_TRUE(children.CloseChild(6));
    auto ids = HvComPtr<IHvIDIterator>::adopt(children.NewIDListIterator());
    EXPECT_EQ(ids->GetCount(), 1u);
    children.CloseChildObject(held.get());
    EXPECT_EQ(children.FindOpenChild(4), nullptr);
    EXPECT_FALSE(children.IsEmpty()); // not marked removed: the identifier stays
}

TEST_F(Managers, QueueCompletesDoneAndRunningCommands)
{
    object->capabilities.registrations = {{0x7005, 5, -1}};
    ASSERT_TRUE(object->Initialize());
    tagHvTROVObject record{2, 1, 0, static_cast<IHvCapabilityManager*>(&object->capabilities)};
    auto queue = hvQuery<IHvCommandControl>(object->outer(), 0x1007);
    g_done.clear();
    bool completed = false;
    ASSERT_TRUE(queue->StartCommand(&record, 5, 5, 0, nullptr, &onDone, 0, &completed));
    EXPECT_TRUE(completed);
    ASSERT_EQ(g_done.size(), 1u);
    EXPECT_EQ(g_done[0].second, 0);

    // Two running commands, the second finishing first; a mark behind them.
    g_done.clear();
    ASSERT_TRUE(queue->StartCommand(&record, 5, 5, 0, reinterpret_cast<void*>(11), &onDone, 0, &completed));
    EXPECT_FALSE(completed);
    ASSERT_TRUE(queue->StartCommand(&record, 5, 5, 0, reinterpret_cast<void*>(12), &onDone, 0, &completed));
    ASSERT_TRUE(queue->AddMark(&record, 10, 0, 0, nullptr, &onDone, 0));
    g_progress[12] = 1;
    bool idle = true;
    ASSERT_TRUE(queue->ProcessPending(&idle));
    EXPECT_FALSE(idle);
    ASSERT_EQ(g_done.size(), 1u);
    g_progress[11] = 1;
    idle = true;
    ASSERT_TRUE(queue->ProcessPending(&idle));
    EXPECT_TRUE(idle); // empty now: the flag is left as it was
    ASSERT_EQ(g_done.size(), 3u);
    EXPECT_EQ(g_done[2].first, 10u); // the mark, in the same pass
    idle = true;
    EXPECT_TRUE(queue->ProcessPending(&idle));

    // A failed task completes with its converted error (kind 9: camera gone).
    g_done.clear();
    ASSERT_TRUE(queue->StartCommand(&record, 5, 5, 0, reinterpret_cast<void*>(13), &onDone, 0, &completed));
    g_progress[13] = 2;
    EXPECT_FALSE(queue->ProcessPending(&idle));
    ASSERT_EQ(g_done.size(), 1u);
    EXPECT_EQ(g_done[0].second, 134);

    // A capability that is not there fails with kind 1 and completes once.
    g_done.clear();
    EXPECT_FALSE(queue->StartCommand(&record, 7, 0x4444, 6, nullptr, &onDone, 0, &completed));
    ASSERT_EQ(g_done.size(), 1u);
    EXPECT_EQ(g_done[0].second, -127);
}

TEST_F(Managers, AbortToMarkAndAbortAll)
{
    object->capabilities.registrations = {{0x7005, 5, -1}};
    ASSERT_TRUE(object->Initialize());
    tagHvTROVObject record{2, 1, 0, static_cast<IHvCapabilityManager*>(&object->capabilities)};
    auto queue = hvQuery<IHvCommandControl>(object->outer(), 0x1007);
    g_done.clear();
    EXPECT_TRUE(queue->AbortAll()); // empty: nothing called
    EXPECT_TRUE(g_done.empty());
    bool completed = false;
    queue->StartCommand(&record, 5, 5, 0, reinterpret_cast<void*>(21), &onDone, 0, &completed);
    queue->StartCommand(&record, 5, 5, 0, reinterpret_cast<void*>(22), &onDone, 0, &completed);
    queue->AddMark(&record, 10, 0, 0, nullptr, &onDone, 0);
    queue->StartCommand(&record, 5, 5, 0, reinterpret_cast<void*>(23), &onDone, 0, &completed);
    ASSERT_TRUE(queue->AbortToMark());
    ASSERT_EQ(g_done.size(), 3u);
    EXPECT_EQ(g_done[0].second, -123);
    EXPECT_EQ(g_done[2].first, 10u);
    EXPECT_EQ(g_done[2].second, -123);
    EXPECT_EQ(g_aborted, (std::vector<uintptr_t>{21, 22}));
    ASSERT_TRUE(queue->AbortAll());
    EXPECT_EQ(g_done.size(), 4u);
    EXPECT_EQ(g_aborted.back(), 23u);
}

namespace {

IHvCommandControl* g_reentryQueue = nullptr;
tagHvTROVObject* g_reentryRecord = nullptr;
bool g_reentered = false;
void reenterOnDone(tagHvTROVObject* record, uint32_t command, uint32_t parameter, uint32_t dataType, void* data,
                   uint64_t reference, int32_t result)
{
    onDone(record, command, parameter, dataType, data, reference, result);
    if (!g_reentered && g_reentryQueue != nullptr) {
        g_reentered = true;
        bool completed = true;
        // The queue is being walked: this command is refused and stopped; the
        // refusal is its answer, its completion is not called.
        EXPECT_FALSE(g_reentryQueue->StartCommand(g_reentryRecord, 5, 5, 0, reinterpret_cast<void*>(32), &onDone, 0,
                                                  &completed));
        EXPECT_TRUE(completed);
    }
}

} // namespace

TEST_F(Managers, CommandStartedFromACompletionDuringTheWalkIsRefusedAndStopped)
{
    object->capabilities.registrations = {{0x7005, 5, -1}};
    ASSERT_TRUE(object->Initialize());
    tagHvTROVObject record{2, 1, 0, static_cast<IHvCapabilityManager*>(&object->capabilities)};
    auto queue = hvQuery<IHvCommandControl>(object->outer(), 0x1007);
    g_reentryQueue = queue.get();
    g_reentryRecord = &record;
    g_reentered = false;
    g_done.clear();
    bool completed = true;
    ASSERT_TRUE(queue->StartCommand(&record, 5, 5, 0, reinterpret_cast<void*>(31), &reenterOnDone, 0, &completed));
    ASSERT_TRUE(queue->StartCommand(&record, 5, 5, 0, reinterpret_cast<void*>(33), &onDone, 0, &completed));
    g_progress[31] = 2; // fails: its completion runs while the queue is busy
    bool idle = true;
    EXPECT_FALSE(queue->ProcessPending(&idle));
    EXPECT_FALSE(idle);
    ASSERT_EQ(g_done.size(), 1u);
    EXPECT_EQ(g_done[0].second, 134);
    EXPECT_EQ(g_aborted, (std::vector<uintptr_t>{32}));
    g_reentryQueue = nullptr;
    queue->AbortAll();
}

namespace {

class CountedProc : public HvRefCounted<IHvUIRequestProc> {
public:
    int32_t QueryInterface(uint32_t, void** out) override { return hvRefuse(out); }
    uint32_t CallUIRequest(const char*, const char*, uint32_t, uint32_t, uint8_t) override { return 7; }
};

} // namespace

// A second module or procedure replaces the first without releasing it; only
// the clearing call and the destructor release what is held.
TEST_F(Managers, MediatorsReplaceWhatTheyHoldWithoutReleasingIt)
{
    auto* other = new TestObject;
    other->AddRef();
    auto* mediator = new CHvObjectMediator;
    mediator->AddRef();
    mediator->SetModule(object->outer());
    mediator->SetModule(other->outer());
    EXPECT_EQ(object->refCount(), 2) << "the first child manager keeps its count";
    EXPECT_EQ(other->refCount(), 2);
    mediator->SetModule(nullptr);
    EXPECT_EQ(other->refCount(), 1);
    object->Release();
    mediator->Release();
    other->Uninitialize();
    other->Release();

    auto* first = new CountedProc;
    auto* second = new CountedProc;
    first->AddRef();
    second->AddRef();
    auto* requests = new CHvUIRequestMediator;
    requests->AddRef();
    requests->SetUIRequestProc(first);
    requests->SetUIRequestProc(second);
    EXPECT_EQ(first->refCount(), 2) << "the first procedure keeps its count";
    EXPECT_EQ(second->refCount(), 2);
    EXPECT_EQ(requests->CallUIRequest("p", nullptr, 1, 0), 7u);
    requests->Release();
    EXPECT_EQ(second->refCount(), 1);
    first->Release();
    first->Release();
    second->Release();
}

// A data procedure set with a data type it does not take fails with kind 2
// and writes no line; a get of another type still says so.
TEST_F(Managers, ADataProcedureSetOfAnotherTypeFailsWithoutALine)
{
    auto ids = hvQuery<IHvIDControl>(object->outer(), hv::kIID_IDControl);
    ASSERT_TRUE(ids);
    ids->SetObjectType(hv::kObjImage);
    auto proc = HvComPtr<IHvUnknown>::adopt(hvNewInstance<CHvCapDataProc, IHvCapability>());
    proc->AddRef();
    auto parent = hvQuery<IHvParent>(proc.get(), hv::kIID_Parent);
    auto capability = hvQuery<IHvCapability>(proc.get(), hv::kIID_Capability);
    auto error = hvQuery<IHvError>(proc.get(), hv::kIID_Error);
    ASSERT_TRUE(parent && capability && error);
    parent->SetParent(object->outer());
    g_logLines.clear();
    hvlog::setOutput(nullptr, &captureLine);
    uint32_t value = 0;
    EXPECT_EQ(capability->Operation(hv::kCmdSet, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpFailed);
    EXPECT_EQ(error->GetErrorKind(), hv::kErrDataType);
    EXPECT_FALSE(logged("1 2 ", "UnexpectedDataType"));
    // The set and the get refuse from places of their own.
    int32_t kind = 0;
    uint32_t code = 0;
    int32_t subCode = -1;
    error->GetError(&kind, &code, &subCode);
    EXPECT_EQ(code, 0x10024Bu);
    EXPECT_EQ(subCode, 0);
    EXPECT_EQ(capability->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpFailed);
    EXPECT_TRUE(logged("1 2 ", "UnexpectedDataType"));
    error->GetError(&kind, &code, &subCode);
    EXPECT_EQ(code, 0x100223u);
    hvlog::setOutput(nullptr, nullptr);
}
