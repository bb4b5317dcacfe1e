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

} // namespace hvsegment
