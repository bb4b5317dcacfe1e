#pragma once
// A vendor capability that the model layer's entry drives on every model:
// its operations and description come from the entry, and the entry's rules
// switch the operation bits of the class's mask.
#include "CHvVendorCapability.h"
#include "HvModuleLog.h"

template <class Base>
class CHvConfiguredCapability : public CHvVendorCapability<Base> {
protected:
    CHvConfiguredCapability(const HvCapabilityIdentity& row, uint32_t ruleMask)
        : CHvVendorCapability<Base>(row), m_ulRuleMask(ruleMask)
    {
    }

    // Refuses a change of another entry's capability; a value-list rule that
    // holds runs onListRule and tells the client (event 4), a change of the
    // operation bits event 267, both only for a caller that asks for events.
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override
    {
        if (m_bEventsOnceStarted) {
            eventCall = this->m_state == CHvVendorCapability<Base>::State::Ready ? 1 : 0;
        }
        const uint32_t operations = this->m_ulOperations;
        if (this->m_config.entry().capId != this->ownId()) {
            return false;
        }
        const bool ruleApplied = this->m_config.UpdateObserver(capabilityId, eventCall != 0 ? 1 : 0,
                                                               &this->m_ulOperations, &this->m_ulVisibility,
                                                               m_ulRuleMask);
        if (const char* trace = rulesTrace()) {
            hvlog::write(trace, hvlog::kLevelError, hvlog::kCategoryFailure, this->m_links.unitName(), "UpdateObserver",
                hvvendor::here(), static_cast<int>(operations), eventCall, static_cast<int>(this->m_ulOperations));
        }
        if (reportsListRule() && this->m_config.enumerationMatched() && this->m_config.enumerationRefresh()) {
            onListRule();
            if (eventCall != 0) {
                this->sendEvent(hvvendor::kEventCapChange);
            }
        }
        // After the list rule, so that a class judges by the read it made.
        afterConfiguredRules(ruleApplied);
        // Event 267 tells of new operations; a rule that turns the visibility alone is none.
        this->reportOperations(operations, this->m_ulVisibility, eventCall != 0);
        return true;
    }
    virtual void onListRule() {}
    // A class without anything a list rule changes tells nothing of one.
    virtual bool reportsListRule() const { return true; }
    // A class's line of the operations before and after its rules.
    virtual const char* rulesTrace() const { return nullptr; }
    // The client hears of every change once Initialize is over, and of
    // none before, whatever the caller asks.
    bool m_bEventsOnceStarted = false;
    // What a class adds to the bits once the entry's rules ran.
    virtual void afterConfiguredRules(bool /*ruleApplied*/) {}

    // Binding, the entry and the event sink, whatever the model.
    HvComPtr<IHvCapabilityManager> bindConfigured()
    {
        auto manager = this->bindParent();
        if (manager && !this->initConfigured(manager.get())) {
            return {};
        }
        return manager;
    }

private:
    const uint32_t m_ulRuleMask;
};
