/*
 * Runs capabilities against in-memory tables in place of a camera. FakeSource creates a capability
 * through the class factory and makes itself the parent, and through that link the capability can
 * ask for the facade, the object control and the capability manager. Most scripted facade calls
 * are logged, then checked against the scripted failures, then answered from the tables; a refusal
 * leaves its kind in the facade's error object. Range and model lookups go through plain function
 * callbacks backed by file-level globals, so two sources alive at once would share one
 * configuration, and destroying either removes the callbacks.
 */
#include "VendorTestWorld.h"

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "HvClassFactory.h"
#include "HvClassTable.h"
#include "HvComPtr.h"
#include "HvTrovConstants.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

namespace vendortest {

int32_t FakeFacade::QueryInterface(uint32_t iid, void** out)
{
    // The error interface is a separate member object, not a base of the facade. It is the object
    // the refusals below write to, so a caller can fetch the kind after an operation returns
    // false.
    if (iid == hv::kIID_Error) {
        *out = static_cast<IHvError*>(&error);
        return hv::kHvOk;
    }
    if (iid == hv::kIID_Self || iid == hv::kIID_DeviceControl) {
        *out = static_cast<IHvQK2DeviceControl*>(this);
        return hv::kHvOk;
    }
    *out = nullptr;
    return hv::kHvNoInterface;
}

// Refused operations count as called too, because the helpers log the name before they check for
// failures.
bool FakeFacade::called(const std::string& op) const
{
    return std::find(calls.begin(), calls.end(), op) != calls.end();
}

// Decides whether an operation fails, in a fixed order: one-shot failure, blanket failure, then
// lasting failure by name. With failOnce["X"] = 5 and failures["X"] = 7, the first call of X
// reports 5 and later ones report 7. A true result means the error is already recorded, so callers
// just return.
bool FakeFacade::refuse(const std::string& op)
{
    if (auto once = failOnce.find(op); once != failOnce.end()) {
        error.SetError(once->second, 0xFF0000 | 1, 0);
        // Erasing comes after SetError because the kind is read through the iterator, which the
        // erase invalidates.
        failOnce.erase(once);
        return true;
    }
    if (refuseAll != 0) {
        error.SetError(refuseAll, 0xFF0000 | 1, 0);
        return true;
    }
    auto it = failures.find(op);
    if (it == failures.end()) {
        return false;
    }
    error.SetError(it->second, 0xFF0000 | 1, 0);
    return true;
}

bool FakeFacade::action(const char* op)
{
    calls.emplace_back(op);
    return !refuse(op);
}

// The item identifier is recorded before any check, so a test can see what was asked for even when
// the call fails. A scripted failure takes precedence over the item being absent, so its kind is
// the one reported.
bool FakeFacade::itemAction(const char* op, ItemInfoRequest* request)
{
    calls.emplace_back(op);
    lastItems[op] = request->itemId;
    if (refuse(op)) {
        return false;
    }
    if (std::find(items.begin(), items.end(), request->itemId) == items.end()) {
        error.SetError(hv::kErrRange, 0xFF0004, 0);
        return false;
    }
    return true;
}

// Shared front half of the two item reads. The result points into itemFiles and stays valid until
// that entry is erased; null means the error is already set and the caller's record has not been
// touched.
const FakeFacade::ItemFile* FakeFacade::itemFile(const char* op, const ItemInfoRequest* request)
{
    calls.emplace_back(op);
    lastItems[op] = request->itemId;
    if (refuse(op)) {
        return nullptr;
    }
    auto it = itemFiles.find(request->itemId);
    if (it == itemFiles.end()) {
        error.SetError(hv::kErrRange, 0xFF0005, 0);
        return nullptr;
    }
    return &it->second;
}

bool FakeFacade::GetItemFileInfo(ItemInfoRequest* request)
{
    const ItemFile* file = itemFile("GetItemFileInfo", request);
    if (file == nullptr) {
        return false;
    }
    request->dataSize = file->dataSize;
    request->reserved3[4] = file->rawJpegStatus;
    return true;
}

bool FakeFacade::GetItemRecordingInfo(ItemInfoRequest* request)
{
    const ItemFile* file = itemFile("GetItemRecordingInfo", request);
    if (file == nullptr) {
        return false;
    }
    request->formatCode = file->recordingFirst;
    request->movieSizeCode = file->recordingSecond;
    // The copy moves all eight bytes of the 64-bit size, starting at dataSize, where an assignment
    // would convert the value to that field's type.
    std::memcpy(&request->dataSize, &file->movieSize, sizeof file->movieSize);
    return true;
}

bool FakeFacade::blockRead(const char* op, const HvReadRequest* request)
{
    calls.emplace_back(op);
    // The request is stored by value before the reply is written into it. The live-view read later
    // overwrites lByteCount, while the stored copy keeps the count that was asked for.
    reads.push_back(*request);
    return !refuse(op);
}

bool FakeFacade::ReadLiveViewImage(HvReadRequest* request)
{
    if (!blockRead("ReadLiveViewImage", request)) {
        return false;
    }
    // A negative count is raised to 0 before the cast, since -1 as size_t would be huge and let
    // the whole frame through. With a 100-byte frame, a request for 64 copies 64 bytes, and a
    // request for 200 copies 100 and reports 100.
    const size_t n = std::min(liveViewFrame.size(), static_cast<size_t>(std::max(request->lByteCount, 0)));
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n != 0) {
        std::memcpy(request->pBuffer, liveViewFrame.data(), n);
    }
    request->lByteCount = static_cast<int32_t>(n); // what the camera sent
    return true;
}

