/*
 * Counts the levels of a recursive mutex and records its owner, so a thread can give up its whole
 * hold and later retake as many levels.
 */
#include "SdkLock.h"

void SdkLock::lock()
{
    m_mutex.lock();
    m_owner.store(std::this_thread::get_id());
    ++m_depth;
}

void SdkLock::unlock()
{
    // Depth and owner change while the mutex is still held.
    if (--m_depth == 0) {
        m_owner.store(std::thread::id{});
    }
    m_mutex.unlock();
}

int SdkLock::releaseAll()
{
    if (m_owner.load() != std::this_thread::get_id()) {
        return 0;
    }
    int depth = m_depth;
    for (int i = 0; i < depth; ++i) {
        unlock();
    }
    return depth;
}

void SdkLock::reacquire(int depth)
{
    for (int i = 0; i < depth; ++i) {
        lock();
    }
}

SdkLock& sdkLock()
{
    static SdkLock instance;
    return instance;
}
