#include "HvSharedSegment.h"

#include <sys/ipc.h>
#include <unistd.h>

namespace hvsegment {

bool isOurs(const shmid_ds& info, uid_t user)
{
    return info.shm_perm.uid == user && info.shm_perm.cuid == user && (info.shm_perm.mode & 0777) == kSegmentMode;
}

bool ownSegment(int id, shmid_ds* info)
{
    shmid_ds local{};
    shmid_ds& data = info != nullptr ? *info : local;
    return ::shmctl(id, IPC_STAT, &data) == 0 && isOurs(data, ::geteuid());
}

void* attachPrivate(size_t size)
{
    const int id = ::shmget(IPC_PRIVATE, size, IPC_CREAT | kSegmentMode);
    if (id < 0)
        return nullptr;
    void* address = ::shmat(id, nullptr, 0);
    ::shmctl(id, IPC_RMID, nullptr);
    return address == reinterpret_cast<void*>(-1) ? nullptr : address;
}

} // namespace hvsegment
