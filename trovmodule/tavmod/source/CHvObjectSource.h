#pragma once
// One connected camera (class 0x1200): it opens the camera through a facade
// of its own, holds the camera's capabilities (the standard ones, then those
// the model's configuration lists) and its items, and runs the capabilities'
// pending commands from its asynchronous work.
#include <cstdint>

#include "CHvCheckStatusSubject.h"
#include "CHvObjectBase.h"

class CHvObjectSource : public CHvObjectBase, public IHvMutexControl, public IHvTransBoolean {
public:
    CHvObjectSource();
    ~CHvObjectSource() override;

    uint32_t AddRef() override { return CHvObjectBase::AddRef(); }
    uint32_t Release() override { return CHvObjectBase::Release(); }
    int32_t QueryInterface(uint32_t iid, void** out) override { return CHvObjectBase::QueryInterface(iid, out); }

    bool AsyncWork(bool* idle) override;
    bool Initialize() override;
    void Uninitialize() override;

    // The busy flag that keeps a second pass of the periodic work out.
    void SetLock(int32_t locked) override { m_bBusy = locked != 0; }
    bool GetLock() override { return m_bBusy; }

    // The flag the image acquisition sets while it transfers from this camera.
    bool GetValue() override { return m_bFlag; }
    bool SetValue(uint32_t value) override
    {
        m_bFlag = value != 0;
        return true;
    }

    class XHvCapabilityManager : public CHvCapabilityManager {
    public:
        using CHvCapabilityManager::CHvCapabilityManager;
        bool RegisterCapabilities() override;
    };
    class XHvChildManager : public CHvChildManager {
    public:
        using CHvChildManager::CHvChildManager;
        bool PopulateChildIDs() override;
        bool CreateChild(uint32_t id, uint32_t iid, void** out) override;
    };

protected:
    int32_t queryMore(uint32_t iid, void** out) override;

private:
    XHvCapabilityManager m_capabilities{outer(), &m_error};
    XHvChildManager m_children{outer(), &m_error};
    CHvCheckStatusSubject m_status;
    bool m_bBusy = false;
    bool m_bFlag = false;
    uint64_t m_ullLastCheck = 0;
    int32_t m_lNesting = 0;
};

// The factory class implementing a capability on a source; 0 for none.
int32_t CapabilityIdToClassId(uint32_t capabilityId);