// Movie bytes are their offset in the file, modulo 251.
bool FakeFacade::GetVideoImage(HvReadRequest* request)
{
    if (!blockRead("GetVideoImage", request)) {
        return false;
    }
    auto* out = static_cast<uint8_t*>(request->pBuffer);
    const auto count = static_cast<uint32_t>(request->lByteCount);
    for (uint32_t i = 0; i < count && out != nullptr; ++i) {
        // The pattern runs on across reads. Starting at offset 250, a read of 3 bytes gives 250,
        // 0, 1 and leaves the offset at 253.
        out[i] = static_cast<uint8_t>((movieOffset + i) % 251);
    }
    // The offset advances even when there was no buffer to fill.
    movieOffset += count;
    request->lOffset = positionOffset;
    request->lSecond = positionSecond;
    return true;
}

// Does not go through refuse(), so failOnce, refuseAll and failures have no effect here;
// warningFails alone makes it fail. The warning word is stored before that check and so reaches
// the caller on failure as well.
bool FakeFacade::GetWarningStatus(DevCommand* c)
{
    calls.emplace_back("GetWarningStatus");
    c->lValue = warning;
    if (warningFails) {
        error.SetError(11, 0xFF0002, 0);
        return false;
    }
    return true;
}

// Answers most property, action and data operations. The operation name selects scripted failures,
// effects and data replies, while the device name selects the property, its overrides and its
// text, so a get and a set with different names can share one property. The command is saved
// before any field is filled in, so lastCommands shows what the caller sent.
bool FakeFacade::handle(const char* op, const char* device, int mode, DevCommand* c, int form)
{
    calls.emplace_back(op);
    lastCommands[op] = *c;
    if (refuse(op)) {
        return false;
    }
    // Runs on success only. LockCamera, for example, sets the value of DeviceGetLockCamera to 1,
    // which the next read of that property reports. Indexing creates the target property if the
    // table lacks it.
    auto applyEffect = [&] {
        if (auto effect = effects.find(op); effect != effects.end()) {
            properties[effect->second.first].value = effect->second.second;
        }
        return true;
    };
    if (auto reply = dataReplies.find(op); form == kData && reply != dataReplies.end() && c->pData != nullptr) {
        const size_t copied = std::min<size_t>(reply->second.size(), c->ulDataSize);
        std::copy_n(reply->second.begin(), copied, static_cast<uint8_t*>(c->pData));
        // Without an entry in sizedReplies the caller's ulDataSize stays as it was sent. A 4-byte
        // reply into a 16-byte buffer copies 4 bytes, and the size becomes 4 for a listed
        // operation or stays 16 otherwise.
        if (sizedReplies.count(op) != 0) {
            c->ulDataSize = static_cast<uint32_t>(copied);
        }
    }
    // Actions and data operations end here without looking up the device name, so they change
    // properties through effects alone.
    if (form == kAction || form == kData) {
        return applyEffect();
    }
    auto it = properties.find(device);
    if (it == properties.end()) {
        if (!zeroUnknownProperties) {
            error.SetError(hv::kErrNotSupported, 0xFF0003, 0);
            return false;
        }
        // The made-up property is kept in the table, so a set on an unknown name is seen by later
        // reads. The enumeration template is copied at this moment; changing it afterwards does
        // not alter properties already made.
        Property fresh;
        if (form == kEnum) {
            fresh.enumValues = enumTemplate.values;
            fresh.value = enumTemplate.value;
            fresh.defaultValue = enumTemplate.defaultValue;
        }
        it = properties.emplace(device, fresh).first;
    }
    Property& p = it->second;
    if (mode == kSet) {
        // The value is stored without checking it against the range, the list or the settable
        // flag. Tests that want a set to be rejected script a failure for the operation.
        p.value = c->lValue;
        return applyEffect();
    }
    c->lValue = p.value;
    c->lDefault = p.defaultValue;
    c->lMinimum = p.minimum;
    c->lMaximum = p.maximum;
    const auto byte = getSetBytes.find(device);
    c->ucGetSet = byte != getSetBytes.end() ? byte->second : (p.settable ? 1 : 0);
    // Capped at the capacity of alEnumValue so that the copy below stays inside the record.
    const auto count = std::min<size_t>(p.enumValues.size(), kDevCommandMaxEnumValues);
    const auto reported = reportedCounts.find(device);
    // An override changes the reported number and not what is copied: with three values and an
    // override of 5, lEnumCount is 5 while three entries are written.
    c->lEnumCount = reported != reportedCounts.end() ? reported->second : static_cast<int32_t>(count);
    std::copy_n(p.enumValues.begin(), count, c->alEnumValue);
    if (auto text = texts.find(device); text != texts.end()) {
        c->lTextLength = static_cast<int32_t>(text->second.size());
        // string::copy adds no terminating zero, so the length has to be taken from lTextLength.
        text->second.copy(c->achText, sizeof c->achText);
    }
    return true;
}

