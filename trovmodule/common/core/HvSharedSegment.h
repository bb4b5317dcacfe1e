#pragma once
// Whether a System V segment found under a fixed key may be used. Any user
// can create a segment under our key and hand its owner field to us with
// IPC_SET while keeping the creator's access, so ownership alone proves
// nothing: the segment must have been created by us, still be owned by us,
// and be closed to everybody else.
#include <sys/shm.h>
#include <sys/types.h>

#include <cstddef>

namespace hvsegment {

inline constexpr mode_t kSegmentMode = 0600;

bool isOurs(const shmid_ds& info, uid_t user);
// Reads the segment's record (into `info` when given) and applies isOurs for
// the effective user; false when the record cannot be read.
bool ownSegment(int id, shmid_ds* info = nullptr);
// A zero-filled segment of this process alone, for a list whose key holds a
// segment that is not ours: marked for removal once attached, so it goes
// with the process. Null when it cannot be had.
void* attachPrivate(size_t size);

} // namespace hvsegment
