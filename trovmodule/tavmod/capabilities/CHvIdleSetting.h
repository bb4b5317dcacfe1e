#pragma once
// A setting that may be set only while the camera neither records a movie
// to the card nor measures a spot white balance.
#include <initializer_list>
#include <vector>

#include "CHvReadOnlyTavmod.h"
#include "CHvVendorCapability.h"
#include "HvTROVCapabilities.h"

template <class Frame>
class CHvIdleRule : public Frame {
protected:
    using Frame::Frame;

    // Binds both watched siblings (required; `spotFirst` gives their order),
    // then the class's further siblings, then the event sink.
    bool bindIdleWatch(IHvCapabilityManager* manager, bool spotFirst,
        std::initializer_list<hvvendor::SiblingSpec> further = {})
    {
        return bindIdleWatch(manager, spotFirst, std::vector<hvvendor::SiblingSpec>(further));
    }
    bool bindIdleWatch(
        IHvCapabilityManager* manager, bool spotFirst, const std::vector<hvvendor::SiblingSpec>& further)
    {
        const hvvendor::SiblingSpec spot{kHvTROVCapability_SpotWBMode, hvvendor::SiblingKind::Integer, true, true};
        const hvvendor::SiblingSpec recording{kHvTROVCapability_MovRecInCardStatus, hvvendor::SiblingKind::Integer,
                                              true, true};
        std::vector<hvvendor::SiblingSpec> specs{spotFirst ? spot : recording, spotFirst ? recording : spot};
        specs.insert(specs.end(), further.begin(), further.end());
        return this->m_links.bindSiblings(manager, specs, this, this->m_error)
            && this->m_links.bindEventSink(manager, this->m_error);
    }

    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override
    {
        if (!isTrigger(capabilityId)) {
            return true;
        }
        const uint32_t operations = this->m_ulOperations;
        const bool busy = this->m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) ||
                          this->m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1) || alsoReadOnly();
        const bool settable = m_bCameraAllowsSet && !busy;
        this->m_ulOperations = settable ? (operations | hv::kOpSet) : (operations & ~hv::kOpSet);
        this->reportOperations(operations, this->m_ulVisibility, eventCall != 0, ruleEvent());
        return true;
    }
    // What a class adds: more changes that run the rule, another condition,
    // and the event that reports a change of the set bit.
    virtual bool isTrigger(uint32_t capabilityId) const
    {
        return capabilityId == kHvTROVCapability_SpotWBMode || capabilityId == kHvTROVCapability_MovRecInCardStatus;
    }
    virtual bool alsoReadOnly() { return false; }
    virtual uint32_t ruleEvent() const { return hvvendor::kEventOperationOnly; }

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

template <class Base>
using CHvIdleSetting = CHvIdleRule<CHvVendorCapability<Base>>;

// The same, and also read only while the effective exposure mode is above M.
template <class Frame>
class CHvIdleExposureRule : public CHvIdleRule<Frame> {
protected:
    using CHvIdleRule<Frame>::CHvIdleRule;

    // Binds the exposure and user modes (watched); a missing one never counts.
    void bindExposureWatch() { m_exposure.Initialize(this->m_parent, this->m_error, this); }
    bool isTrigger(uint32_t capabilityId) const override
    {
        return capabilityId == kHvTROVCapability_ExposureMode || capabilityId == kHvTROVCapability_UserMode1 ||
               capabilityId == kHvTROVCapability_UserMode2 || capabilityId == kHvTROVCapability_UserMode3 ||
               CHvIdleRule<Frame>::isTrigger(capabilityId);
    }
    bool alsoReadOnly() override { return m_exposure.GetExposureMode(); }

private:
    CHvReadOnlyType2 m_exposure;
};
