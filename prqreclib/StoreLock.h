#pragma once

#include <chrono>
#include <string>

namespace PRQRecStore {

// An exclusive flock on a lock file beside the store, held while one process
// reads, changes and writes back the store, so that writers never lose each
// other's changes. Readers need none: the store is replaced by rename.
class StoreLock {
public:
    StoreLock() = default;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock();

    // Waits at most `timeout` for the lock; false when it could not be taken.
    bool acquire(const std::string& lockPath, std::chrono::milliseconds timeout);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace PRQRecStore