int32_t FakeSibling::QueryInterface(uint32_t iid, void** out)
{
    const bool valueFace
        = iid == hv::kIID_TransInteger || iid == hv::kIID_TransBoolean || iid == hv::kIID_TransBooleanEx;
    // The refusal flags are checked ahead of the switch, so they can be turned on at any time and
    // affect the next query. Capability and self queries still succeed.
    if ((refusesValueFaces && valueFace) || (refusesSubject && iid == hv::kIID_IDObserverSubject)) {
        *out = nullptr;
        return hv::kHvNoInterface;
    }
    switch (iid) {
    case hv::kIID_Self:
    case hv::kIID_Capability:
        *out = static_cast<IHvCapability*>(this);
        return hv::kHvOk;
    case hv::kIID_TransInteger:
        *out = static_cast<IHvTransInteger*>(this);
        return hv::kHvOk;
    // The boolean faces are member objects that read the owner's value and forward queries back to
    // it, so any face leads to the others and all see the same number.
    case hv::kIID_TransBoolean:
        *out = static_cast<IHvTransBoolean*>(&m_boolean);
        return hv::kHvOk;
    case hv::kIID_TransBooleanEx:
        *out = static_cast<IHvTransBooleanEx*>(&m_booleanEx);
        return hv::kHvOk;
    case hv::kIID_IDObserverSubject:
        *out = static_cast<IHvIDObserverSubject*>(&subject);
        return hv::kHvOk;
    default:
        *out = nullptr;
        return hv::kHvNoInterface;
    }
}

// The value is stored first, so an observer that reads the sibling while being notified sees the
// new one. SetValue, by contrast, stores without notifying.
bool FakeSibling::change(uint32_t v)
{
    value = v;
    return subject.NotifySubject(id, true);
}

int32_t FakeEventSink::QueryInterface(uint32_t iid, void** out)
{
    if (iid == hv::kIID_EventProc) {
        *out = static_cast<IHvEventProc*>(this);
        return hv::kHvOk;
    }
    if (iid == hv::kIID_Self || iid == hv::kIID_Capability) {
        *out = static_cast<IHvCapability*>(this);
        return hv::kHvOk;
    }
    *out = nullptr;
    return hv::kHvNoInterface;
}

FakeSource::FakeSource() = default;

// Capabilities go first, while the facade, sink and siblings they may still call are alive;
// members are destroyed after this body ends. The other two calls remove the global callbacks so
// they do not carry over into the next test.
FakeSource::~FakeSource()
{
    releaseAll();
    clearModelEntries();
    clearConfiguredRange();
}

