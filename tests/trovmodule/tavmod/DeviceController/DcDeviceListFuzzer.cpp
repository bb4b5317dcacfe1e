// The shared device list (which process holds which camera) as another
// process could have left it in its System V segment: the count is not
// trusted, and claims of processes that are gone do not hold. The input
// fills the segment; the cameras it names are listed afresh, claimed, asked
// about and released.

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DcInternal.h"
#include "DcTypes.h"

namespace {

constexpr std::size_t kSegmentSize = 10248;
constexpr std::size_t kEntryBytes = 160;

int gSegmentId = -1;
void removeSegment()
{
    ::shmctl(gSegmentId, IPC_RMID, nullptr);
}

// The list's segment under a key of this process only, attached by the
// device controller and, to write the input, by this target.
std::uint8_t* segment()
{
    static std::uint8_t* const bytes = [] {
        const key_t key = static_cast<key_t>(0x5E000000 | (::getpid() & 0xFFFFFF));
        ::setenv("SOLVANE_CAMERA_LIST2_KEY", std::to_string(key).c_str(), 1);
        if (CreateSharedMemoryMutex() != 0)
            std::abort();
        gSegmentId = ::shmget(key, kSegmentSize, 0600);
        if (gSegmentId < 0)
            std::abort();
        std::atexit(removeSegment);
        void* address = ::shmat(gSegmentId, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1))
            std::abort();
        return static_cast<std::uint8_t*>(address);
    }();
    return bytes;
}

std::uint32_t identifierAt(const std::uint8_t* list, std::size_t index)
{
    std::uint32_t id = 0;
    std::memcpy(&id, list + 8 + index * kEntryBytes, sizeof id);
    return id;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t* list = segment();
    std::memset(list, 0, kSegmentSize);
    std::memcpy(list, data, std::min(size, kSegmentSize));

    // Cameras the list names (the first few) and one it does not.
    DcDevInfo info {};
    for (std::size_t i = 0; i < 4; ++i)
        info.aulDevID[info.ulCount++] = identifierAt(list, i);
    info.aulDevID[info.ulCount++] = 0x7FFFFFFF;
    for (std::uint32_t i = 0; i < info.ulCount; ++i) {
        std::uint8_t availability = 0;
        std::uint32_t process = 0;
        getDeviceAvailabilityAndPID(info.aulDevID[i], availability, process);
        if (ClaimSharedDevice(info.aulDevID[i])) {
            if (!getDeviceAvailabilityAndPID(info.aulDevID[i], availability, process) || availability != 0
                || process != static_cast<std::uint32_t>(::getpid()))
                std::abort(); // our own claim holds
            ReleaseSharedDevice(info.aulDevID[i]);
        }
    }
    UpdateSharedDeviceList(info);
    // Listed afresh, every camera is known and no count exceeds the room.
    std::uint64_t count = 0;
    std::memcpy(&count, list, sizeof count);
    if (count != info.ulCount)
        std::abort();
    for (std::uint32_t i = 0; i < info.ulCount; ++i) {
        std::uint8_t availability = 0;
        std::uint32_t process = 0;
        if (!getDeviceAvailabilityAndPID(info.aulDevID[i], availability, process))
            std::abort();
    }
    return 0;
}
