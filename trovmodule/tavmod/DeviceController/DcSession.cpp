#include "DcSession.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "DcInternal.h"
#include "ptp/ByteReader.h"

namespace {

struct PriorityRow {
    uint32_t event;
    std::optional<uint32_t> param1;
    std::optional<uint32_t> param2;
    int priority;
};

// Urgent events overtake older, less urgent ones; events without a row have
// no priority.
const PriorityRow kPriorities[] = {
    {DC_EVENT_MOVIE_RECORD_STARTED, {}, {}, 0},
    {DC_EVENT_MOVIE_RECORD_STOPPED, {}, {}, 0},
    {DC_EVENT_MOVIE_RECORD_ENDED, {}, {}, 0},
    {DC_EVENT_STORE_ADDED, {}, {}, 0},
    {DC_EVENT_STORE_REMOVED, {}, {}, 0},
    {DC_EVENT_PROP_CHANGED, 223, 0xFFFF, 1},
    {DC_EVENT_PROP_CHANGED, 210, 0xFFFF, 2},
    {DC_EVENT_XF_ATTR_CHANGED, {}, 0x1003, 3},
    {DC_EVENT_PROP_CHANGED, 256, 0xFFFF, 4},
    {DC_EVENT_OBJECT_ADDED, {}, {}, 5},
    {DC_EVENT_OBJECT_ADDED_OTHER, {}, {}, 6},
    {DC_EVENT_OBJECT_ADDED_IN_SDRAM, {}, {}, 6},
    {DC_EVENT_CAPTURE_COMPLETE_REC_IN_SDRAM, {}, {}, 6},
    {DC_EVENT_OPEN_CAPTURE_COMPLETE, {}, {}, 6},
    {DC_EVENT_CAPTURE_COMPLETE, {}, {}, 7},
    {DC_EVENT_RECORDING_INTERRUPTED, {}, {}, 7},
    {DC_EVENT_START_MOVIE_RECORD, {}, {}, 8},
    {DC_EVENT_MOVIE_RECORD_COMPLETE, {}, {}, 9},
    {DC_EVENT_XF_ADDED, {}, {}, 10},
    {DC_EVENT_XF_REMOVED, {}, {}, 11},
    {DC_EVENT_1ST_CAPTURE_COMPLETE, {}, {}, 12},
    {DC_EVENT_MIRROR_UP_CANCEL_COMPLETE, {}, {}, 12},
};

std::optional<int> priorityOf(const DcQueuedEvent& e)
{
    for (const PriorityRow& row : kPriorities) {
        if (row.event != e.ulEvent)
            continue;
        if (row.param1 && *row.param1 != e.ulParam1)
            continue;
        if (row.param2 && *row.param2 != e.ulParam2)
            continue;
        return row.priority;
    }
    return std::nullopt;
}

constexpr uint16_t kTrackedSelectors[kTrackedPropCount] = {
    4,   38,  47,  105, 106, 108, 109, 110, 111, 112, 114, 115, 116, 117, 118, 119, 120, 150, 151,
    153, 155, 164, 165, 166, 168, 169, 170, 171, 175, 188, 189, 190, 194, 195, 196, 197, 198, 206,
    237, 245, 246, 248, 251, 252, 254, 277, 281, 282, 283, 284, 285, 289, 290, 291, 292, 312,
};

int trackedSlot(uint16_t selector)
{
    for (size_t i = 0; i < kTrackedPropCount; ++i)
        if (kTrackedSelectors[i] == selector)
            return static_cast<int>(i);
    return -1;
}

bool isLastDroppedSelector(uint32_t selector) { return selector == 210 || selector == 223 || selector == 256; }

} // namespace

void DcSession::Reset()
{
    std::lock_guard lock(m_queueLock);
    ulSessionHandle = 0;
    ulCameraModeLock = 0;
    m_tracked = {};
    m_queue.clear();
    m_pending.clear();
    m_expected.clear();
    m_recInfo.clear();
    bDeviceLost = false;
    DC_IsCancelSdram = false;
    DC_IsCard_Sdram = false;
}

size_t DcSession::QueueLength() const
{
    std::lock_guard lock(m_queueLock);
    return m_queue.size();
}

