// Named locks of (product, kind) and the file routine shared by the stores.
#include "UlixLocks.h"

#include "CFileIO.h"
#include "CLock.h"
#include "CRegistry.h"
#include "CUniqueNaming.h"
#include "Ulix.h"
#include "UlixExitGate.h"
#include "UlixFrame.h"
#include "UlixStrings.h"

#include <algorithm>
#include <chrono>

namespace {

// How long the exit waits for a lock call of another thread to end.
constexpr std::chrono::milliseconds kExitBound{2000};

} // namespace

UlixHeldLocks::~UlixHeldLocks()
{
    UlixExitGate::close(kExitBound);
}

void UlixHeldLocks::clear()
{
    std::lock_guard guard(mutex);
    locks.clear();
}

UlixHeldLocks& ulixHeldLocks()
{
    static UlixHeldLocks held;
    return held;
}

std::string ulixFilePath(int* status, unsigned productId, int kind)
{
    int ignored = 0;
    int& result = status ? *status : ignored;
    const auto folder = ulixString(UlixString::DataFolder);
    if (!folder) {
        result = kUlixNoMemory;
        return {};
    }
    CUniqueNaming naming;
    int size = 0;
    result = 0;
    naming.GetFilePath(&result, folder->c_str(), productId & 0xffffU, kind, &size, nullptr);
    if (result != 0)
        return {};
    std::string path(static_cast<std::size_t>(size), '\0');
    naming.GetFilePath(&result, folder->c_str(), productId & 0xffffU, kind, &size, path.data());
    if (result != 0)
        return {};
    path.resize(path.find('\0'));
    return path;
}

namespace {

int fileOrLock(int action, int kind, unsigned productId, int* size, char* bytes, CLock* lock)
{
    int status = 0;
    const std::string path = ulixFilePath(&status, productId, kind);
    if (status != 0)
        return kind == kKindRegistry && status == kUlixNothing ? 0 : status;
    CFileIO files;
    switch (action) {
    case 1:
        if (kind == kKindRegistry)
            CRegistry().CreateRegistry(&status);
        else
            files.Create(&status, path.c_str());
        break;
    case 2:
        if (!lock)
            return kUlixNoRecord;
        lock->Lock(&status, path.c_str());
        break;
    case 3: files.ReadAll(&status, path.c_str(), size, bytes); break;
    case 4: files.WriteAll(&status, path.c_str(), size ? *size : 0, bytes); break;
    case 5: files.Append(&status, path.c_str(), size ? *size : 0, bytes); break;
    default: return kUlixNoRecord;
    }
    return kind == kKindRegistry && status == kUlixNothing ? 0 : status;
}

} // namespace

int do_create_lock_read_write(int action, int kind, unsigned productId, int* size, char* bytes, CLock* lock)
{
    return ulixOutOfMemoryAs(kUlixNoMemory, [&] { return fileOrLock(action, kind, productId, size, bytes, lock); });
}

void ulix_Lock(int* error, int productId, int kind)
{
    if (!error)
        return;
    *error = 0;
    const UlixExitGate::Pass pass;
    if (!pass) {
        // The process is exiting: the lock is not to be had any more.
        *error = kUlixLockHeld;
        return;
    }
    obj_init(error);
    UlixHeldLocks& held = ulixHeldLocks();
    std::lock_guard guard(held.mutex);
    auto& locks = held.locks;
    auto found = std::find_if(locks.begin(), locks.end(),
        [&](const auto& lock) { return lock->productId == productId && lock->kind == kind; });
    CLock* lock = nullptr;
    if (found != locks.end()) {
        lock = found->get();
    } else if (const int listed = ulixOutOfMemoryAs(kUlixNoMemory, [&] {
                   auto made = std::make_unique<CLock>();
                   made->productId = productId;
                   made->kind = kind;
                   lock = made.get();
                   locks.push_back(std::move(made));
               });
               listed != 0) {
        *error = listed;
        return;
    }
    *error = do_create_lock_read_write(2, kind, static_cast<unsigned>(productId), nullptr, nullptr, lock);
}

int ulixReleasePair(int productId, int kind)
{
    const UlixExitGate::Pass pass;
    if (!pass)
        return 0; // the process is exiting; its locks go with it
    UlixHeldLocks& held = ulixHeldLocks();
    std::lock_guard guard(held.mutex);
    auto& locks = held.locks;
    auto found = std::find_if(locks.begin(), locks.end(),
        [&](const auto& lock) { return lock->productId == productId && lock->kind == kind; });
    if (found == locks.end())
        return 0;
    int status = 0;
    (*found)->UnLock(&status);
    locks.erase(found);
    return status;
}

void ulix_UnLock(int* error, int productId, int kind)
{
    if (!error)
        return;
    *error = 0;
    const UlixExitGate::Pass pass;
    if (!pass)
        return; // the process is exiting; its locks go with it
    obj_init(error);
    *error = ulixReleasePair(productId, kind);
}

void ulix_Wait(int* error, int milliseconds)
{
    if (!error)
        return;
    *error = 0;
    const UlixExitGate::Pass pass;
    if (!pass)
        return; // the process is exiting: nothing is waited for
    obj_init(error);
    int status = 0;
    CLock().Wait(&status, milliseconds);
    *error = 0;
}

int ulixTakeStoreLock(unsigned productId, int waitMs)
{
    int status = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ulix_Lock(&status, static_cast<int>(productId), kKindStoreLock);
        if (status == 0)
            return 0;
        CLock().Wait(nullptr, waitMs);
    }
    return status;
}