int32_t FakeSource::QueryInterface(uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_Self:
        *out = static_cast<IHvIDControl*>(this);
        return hv::kHvOk;
    case hv::kIID_DeviceControl:
        *out = withoutFacade ? nullptr : static_cast<IHvQK2DeviceControl*>(&facade);
        return withoutFacade ? hv::kHvNoInterface : hv::kHvOk;
    case hv::kIID_IDControl:
        *out = withoutObjectControl ? nullptr : static_cast<IHvIDControl*>(this);
        return withoutObjectControl ? hv::kHvNoInterface : hv::kHvOk;
    case hv::kIID_CapabilityManager:
        *out = withoutCapabilityManager ? nullptr : static_cast<IHvCapabilityManager*>(this);
        return withoutCapabilityManager ? hv::kHvNoInterface : hv::kHvOk;
    default:
        *out = nullptr;
        return hv::kHvNoInterface;
    }
}

IHvUnknown* FakeSource::FindCapability(uint32_t capabilityId)
{
    if (capabilityId == 3) {
        if (eventSinkStandIn != nullptr) {
            return eventSinkStandIn;
        }
        return withoutEventSink ? nullptr : static_cast<IHvCapability*>(&sink);
    }
    if (auto it = created.find(capabilityId); it != created.end()) {
        return it->second;
    }
    if (auto it = siblings.find(capabilityId); it != siblings.end()) {
        return static_cast<IHvCapability*>(it->second.get());
    }
    if (siblingsUnwatchable) {
        // The sibling made here is stored, so the next lookup of this id finds the same object.
        FakeSibling& made = sibling(capabilityId, 0);
        made.refusesSubject = true;
        return static_cast<IHvCapability*>(&made);
    }
    return nullptr;
}

FakeSibling& FakeSource::sibling(uint32_t capabilityId, uint32_t value)
{
    auto& slot = siblings[capabilityId];
    if (!slot) {
        slot = std::make_unique<FakeSibling>(capabilityId, value);
    }
    // Calling again for an existing id keeps the object, with its address and observers, and
    // silently overwrites the value. Leaving out the value resets it: sibling(5, 9) followed by
    // sibling(5) leaves 0.
    slot->value = value;
    return *slot;
}

IHvCapability* FakeSource::create(int32_t classId)
{
    void* out = nullptr;
    if (HvCoCreateInstance(classId, hv::kIID_Capability, &out) != hv::kHvOk) {
        return nullptr;
    }
    auto* capability = static_cast<IHvCapability*>(out);
    void* parent = nullptr;
    if (capability->QueryInterface(hv::kIID_Parent, &parent) == hv::kHvOk) {
        // The parent is set before the capability is handed out, so it is in place by the time
        // Initialize runs. A class without the parent interface is accepted and simply stays
        // unlinked.
        static_cast<IHvParent*>(parent)->SetParent(static_cast<IHvIDControl*>(this));
        static_cast<IHvParent*>(parent)->Release();
    }
    const HvClassEntry* entry = hvFindClass(classId);
    // A class that is not in the table, or has no capability row, is registered under id 0.
    uint32_t capabilityId = entry != nullptr && entry->capability != nullptr ? entry->capability->capabilityId : 0;
    if (const auto earlier = created.find(capabilityId); earlier != created.end()) {
        // The map holds one pointer per id. The earlier object moves to this list so that
        // releaseAll still reaches it; overwriting the entry alone would leak it.
        remade.push_back(earlier->second);
    }
    created[capabilityId] = capability;
    return capability;
}

// When initialisation fails the result is null, but the capability stays registered in created and
// is released with the rest.
IHvCapability* FakeSource::ready(const HvCapabilityIdentity& row)
{
    IHvCapability* capability = create(row.classId);
    return capability != nullptr && initialize(capability) ? capability : nullptr;
}

bool FakeSource::initialize(IHvCapability* capability)
{
    void* init = nullptr;
    if (capability->QueryInterface(hv::kIID_Initialize, &init) != hv::kHvOk) {
        return false;
    }
    bool ok = static_cast<IHvInitialize*>(init)->Initialize();
    static_cast<IHvInitialize*>(init)->Release();
    return ok;
}

void FakeSource::releaseAll()
{
    std::vector<IHvCapability*> all = remade;
    for (auto& [id, capability] : created) {
        all.push_back(capability);
    }
    // All capabilities are uninitialised before the first is released. The created map is still
    // filled during this pass, so one that looks up another through FindCapability gets a live
    // object.
    for (IHvCapability* capability : all) {
        void* init = nullptr;
        if (capability->QueryInterface(hv::kIID_Initialize, &init) == hv::kHvOk) {
            static_cast<IHvInitialize*>(init)->Uninitialize();
            static_cast<IHvInitialize*>(init)->Release();
        }
    }
    // The fakes' observer lists hold counted references too.
    for (auto& [id, sibling] : siblings) {
        sibling->subject.DetachAll();
    }
    for (IHvCapability* capability : all) {
        capability->Release();
    }
    // Emptying both containers makes a second call harmless, which matters because the destructor
    // calls this again after a test has done so.
    created.clear();
    remade.clear();
}

