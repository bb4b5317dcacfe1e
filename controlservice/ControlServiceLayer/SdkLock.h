#pragma once
// The SDK's process-wide recursive lock. A call that must wait for one of the
// layer's threads (which may be calling the client, which may call the SDK)
// lets go of the lock for that wait and takes it back afterwards.
#include <atomic>
#include <mutex>
#include <thread>

class SdkLock {
public:
    void lock();
    void unlock();
    // Releases every level this thread holds; returns how many.
    int releaseAll();
    void reacquire(int depth);

private:
    std::recursive_mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0;
};

SdkLock& sdkLock();

class ScopedSdkLock {
public:
    ScopedSdkLock() { sdkLock().lock(); }
    ~ScopedSdkLock() { sdkLock().unlock(); }
    ScopedSdkLock(const ScopedSdkLock&) = delete;
    ScopedSdkLock& operator=(const ScopedSdkLock&) = delete;
};

// Lets go of the SDK lock for the lifetime of the object.
class SdkLockReleased {
public:
    SdkLockReleased() : m_depth(sdkLock().releaseAll()) {}
    ~SdkLockReleased() { sdkLock().reacquire(m_depth); }
    SdkLockReleased(const SdkLockReleased&) = delete;
    SdkLockReleased& operator=(const SdkLockReleased&) = delete;

private:
    int m_depth;
};
