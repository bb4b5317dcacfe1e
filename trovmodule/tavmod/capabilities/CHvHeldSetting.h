#pragma once
// A setting that built-in models hold (take one operation bit away from)
// while the camera is in a state its class names; on the configuration path
// the model layer's rules switch the bit instead. A change of the bit is
// reported with event 267.
#include <span>

#include "CHvReadOnlyTavmod.h"
#include "CHvVendorCapability.h"

template <class Base>
class CHvHeldSetting : public CHvVendorCapability<Base> {
protected:
    CHvHeldSetting(const HvCapabilityIdentity& row, std::span<const uint32_t> triggers, uint32_t heldBit = hv::kOpSet)
        : CHvVendorCapability<Base>(row), m_triggers(triggers), m_ulHeldBit(heldBit)
    {
    }

    // The built-in path's bindings: the watched siblings, the event sink and,
    // for a rule that asks the effective exposure mode, the exposure-mode
    // mixin (whose own result does not count). The scene and effect modes
    // never bind it: it would hold them and they it.
    bool bindHeldWatch(IHvCapabilityManager* manager, std::span<const hvvendor::SiblingSpec> specs,
        bool exposureMode = false, const char* sinkMissingText = nullptr)
    {
        if (!this->m_links.bindSiblings(manager, specs, this, this->m_error)
            || !this->m_links.bindEventSink(manager, this->m_error, sinkMissingText)) {
            return false;
        }
        if (exposureMode) {
            m_mode.Initialize(this->m_parent, this->m_error, this);
        }
        return true;
    }

    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override
    {
        const uint32_t operations = this->m_ulOperations;
        if (this->m_links.configured()) {
            if (!this->configuredUpdate(capabilityId, eventCall != 0, m_ulHeldBit)) {
                return false;
            }
        } else if (hvvendor::isOneOf(m_triggers, capabilityId)) {
            this->m_ulOperations = isHeld() ? (operations & ~m_ulHeldBit) : (operations | m_ulHeldBit);
        } else {
            return true;
        }
        this->reportOperations(operations, this->m_ulVisibility, eventCall != 0);
        return true;
    }
    // The class's condition on a built-in model.
    virtual bool isHeld() = 0;

    CHvReadOnlyTavmod m_mode;

private:
    std::span<const uint32_t> m_triggers;
    uint32_t m_ulHeldBit;
};