namespace {
// These are globals because the range callback is a plain function whose parameters carry no
// pointer to a test object.
RangeValueRange g_range;
RangeValueRange g_rangeDefault;
std::vector<uint32_t> g_noRange;
std::map<uint32_t, std::pair<RangeValueSpotWBList, RangeValueSpotWBList>> g_pairs;
std::map<uint32_t, std::pair<RangeValueIntList, RangeValueIntList>> g_lists;
std::map<uint32_t, std::pair<RangeValueEvList, RangeValueEvList>> g_steps;
// The record is newly allocated for each lookup and not kept here, but its two pointers lead into
// the global map entry. That entry must outlive the use of the record.
template <class List>
RangeValueResult* answer(RangeValueKind kind, std::pair<List, List>& data)
{
    auto* result = new RangeValueResult;
    result->kind = kind;
    result->values = &data.first;
    result->defaultValue = &data.second;
    return result;
}
// Explicit lists, pairs and steps are checked first, so they win even for a capability named in
// the none list. An id found nowhere gets the shared range.
RangeValueResult* configuredRange(const char*, const char*, uint32_t capId)
{
    if (auto it = g_lists.find(capId); it != g_lists.end()) {
        return answer(kRangeValueEnum, it->second);
    }
    if (auto it = g_pairs.find(capId); it != g_pairs.end()) {
        return answer(kRangeValueEnumSpotWB, it->second);
    }
    if (auto it = g_steps.find(capId); it != g_steps.end()) {
        return answer(kRangeValueEnumEV, it->second);
    }
    if (std::find(g_noRange.begin(), g_noRange.end(), capId) != g_noRange.end()) {
        return nullptr;
    }
    auto* result = new RangeValueResult;
    result->kind = kRangeValueRange;
    result->values = &g_range;
    result->defaultValue = &g_rangeDefault;
    return result;
}
} // namespace

void useConfiguredRange(int32_t upper, int32_t lower, int32_t defaultValue, std::vector<uint32_t> none, int32_t step)
{
    g_range = {upper, lower, step};
    // The default travels in the same struct as the range, in the third slot, which holds the step
    // in the range itself. For (100, -100, 5) the range is {100, -100, 15} and the default record
    // is {0, 0, 5}.
    g_rangeDefault = {0, 0, defaultValue};
    g_noRange = std::move(none);
    setRangeValueCallback(&configuredRange);
}

void clearConfiguredRange()
{
    // The callback is removed before the maps are emptied, so no lookup can arrive at half-cleared
    // data.
    setRangeValueCallback(nullptr);
    g_pairs.clear();
    g_lists.clear();
    g_steps.clear();
}

void useConfiguredPairs(uint32_t capabilityId, std::vector<std::pair<int32_t, uint8_t>> pairs, int32_t defaultValue)
{
    RangeValueSpotWBList list;
    for (auto [value, flag] : pairs) {
        list.push_back({value, flag});
    }
    // The default is wrapped as a one-element list with flag 0, because the record's default has
    // the same list type as its values. It need not appear among the pairs.
    g_pairs[capabilityId] = {list, {{defaultValue, 0}}};
    setRangeValueCallback(&configuredRange);
}

void useConfiguredList(uint32_t capabilityId, std::vector<int32_t> values, int32_t defaultValue)
{
    g_lists[capabilityId] = {std::move(values), {defaultValue}};
    setRangeValueCallback(&configuredRange);
}

void useConfiguredSteps(uint32_t capabilityId, std::vector<std::pair<int32_t, int32_t>> steps, int32_t defaultValue)
{
    RangeValueEvList list;
    for (auto [value, availability] : steps) {
        list.push_back({value, availability});
    }
    g_steps[capabilityId] = {list, {{defaultValue, 0}}};
    setRangeValueCallback(&configuredRange);
}

namespace {
std::vector<TrovCapabilityEntry> g_entries;
void* modelList()
{
    return &g_entries;
}
} // namespace

