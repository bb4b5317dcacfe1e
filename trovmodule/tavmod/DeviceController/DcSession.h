#pragma once

// One camera session of the controller: the driver session handle, the
// camera's model, the DC event queue with its priority rules, held-back object
// events, expected handles, recording information and tracked property lists.

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <mutex>

#include "DcTypes.h"
#include "HvDriverEntry.h"

struct DcQueuedEvent {
    uint32_t ulEvent = 0;
    uint32_t ulParam1 = 0;
    uint32_t ulParam2 = 0;
    bool operator==(const DcQueuedEvent&) const = default;
};

struct ObjectRecInfo {
    int32_t lIndex = 0;
    int32_t lCount = 0;
    uint64_t llTotalSize = 0;
};

struct TrackedPropSlot {
    DcPropData stDesc{};
    bool bChanged = false;
};

constexpr size_t kDcEventQueueLimit = 1024;
constexpr size_t kTrackedPropCount = 56;

class DcSession {
public:
    DcSession() { Reset(); }

    void Reset();

    // Event queue (all operations take the queue's own lock, never held while
    // a transaction is sent).
    void QueueEventRanked(uint32_t event, uint32_t p1, uint32_t p2);
    void QueueEventTail(uint32_t event, uint32_t p1, uint32_t p2);
    void QueueEventHead(uint32_t event, uint32_t p1, uint32_t p2);
    DcQueuedEvent TakeEvent(uint32_t wanted);
    void RemoveEvent(uint32_t event, uint32_t p1, uint32_t p2);
    void ClearEvents();
    void KeepObjectEvents(uint32_t handle);
    bool TakeObjectRecInfo(uint32_t handle, ObjectRecInfo* out);
    void AddExpectedHandle(uint32_t handle);
    bool TakeExpectedHandle(uint32_t handle);
    void SetCardSdramFlag(int32_t value) { DC_IsCard_Sdram = value == 2; }
    void TrackPropDesc(const DcPropData& desc);
    bool TakePropChanged(uint16_t selector);
    size_t QueueLength() const;

    uint32_t ulSessionHandle = 0;
    HVD_REQUEST stIoRequest{};
    uint32_t ulCameraModeLock = 0;
    uint32_t ulCameraModel = 0;
    std::recursive_mutex SessionLock;
    bool bDeviceLost = false;
    bool DC_IsCancelSdram = false;
    bool DC_IsCard_Sdram = false;
    bool bSequenceActive = false;
    char chModelName[64] = {};
    char cCameraVersion[64] = {};

private:
    void makeRoom();
    void releasePending(std::list<DcQueuedEvent>::iterator at);

    mutable std::recursive_mutex m_queueLock;
    std::list<DcQueuedEvent> m_queue;
    std::list<DcQueuedEvent> m_pending;
    std::list<uint32_t> m_expected;
    std::map<uint32_t, ObjectRecInfo> m_recInfo;
    std::array<TrackedPropSlot, kTrackedPropCount> m_tracked{};
};

// Class of an object handle: its top five bits.
constexpr uint32_t handleClass(uint32_t handle) { return handle >> 27; }
constexpr bool isDirectHandleClass(uint32_t cls) { return cls == 11 || cls == 12 || cls == 14; }
