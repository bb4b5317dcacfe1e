// The client list as another process could have left it in the shared
// segment: every operation of the list reads it whole, and none may read or
// write outside an entry or trust the count it finds.

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "CHVSharedMemoryAccess.h"

namespace {

// Keys of this process only, so that parallel runs never share a segment.
ClientListKeys ownKeys()
{
    const key_t base = static_cast<key_t>(0x5F000000 | ((::getpid() & 0x3FFFFF) << 2));
    ClientListKeys keys;
    keys.clientList = base;
    keys.cameraList = base + 1;
    keys.cameraList2 = base + 2;
    return keys;
}

// The segment goes with the run (the list itself leaves it for other processes).
int gSegmentId = -1;
void removeSegment()
{
    ::shmctl(gSegmentId, IPC_RMID, nullptr);
}

struct SharedList {
    SharedList()
        : keys(ownKeys()), list(std::make_unique<CHVSharedMemoryAccess>(keys))
    {
        if (!list->isShared())
            std::abort();
        bytes = static_cast<std::uint8_t*>(::shmat(list->segmentId(), nullptr, 0));
        if (bytes == reinterpret_cast<std::uint8_t*>(-1))
            std::abort();
        gSegmentId = list->segmentId();
        std::atexit(removeSegment);
    }
    static SharedList& instance()
    {
        static SharedList shared;
        return shared;
    }
    ClientListKeys keys;
    std::unique_ptr<CHVSharedMemoryAccess> list;
    std::uint8_t* bytes = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SharedList& shared = SharedList::instance();
    std::memset(shared.bytes, 0, sizeof(ClientListSegment));
    std::memcpy(shared.bytes, data, std::min(size, sizeof(ClientListSegment)));
    CHVSharedMemoryAccess& list = *shared.list;

    // A process id found in the list, if any, else one of ours.
    std::int32_t known = 4242;
    if (size >= sizeof(std::uint32_t) + sizeof(std::int32_t))
        std::memcpy(&known, data + sizeof(std::uint32_t), sizeof known);

    const auto entries = list.Entries();
    if (entries.size() > kClientListCapacity)
        std::abort();
    for (const ClientListEntry& entry : entries)
        if (strnlen(entry.clientName, sizeof entry.clientName) == sizeof entry.clientName
            || strnlen(entry.firstText, sizeof entry.firstText) == sizeof entry.firstText
            || strnlen(entry.secondText, sizeof entry.secondText) == sizeof entry.secondText)
            std::abort();
    bool flag = false;
    std::int32_t factor = 0;
    list.GetClientEvent(known, flag, factor);
    list.ClearClientEvent(known, 0, 0);
    list.SetClientDevice(known, 7, "first", "second");
    list.SignalDeviceInfoChanged(1, known, 2);
    list.AddClient(4343, "fuzz");
    list.RemoveClient(known);
    if (list.Entries().size() > kClientListCapacity)
        std::abort();
    return 0;
}