// The reference gained by the query is kept for the observer's lifetime. A capability without an
// observer list leaves the pointer null, and the count then stays 0.
CountingObserver::CountingObserver(IHvUnknown* capability)
{
    void* subject = nullptr;
    if (capability->QueryInterface(hv::kIID_IDObserverSubject, &subject) == hv::kHvOk) {
        m_subject = static_cast<IHvIDObserverSubject*>(subject);
        m_subject->Attach(this);
    }
}

CountingObserver::~CountingObserver()
{
    if (m_subject != nullptr) {
        // Detach comes before Release, which may give up the last reference to the subject.
        m_subject->Detach(this);
        m_subject->Release();
    }
}

// Returns -1 when the capability offers no error interface, which keeps that case apart from a
// recorded kind.
int32_t errorKind(IHvUnknown* capability)
{
    void* e = nullptr;
    if (capability->QueryInterface(hv::kIID_Error, &e) != hv::kHvOk || e == nullptr) {
        return -1;
    }
    const int32_t kind = static_cast<IHvError*>(e)->GetErrorKind();
    static_cast<IHvError*>(e)->Release();
    return kind;
}

TrovCapabilityEntry modelEntry(uint32_t capabilityId)
{
    TrovCapabilityEntry e;
    e.capId = capabilityId;
    e.defaultOperation = 0x0E;
    e.description = "configured";
    return e;
}

// Reads in two steps: the first call reports the count, the vector is sized to it, and the second
// call fills the vector through pData. The record starts zeroed, and a failed expectation does not
// stop the function, so a get that writes nothing yields an empty list.
std::vector<uint32_t> listOf(IHvCapability* c, uint32_t* index)
{
    tagHvTROVEnum record {};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    std::vector<uint32_t> values(record.ulCount);
    record.pData = values.data();
    EXPECT_EQ(c->Operation(hv::kCmdGetArray, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    if (index != nullptr) {
        *index = record.ulIndex;
    }
    return values;
}

std::vector<std::string> packedTexts(IHvCapability* c, uint32_t* index)
{
    tagHvTROVEnum record {};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    // Here the count is in bytes, terminating zeros included, not in texts.
    std::vector<char> block(record.ulCount);
    record.pData = block.data();
    EXPECT_EQ(c->Operation(hv::kCmdGetArray, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    std::vector<std::string> out;
    // Each step skips a text and its zero. The block "A", 0, "BC", 0 has size 5 and is read at 0
    // and 2, then the loop ends at 5. The block must end with a zero, since each text is read up
    // to one.
    for (size_t at = 0; at < block.size(); at += out.back().size() + 1) {
        out.emplace_back(block.data() + at);
    }
    if (index != nullptr) {
        *index = record.ulIndex;
    }
    return out;
}

void loadNameTable()
{
    HvComPtr<IHvResourceManager> resources;
    // ASSERT_EQ can be used because the function returns void. A failure leaves this function
    // alone; the calling test carries on.
    ASSERT_EQ(HvCoCreateInstance(0x8003, hv::kIID_ResourceManager, resources.out()), hv::kHvOk);
    resources->SetUpTable(0);
}

namespace {
uint64_t g_variant = 0;
uint64_t modelVariant()
{
    return g_variant;
}
} // namespace

void useModelEntries(std::vector<TrovCapabilityEntry> entries)
{
    g_entries = std::move(entries);
    // Entries and variant are stored separately, and both setters install the same pair of
    // callbacks, so they can be called in either order. Setting just the variant leaves the entry
    // list as it was, possibly empty.
    setModelCallbacks(&modelList, nullptr, &modelVariant);
}

void useModelVariant(uint64_t variant)
{
    g_variant = variant;
    setModelCallbacks(&modelList, nullptr, &modelVariant);
}

void useModelEntries(std::initializer_list<std::pair<uint32_t, uint32_t>> capabilitiesAndOperations)
{
    std::vector<TrovCapabilityEntry> entries;
    for (auto [capabilityId, operations] : capabilitiesAndOperations) {
        TrovCapabilityEntry entry;
        entry.capId = capabilityId;
        entry.defaultOperation = operations;
        entry.description = "configured";
        entries.push_back(entry);
    }
    // The argument is a vector, so this picks the other overload and does not recurse.
    useModelEntries(std::move(entries));
}

void clearModelEntries()
{
    // Callbacks are removed first, so the model layer cannot ask for the list while it is being
    // emptied.
    setModelCallbacks(nullptr, nullptr, nullptr);
    g_entries.clear();
    g_variant = 0;
}

} // namespace vendortest
