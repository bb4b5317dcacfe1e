/*
 * Plays the device-control layer against the shared FakeCameraWorld: queries are answered from its
 * cameras and items, and calls such as closes and releases are recorded there for tests to
 * inspect. Several operations first ask failed() whether a test injected a failure under their
 * name, and errors are left in m_error, which callers reach through QueryInterface. CheckEvent and
 * OnSourceRemoved go the other way, opening the fake source and pushing queued events or a removal
 * into its interfaces.
 */
#include "FakeDeviceControl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "CHvIDIterator.h"
#include "FakeCameraWorld.h"
#include "FakeSource.h"
#include "HvComPtr.h"

namespace fakemodule {
namespace {

// The iterator over a snapshot of camera identifiers (it owns its set).
class SourceIterator : public HvRefCounted<IHvIDIterator> {
public:
    // AddRef gives the receiver of the new iterator a reference of its own. m_it is initialized
    // from m_ids, so m_ids must stay declared before it.
    explicit SourceIterator(std::set<uint32_t> ids) : m_ids(std::move(ids)), m_it(m_ids.begin()) { AddRef(); }
    int32_t QueryInterface(uint32_t iid, void** out) override
    {
        if (iid == hv::kIID_Self || iid == hv::kIID_IDIterator) {
            return hvAnswer(static_cast<IHvIDIterator*>(this), this, out);
        }
        return hvRefuse(out);
    }
    void First() override { m_it = m_ids.begin(); }
    void Next() override
    {
        if (m_it != m_ids.end()) {
            ++m_it;
        }
    }
    bool IsDone() override { return m_it == m_ids.end(); }
    // Valid only while IsDone() is false, as it dereferences the current position.
    uint32_t GetID() override { return *m_it; }
    uint32_t GetCount() override { return static_cast<uint32_t>(m_ids.size()); }

private:
    std::set<uint32_t> m_ids;
    std::set<uint32_t>::const_iterator m_it;
};

// The pointer leads into the cameras vector and holds only until that vector changes, for instance
// in OnSourceRemoved.
const FakeCamera* findCamera(uint32_t sourceId)
{
    auto& cameras = world().cameras;
    auto it = std::find_if(
        cameras.begin(), cameras.end(), [sourceId](const FakeCamera& c) { return c.sourceId == sourceId; });
    return it != cameras.end() ? &*it : nullptr;
}

// Items are keyed by source and item id together, so equal item ids on two cameras stay apart.
// Null means no such item.
FakeItem* findItem(const ItemInfoRequest* request)
{
    auto it = world().items.find({request->sourceId, request->itemId});
    return it != world().items.end() ? &it->second : nullptr;
}

} // namespace

FakeDeviceControl::FakeDeviceControl()
{
    ++world().facadesAlive;
}

FakeDeviceControl::~FakeDeviceControl()
{
    --world().facadesAlive;
}

int32_t FakeDeviceControl::QueryInterface(uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_Self:
    case hv::kIID_DeviceControl:
        return hvAnswer(static_cast<IHvQK2DeviceControl*>(this), this, out);
    case hv::kIID_Error:
        return hvAnswer(static_cast<IHvError*>(&m_error), this, out);
    case hv::kIID_Initialize:
        return hvAnswer(static_cast<IHvInitialize*>(this), this, out);
    default:
        return hvRefuse(out);
    }
}

bool FakeDeviceControl::fail(int32_t kind, uint32_t line)
{
    m_error.SetError(kind, 0xEE0000u | line, 0);
    return false;
}

// True means the operation must fail: the injected failure has been taken from the world and its
// kind and sub-code placed in m_error.
bool FakeDeviceControl::failed(const char* operation)
{
    FakeFailure failure;
    if (!world().takeFailure(operation, &failure)) {
        return false;
    }
    m_error.SetError(failure.kind, 0xEE0000u, failure.subCode);
    return true;
}

