#pragma once

// The process-wide list of named locks (one CLock per product and kind),
// and the internal helpers over it and the store files.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CLock;

// The locks this process took, one per (product, kind). Threads share it
// (a background wait for a lock, the main thread's release), so it is used
// under its mutex; it lives until the process exits, and at exit the calls
// still in flight end before it goes (UlixExitGate).
class UlixHeldLocks {
public:
    UlixHeldLocks() = default;
    ~UlixHeldLocks();
    UlixHeldLocks(const UlixHeldLocks&) = delete;
    UlixHeldLocks& operator=(const UlixHeldLocks&) = delete;

    std::mutex mutex;
    std::vector<std::unique_ptr<CLock>> locks;

    // Lets go of every lock (a test's next library lifetime).
    void clear();
};

UlixHeldLocks& ulixHeldLocks();

// The path of (product, kind) in the library's folders; empty on failure
// (`status` then holds why).
std::string ulixFilePath(int* status, unsigned productId, int kind);

// One routine for the file and lock work of a (product, kind): action 1
// create, 2 take `lock`, 3 read whole (size query without `bytes`), 4 write
// whole, 5 append. Returns the action's result code.
int do_create_lock_read_write(int action, int kind, unsigned productId, int* size, char* bytes, CLock* lock);

// ulix_Lock on (product, 8) with up to three tries, sleeping `waitMs` after
// each failed one. Returns the last try's code.
int ulixTakeStoreLock(unsigned productId, int waitMs);
// The ulix_UnLock steps for a pair: 0, 351 when its object held no lock;
// 0 when there is no object.
int ulixReleasePair(int productId, int kind);
