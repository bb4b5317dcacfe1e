#pragma once
// A source object (class 0x1200) over the fake camera world, answering what
// the entry points ask of a source: 0x1702, 10, 0x101D and 0x101E.

#include "CHvCheckStatusSubject.h"
#include "CHvObjectBase.h"

namespace fakemodule {

class FakeSource : public CHvObjectBase, public IHvMutexControl {
public:
    FakeSource();
    ~FakeSource() override;

    uint32_t AddRef() override { return CHvObjectBase::AddRef(); }
    uint32_t Release() override { return CHvObjectBase::Release(); }
    int32_t QueryInterface(uint32_t iid, void** out) override { return CHvObjectBase::QueryInterface(iid, out); }
    bool Initialize() override;
    void Uninitialize() override;
    void SetLock(int32_t locked) override { m_bBusy = locked != 0; }
    bool GetLock() override { return m_bBusy; }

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

    int32_t nesting() const { return m_lNesting; }
    uint64_t lastEventCheck() const { return m_ullLastCheck; }

protected:
    int32_t queryMore(uint32_t iid, void** out) override;

private:
    XHvCapabilityManager m_capabilities{outer(), &m_error};
    XHvChildManager m_children{outer(), &m_error};
    CHvCheckStatusSubject m_status;
    bool m_bBusy = false;
    uint64_t m_ullLastCheck = 0;
    int32_t m_lNesting = 0;
    bool m_bRegistered = false;
};

// The open fake source of a camera, or null.
IHvUnknown* openSource(uint32_t sourceId);

} // namespace fakemodule