bool FakeDeviceControl::Initialize()
{
    if (failed("Initialize")) {
        return false;
    }
    m_error.SetError(0, 0, 0);
    return true;
}

bool FakeDeviceControl::OpenController()
{
    if (failed("OpenController")) {
        return false;
    }
    m_bOpen = true;
    world().controllerOpen = true;
    return true;
}

void FakeDeviceControl::CloseController()
{
    // Only the facade that opened the controller clears the world's flag, so closing one that
    // never opened leaves another's state alone.
    if (m_bOpen) {
        m_bOpen = false;
        world().controllerOpen = false;
    }
}

void FakeDeviceControl::SetOpenParam(uint16_t value)
{
    world().openParam = value;
}

bool FakeDeviceControl::EnumSources()
{
    return !failed("EnumSources");
}

// Takes a snapshot, so cameras that come or go later do not disturb a running iteration. The set
// sorts and removes duplicates: ids 7, 3, 7 are visited as 3, 7 with a count of 2.
IHvIDIterator* FakeDeviceControl::GetSourceIterator()
{
    std::set<uint32_t> ids;
    for (const FakeCamera& camera : world().cameras) {
        ids.insert(camera.sourceId);
    }
    return new SourceIterator(std::move(ids));
}

// The caller fills in sourceId and gets the rest back. Names longer than the record's fields are
// cut and stay terminated.
bool FakeDeviceControl::GetSourceInfo(TrovSourceInfo* info)
{
    if (failed("GetSourceInfo")) {
        return false;
    }
    const FakeCamera* camera = findCamera(info->sourceId);
    if (camera == nullptr) {
        return fail(8, __LINE__);
    }
    std::snprintf(info->name, sizeof info->name, "%s", camera->name.c_str());
    std::snprintf(info->version, sizeof info->version, "%s", camera->version.c_str());
    info->availability = camera->availability;
    info->processId = camera->processId;
    return true;
}

void FakeDeviceControl::CloseData(uint32_t, uint32_t, uint32_t dataId, uint32_t)
{
    world().closedData.push_back(dataId);
}

// Has three outcomes: a connected camera gives true, a removed one gives true with *gone set, and
// an id never seen gives false with an error.
bool FakeDeviceControl::IsSourceKnown(uint32_t sourceId, bool* gone)
{
    *gone = false;
    // Checked before removedCameras, so a camera that was added again counts as present although
    // its old removal is still listed.
    if (findCamera(sourceId) != nullptr) {
        return true;
    }
    if (world().removedCameras.count(sourceId) != 0) {
        *gone = true;
        return true;
    }
    return fail(3, __LINE__);
}

bool FakeDeviceControl::CheckEvent(uint32_t sourceId)
{
    if (failed("CheckEvent")) {
        return false;
    }
    // Both queues are emptied before anything is delivered, so events queued by a handler wait for
    // the next check and cannot disturb the loops below. An injected failure returns earlier and
    // keeps the queues, while a source that cannot be opened loses them.
    auto pending = std::move(world().pendingEvents[sourceId]);
    world().pendingEvents.erase(sourceId);
    auto moduleEvents = std::move(world().moduleEvents[sourceId]);
    world().moduleEvents.erase(sourceId);
    IHvUnknown* source = openSource(sourceId);
    if (source == nullptr) {
        return true;
    }
    auto manager = hvQuery<IHvCapabilityManager>(source, hv::kIID_CapabilityManager);
    if (auto procedure = hvQuery<IHvEventProc>(manager ? manager->FindCapability(3) : nullptr, hv::kIID_EventProc)) {
        // Module events go out before the capability values, each group in the order it was
        // queued.
        for (const FakeModuleEvent& event : moduleEvents) {
            procedure->FireEvent(event.event, event.datum);
        }
    }
    for (const FakeEvent& event : pending) {
        IHvUnknown* capability = manager ? manager->FindCapability(event.capabilityId) : nullptr;
        // The first value interface that the capability answers to, in the order boolean, integer,
        // float, receives the value; a capability with none of them is skipped.
        if (auto b = hvQuery<IHvTransBoolean>(capability, hv::kIID_TransBoolean)) {
            b->SetValue(event.value);
        } else if (auto i = hvQuery<IHvTransInteger>(capability, hv::kIID_TransInteger)) {
            i->SetValue(event.value);
        } else if (auto f = hvQuery<IHvTransFloat>(capability, hv::kIID_TransFloat)) {
            f->SetDeviceValue(event.value);
        }
    }
    return true;
}

