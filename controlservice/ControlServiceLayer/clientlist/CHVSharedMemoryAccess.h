#pragma once
// The client list shared by every process that uses the module: which
// processes initialised the SDK, which camera each has connected, and a
// per-process "device information changed" signal. A System V segment
// (created 0600, per user), changed only under a lock that excludes the
// other threads of this process and, through flock, the other processes.
// Component 2 of the control service.
#include "IHVRefrenceObj.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct ClientListEntry {
    int32_t processId;
    char clientName[256];
    int32_t deviceId;  // 0: no camera connected
    char secondText[64];
    char firstText[64];
    uint8_t changed;   // device information changed (0 or 1)
    uint8_t reserved[3];
    int32_t factor;    // 1 connected, 2 disconnected, 3 lost, 0 another process or none
};
static_assert(sizeof(ClientListEntry) == 400);
static_assert(offsetof(ClientListEntry, deviceId) == 260);
static_assert(offsetof(ClientListEntry, secondText) == 264);
static_assert(offsetof(ClientListEntry, firstText) == 328);
static_assert(offsetof(ClientListEntry, changed) == 392);
static_assert(offsetof(ClientListEntry, factor) == 396);

inline constexpr uint32_t kClientListCapacity = 64;

struct ClientListSegment {
    uint32_t count;
    ClientListEntry entries[kClientListCapacity];
};
static_assert(sizeof(ClientListSegment) == 25604);

// The System V keys; every one may be set (tests, or two installations
// that must not meet). The environment variables SOLVANE_CLIENT_LIST_KEY,
// SOLVANE_CAMERA_LIST_KEY and SOLVANE_CAMERA_LIST2_KEY override the defaults.
struct ClientListKeys {
    key_t clientList = 2275;
    key_t cameraList = 2278;  // the device controller's shared camera list
    key_t cameraList2 = 100;
    static ClientListKeys fromEnvironment();
};

inline constexpr size_t kCameraListSegmentSize = 10248;

class CHVSharedMemoryAccess : public IHVRefrenceObj {
public:
    CHVSharedMemoryAccess();
    explicit CHVSharedMemoryAccess(const ClientListKeys& keys);
    ~CHVSharedMemoryAccess() override;
    CHVSharedMemoryAccess(const CHVSharedMemoryAccess&) = delete;
    CHVSharedMemoryAccess& operator=(const CHVSharedMemoryAccess&) = delete;

    int32_t InitializeAllReferences() { return 0; }
    int32_t Initialize() override { return InitializeAllReferences(); }
    bool LockObject() override;
    bool UnlockObject() override;

    // A process id of 0 makes the three changing operations do nothing.
    // False when the list is full (64 entries): nothing is written.
    bool AddClient(int32_t processId, const char* clientName = nullptr);
    void RemoveClient(int32_t processId);
    bool SetClientDevice(int32_t processId, int32_t deviceId, const char* firstText = nullptr,
                         const char* secondText = nullptr);
    void SignalDeviceInfoChanged(uint8_t flag, int32_t processId, int32_t factor);
    // False (factor untouched) when the process has no entry.
    bool GetClientEvent(int32_t processId, bool& flag, int32_t& factor);
    void ClearClientEvent(int32_t processId, uint8_t flag, int32_t factor);

    // The valid entries, in order.
    std::vector<ClientListEntry> Entries();
    // False when the list lives in the process-local fallback area.
    bool isShared() const { return m_segment != m_fallback.get(); }
    int segmentId() const { return m_shmId; }

private:
    void attach();
    bool attachSegment(bool create);
    ClientListSegment readList();
    void writeList(const ClientListSegment& list);
    void openLockFile();

    ClientListKeys m_keys;
    int m_shmId = -1;
    ClientListSegment* m_segment = nullptr;
    std::unique_ptr<ClientListSegment> m_fallback;
    std::recursive_mutex m_mutex;  // this process's threads
    int m_lockFd = -1;             // flock: the other processes
    int m_lockDepth = 0;
};
