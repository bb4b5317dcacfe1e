#pragma once
// A setting that may be set only while the camera neither records a movie
// to the card nor measures a spot white balance.
#include "CHvVendorCapability.h"
#include "HvTROVCapabilities.h"

template <class Base>
class CHvIdleSetting : public CHvVendorCapability<Base> {
protected:
    using CHvVendorCapability<Base>::CHvVendorCapability;

    // Binds both watched siblings (required; `spotFirst` gives their order)
    // and the event sink.
    bool bindIdleWatch(IHvCapabilityManager* manager, bool spotFirst, uint32_t line)
    {
        const hvvendor::SiblingSpec spot{kHvTROVCapability_SpotWBMode, hvvendor::SiblingKind::Integer, true, true};
        const hvvendor::SiblingSpec recording{kHvTROVCapability_MovRecInCardStatus, hvvendor::SiblingKind::Integer,
                                              true, true};
        return this->m_links.bindSiblings(manager, {spotFirst ? spot : recording, spotFirst ? recording : spot}, this,
                                          this->m_error, line) &&
               this->m_links.bindEventSink(manager, this->m_error, line);
    }

    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override
    {
        if (capabilityId != kHvTROVCapability_SpotWBMode && capabilityId != kHvTROVCapability_MovRecInCardStatus) {
            return true;
        }
        const uint32_t operations = this->m_ulOperations;
        const bool busy = this->m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) ||
                          this->m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1);
        const bool settable = m_bCameraAllowsSet && !busy;
        this->m_ulOperations = settable ? (operations | hv::kOpSet) : (operations & ~hv::kOpSet);
        this->reportOperations(operations, this->m_ulVisibility, eventCall != 0);
        return true;
    }

    // A refresh from the camera: read, apply the rule, tell the watchers of
    // a new `value`, and send one event (4 both changed, 267 operations
    // only, 6 value only).
    bool refreshFromCamera(const uint32_t& value)
    {
        const uint32_t before = value;
        const uint32_t operations = this->m_ulOperations;
        if (!this->ReadValue(nullptr)) {
            return false;
        }
        updateObserver(kHvTROVCapability_SpotWBMode, 0);
        const bool valueChanged = before != value;
        if (valueChanged && !this->notifySelf(true)) {
            return false;
        }
        const bool operationsChanged = operations != this->m_ulOperations;
        if (valueChanged || operationsChanged) {
            this->sendEvent(valueChanged && operationsChanged ? hvvendor::kEventCapChange
                            : operationsChanged                ? hvvendor::kEventOperationOnly
                                                               : hvvendor::kEventValueOnly);
        }
        return true;
    }

    // The camera's own get/set flag, where the class reads one.
    bool m_bCameraAllowsSet = true;
};
