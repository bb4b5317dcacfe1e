#pragma once
// The root of the module's object tree; its children are the cameras that
// the device-control facade knows, opened as source objects.
#include "CHvObjectBase.h"

class CHvObjectModule : public CHvObjectBase {
public:
    CHvObjectModule();
    ~CHvObjectModule() override;

    bool Initialize() override;
    void Uninitialize() override;

    class XHvCapabilityManager : public CHvTableCapabilityManager {
    public:
        XHvCapabilityManager(IHvUnknown* outer, IHvError* errorSink);
        // The module registers every pair, whatever the model says.
        void AddCapability(uint32_t classId, uint32_t capabilityId, int32_t) override
        {
            m_registrations.emplace_back(classId, capabilityId);
        }
    };

    class XHvChildManager : public CHvChildManager {
    public:
        using CHvChildManager::CHvChildManager;
        bool PopulateChildIDs() override;
        bool CreateChild(uint32_t id, uint32_t iid, void** out) override;
    };

private:
    XHvCapabilityManager m_capabilities{outer(), &m_error};
    XHvChildManager m_children{outer(), &m_error};
};