void DcSession::makeRoom()
{
    if (m_queue.size() != kDcEventQueueLimit)
        return;
    auto it = std::find_if(m_queue.begin(), m_queue.end(), [](const DcQueuedEvent& e) {
        return e.ulEvent == DC_EVENT_PROP_CHANGED && !isLastDroppedSelector(e.ulParam1);
    });
    m_queue.erase(it != m_queue.end() ? it : m_queue.begin());
}

void DcSession::QueueEventTail(uint32_t event, uint32_t p1, uint32_t p2)
{
    std::lock_guard lock(m_queueLock);
    const DcQueuedEvent e{event, p1, p2};
    if (std::find(m_queue.begin(), m_queue.end(), e) != m_queue.end())
        return;
    makeRoom();
    m_queue.push_back(e);
}

void DcSession::QueueEventHead(uint32_t event, uint32_t p1, uint32_t p2)
{
    std::lock_guard lock(m_queueLock);
    const DcQueuedEvent e{event, p1, p2};
    if (std::find(m_queue.begin(), m_queue.end(), e) != m_queue.end())
        return;
    makeRoom();
    m_queue.push_front(e);
}

void DcSession::QueueEventRanked(uint32_t event, uint32_t p1, uint32_t p2)
{
    std::unique_lock lock(m_queueLock);
    makeRoom();
    const DcQueuedEvent e{event, p1, p2};
    const std::optional<int> priority = priorityOf(e);
    if (!priority) {
        m_queue.push_back(e);
        return;
    }
    if (event == DC_EVENT_OBJECT_ADDED || (event == DC_EVENT_OBJECT_ADDED_IN_SDRAM && bSequenceActive)) {
        m_pending.push_back(e);
        return;
    }
    auto at = m_queue.begin();
    for (auto it = m_queue.end(); it != m_queue.begin();) {
        --it;
        const std::optional<int> queued = priorityOf(*it);
        if (queued && *queued <= *priority) {
            at = std::next(it);
            break;
        }
    }
    if ((event == DC_EVENT_RECORDING_INTERRUPTED || event == DC_EVENT_MOVIE_RECORD_COMPLETE) && !m_pending.empty()) {
        // The release reads object information: never under the queue lock.
        std::list<DcQueuedEvent> held;
        held.swap(m_pending);
        const size_t atIndex = static_cast<size_t>(std::distance(m_queue.begin(), at));
        lock.unlock();
        std::map<uint32_t, ObjectRecInfo> records;
        int32_t counter = 0;
        uint64_t total = 0;
        for (const DcQueuedEvent& h : held) {
            if (!isDirectHandleClass(handleClass(h.ulParam1)))
                continue;
            uint8_t info[1076] = {};
            DcPtpCommand getInfo = makeCommand(PtpOp::STC_GetObjectInfo, info, sizeof info);
            getInfo.aulParam[0] = h.ulParam1;
            if (!dcSucceeded(SendSyncCmd(dcState().NormalSession.get(), getInfo)))
                continue;
            uint64_t size = 0;
            // ObjectCompressedSize sits at byte 8 of the ObjectInfo dataset.
            solvane::ptp::ByteReader infoReader(receivedData(getInfo, sizeof info));
            uint32_t compressed = 0;
            if (infoReader.seek(8) && infoReader.read(compressed)) {
                size = compressed;
                if (compressed == 0xFFFFFFFFu) {
                    uint8_t sizeData[8] = {};
                    DcPtpCommand getSize = makeCommand(PtpOp::VUC_GetObjectSize, sizeData, sizeof sizeData);
                    getSize.aulParam[0] = h.ulParam1;
                    size = 0;
                    if (dcSucceeded(SendSyncCmd(dcState().NormalSession.get(), getSize)))
                        solvane::ptp::ByteReader(receivedData(getSize, sizeof sizeData)).read(size);
                }
            }
            records.emplace(h.ulParam1, ObjectRecInfo{counter, 0, 0});
            total += size;
            ++counter;
        }
        std::list<DcQueuedEvent> kept;
        for (const DcQueuedEvent& h : held) {
            const uint32_t cls = handleClass(h.ulParam1);
            if ((cls == 5 || cls == 13) && !PreReadRegister(h.ulParam1))
                continue;
            kept.push_back(h);
        }
        lock.lock();
        for (auto& [handle, record] : records)
            m_recInfo.emplace(handle, record);
        if (counter != 0) {
            for (auto& [handle, record] : m_recInfo) {
                record.lCount = counter;
                record.llTotalSize = total;
            }
        }
        at = std::next(m_queue.begin(), static_cast<long>(std::min(atIndex, m_queue.size())));
        m_queue.splice(at, kept);
    }
    m_queue.insert(at, e);
}

