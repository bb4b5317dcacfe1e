#pragma once
// The base of every control-service component: a reference count that never
// deletes (the component registry destroys components) and the component
// operations. The count is atomic and 32 bits wide: components are held from
// the client's threads, the command thread and the response threads at once.
#include <atomic>
#include <cstdint>

class IHVRefrenceObj {
public:
    virtual ~IHVRefrenceObj() = default;

    virtual int32_t AddRef() { return m_refCount.fetch_add(1) + 1; }
    // Never deletes; the registry destroys a component whose count is 0.
    virtual int32_t Release() { return m_refCount.fetch_sub(1) - 1; }
    virtual int32_t GetRefCount() const { return m_refCount.load(); }
    virtual bool LockObject() { return true; }
    virtual bool UnlockObject() { return true; }
    virtual void ResetRefCount() { m_refCount.store(0); }
    // 0 on success, 1 on failure.
    virtual int32_t Initialize() { return 0; }

private:
    std::atomic<int32_t> m_refCount{0};
};
