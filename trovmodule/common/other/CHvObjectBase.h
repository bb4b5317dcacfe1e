#pragma once
// What module, source, item and data objects share: one count, the error
// record, parent link, identifier control, client-record control, command
// queue, the held device-control facade, and the interface lookup over them.
// The object class adds its capability manager and, when it has children,
// its child manager.
#include "CHvCapabilityManager.h"
#include "CHvChildManager.h"
#include "CHvCommandControl.h"
#include "CHvError.h"
#include "CHvIDControl.h"
#include "CHvParent.h"
#include "CHvTROVObject.h"
#include "HvRefCounted.h"
#include "IHvQK2DeviceControl.h"

class CHvObjectBase : public HvRefCounted<IHvAsyncHandler, IHvInitialize> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    // Runs the object's command queue once.
    bool AsyncWork(bool* idle) override { return m_commands.ProcessPending(idle); }

    CHvError& error() { return m_error; }
    CHvIDControl& ids() { return m_ids; }
    IHvUnknown* outer() { return static_cast<IHvAsyncHandler*>(this); }

protected:
    // hasParentLink: false for the module, the top of the tree.
    explicit CHvObjectBase(bool hasParentLink) : m_bHasParentLink(hasParentLink) {}
    void setManagers(CHvCapabilityManager* capabilities, CHvChildManager* children)
    {
        m_pCapabilities = capabilities;
        m_pChildren = children;
    }
    // Identifiers the object class answers besides the shared ones.
    virtual int32_t queryMore(uint32_t, void** out) { return hvRefuse(out); }

    // Takes the facade from the parent, uncounted (the query's count goes back).
    bool takeFacadeFromParent();
    // Copies the model mask of the capability manager reached from a link.
    static bool copyModelMask(IHvParent& link, CHvCapabilityManager& into);

    CHvParent m_parent{outer()};
    CHvError m_error{outer()};
    CHvIDControl m_ids{outer(), &m_error};
    CHvTROVObject m_trov{outer()};
    CHvCommandControl m_commands{outer(), &m_error};
    IHvQK2DeviceControl* m_pFacade = nullptr;

private:
    bool m_bHasParentLink;
    CHvCapabilityManager* m_pCapabilities = nullptr;
    CHvChildManager* m_pChildren = nullptr;
};

// A capability manager whose capabilities come from a fixed table.
class CHvTableCapabilityManager : public CHvCapabilityManager {
public:
    struct Registration {
        uint32_t capabilityId;
        uint32_t classId;
    };
    CHvTableCapabilityManager(IHvUnknown* outer, IHvError* errorSink, const Registration* table, size_t count)
        : CHvCapabilityManager(outer, errorSink), m_table(table), m_count(count)
    {
    }
    bool RegisterCapabilities() override
    {
        for (size_t i = 0; i < m_count; ++i) {
            AddCapability(m_table[i].classId, m_table[i].capabilityId, -1);
        }
        return true;
    }

private:
    const Registration* m_table;
    size_t m_count;
};