DcQueuedEvent DcSession::TakeEvent(uint32_t wanted)
{
    std::lock_guard lock(m_queueLock);
    if (m_queue.empty() || (wanted != 0 && m_queue.front().ulEvent != wanted))
        return {};
    DcQueuedEvent e = m_queue.front();
    m_queue.pop_front();
    if (e.ulEvent == DC_EVENT_PROP_CHANGED && e.ulParam2 == 0xFFFF && isLastDroppedSelector(e.ulParam1))
        e.ulParam2 = 0;
    return e;
}

void DcSession::RemoveEvent(uint32_t event, uint32_t p1, uint32_t p2)
{
    std::lock_guard lock(m_queueLock);
    const auto it = std::find(m_queue.begin(), m_queue.end(), DcQueuedEvent{event, p1, p2});
    if (it != m_queue.end())
        m_queue.erase(it);
}

void DcSession::ClearEvents()
{
    std::lock_guard lock(m_queueLock);
    m_queue.clear();
    m_pending.clear();
    m_recInfo.clear();
}

void DcSession::KeepObjectEvents(uint32_t handle)
{
    std::lock_guard lock(m_queueLock);
    m_queue.remove_if([handle](const DcQueuedEvent& e) {
        const bool object = e.ulEvent == DC_EVENT_OBJECT_ADDED_IN_SDRAM || e.ulEvent == DC_EVENT_OBJECT_ADDED ||
                            e.ulEvent == DC_EVENT_OBJECT_ADDED_OTHER;
        return !(object && e.ulParam1 == handle);
    });
    m_pending.clear();
    m_recInfo.clear();
}

bool DcSession::TakeObjectRecInfo(uint32_t handle, ObjectRecInfo* out)
{
    std::lock_guard lock(m_queueLock);
    const auto it = m_recInfo.find(handle);
    if (it == m_recInfo.end() || out == nullptr)
        return false;
    *out = it->second;
    m_recInfo.erase(it);
    return true;
}

void DcSession::AddExpectedHandle(uint32_t handle)
{
    std::lock_guard lock(m_queueLock);
    m_expected.push_back(handle);
}

bool DcSession::TakeExpectedHandle(uint32_t handle)
{
    std::lock_guard lock(m_queueLock);
    const auto it = std::find(m_expected.begin(), m_expected.end(), handle);
    if (it == m_expected.end())
        return false;
    m_expected.erase(it);
    return true;
}

void DcSession::TrackPropDesc(const DcPropData& desc)
{
    std::lock_guard lock(m_queueLock);
    const int slot = trackedSlot(desc.usPropSel);
    if (slot < 0)
        return;
    TrackedPropSlot& tracked = m_tracked[static_cast<size_t>(slot)];
    const size_t count = std::min<size_t>(desc.usNumOfValues, kDcEnumCapacity);
    const bool same = tracked.stDesc.usPropSel == desc.usPropSel &&
                      tracked.stDesc.usNumOfValues == desc.usNumOfValues &&
                      std::equal(desc.alEnumValue, desc.alEnumValue + count, tracked.stDesc.alEnumValue);
    tracked.stDesc = desc;
    tracked.bChanged = !same;
}

bool DcSession::TakePropChanged(uint16_t selector)
{
    std::lock_guard lock(m_queueLock);
    const int slot = trackedSlot(selector);
    if (slot < 0)
        return false;
    const bool changed = m_tracked[static_cast<size_t>(slot)].bChanged;
    m_tracked[static_cast<size_t>(slot)].bChanged = false;
    return changed;
}