bool FakeDeviceControl::OnSourceRemoved(uint32_t sourceId)
{
    if (failed("OnSourceRemoved")) {
        return false;
    }
    // The world is updated before the source is told, so a handler that calls IsSourceKnown during
    // ReportRemoval already sees the camera as gone.
    auto& cameras = world().cameras;
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [sourceId](const FakeCamera& c) { return c.sourceId == sourceId; }),
                  cameras.end());
    world().removedCameras.insert(sourceId);
    if (auto control = hvQuery<IHvTROVObjectControl>(openSource(sourceId), hv::kIID_TROVObjectControl)) {
        control->ReportRemoval(sourceId);
    }
    return true;
}

// Counts requests for missing items too. The buffer must hold 264 bytes, which leaves 263
// characters for the name.
bool FakeDeviceControl::GetItemFileName(ItemInfoRequest* request, char* name264)
{
    ++world().fileNameRequests;
    FakeItem* item = findItem(request);
    if (item == nullptr) {
        return fail(3, __LINE__);
    }
    std::snprintf(name264, 264, "%s", item->fileName.c_str());
    return true;
}

bool FakeDeviceControl::GetItemFileInfo(ItemInfoRequest* request)
{
    FakeItem* item = findItem(request);
    // The item is tested first, so a request for a missing item does not use up an injected
    // failure.
    if (item == nullptr || failed("GetItemFileInfo")) {
        return item == nullptr ? fail(3, __LINE__) : false;
    }
    request->formatCode = item->formatCode;
    request->movieSizeCode = item->movieSizeCode;
    request->dataSize = item->dataSize;
    request->thumbnailSize = item->thumbnailSize;
    return true;
}

bool FakeDeviceControl::GetItemDateTime(ItemInfoRequest* request, TrovItemDateTime* dateTime)
{
    FakeItem* item = findItem(request);
    if (item == nullptr) {
        return fail(3, __LINE__);
    }
    *dateTime = item->dateTime;
    return true;
}

void FakeDeviceControl::ReleaseItem(uint32_t sourceId, uint32_t itemId)
{
    // Recorded before the lookup, so releasing an unknown item also shows up in releasedItems.
    world().releasedItems.emplace_back(sourceId, itemId);
    auto it = world().items.find({sourceId, itemId});
    if (it == world().items.end()) {
        fail(3, __LINE__);
        return;
    }
    // Removal takes two steps: MarkItemObjectRemoved sets the mark and the next release erases the
    // item. An unmarked item survives its release and can be queried again.
    if (it->second.markedForRemoval) {
        world().items.erase(it);
    }
}

// Succeeds even when the item does not exist.
bool FakeDeviceControl::MarkItemObjectRemoved(ItemInfoRequest* request)
{
    if (FakeItem* item = findItem(request)) {
        item->markedForRemoval = true;
    }
    return true;
}

bool FakeDeviceControl::SetInstance(uint32_t value)
{
    world().instanceValue = value;
    return true;
}

// The callbacks are not kept, so this facade never calls them; only an injected failure changes
// the result.
bool FakeDeviceControl::SetCallbacks(HvTROVLogProc, HvTROVLogProc)
{
    return !failed("SetCallbacks");
}

} // namespace fakemodule
