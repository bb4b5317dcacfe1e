#pragma once
// The external flash unit: which kind is attached, and the mode of a unit of
// the new type with the modes it offers. Both follow the unit's status and
// never write to the camera.
#include <span>

#include "CHvCameraList.h"
#include "CHvCapEnumUnsignedLong.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvVendorCapability.h"

// What both share: a change of the unit (built-in path) or a configured rule
// that asks for new values reads the camera again; the watchers hear of a
// new value (event 6), the client of new operations or visibility (267).
template <class Frame>
class CHvFlashUnitReport : public Frame {
protected:
    using Frame::Frame;

    template <class Refresh>
    bool followUnit(uint32_t changedId, int32_t eventCall, std::span<const uint32_t> triggers, const uint32_t& value,
                    Refresh refresh)
    {
        const uint32_t before = value;
        const uint32_t operations = this->m_ulOperations;
        const uint32_t visibility = this->m_ulVisibility;
        if (this->m_links.configured()) {
            if (!this->configuredUpdate(changedId, eventCall != 0, hv::kOpSet)) {
                return false;
            }
            withholdSet();
            if (this->m_config.listChangeAsked() && !refresh()) {
                return false;
            }
        } else if (!hvvendor::isOneOf(triggers, changedId)) {
            return true;
        } else if (!refresh()) {
            return false;
        }
        if (value != before) {
            if (!this->notifySelf(eventCall != 0)) {
                return false;
            }
            if (eventCall != 0) {
                this->sendEvent(hvvendor::kEventValueOnly);
            }
        }
        this->reportOperations(operations, visibility, eventCall != 0);
        return true;
    }

    // The camera is never written from here, whatever the configuration offers.
    void withholdSet() { this->m_ulOperations &= ~hv::kOpSet; }

    // The first bindings: on the configuration path the entry and the event
    // sink; on the built-in path the watched siblings, each logged with its
    // own text when missing (one refusing its face fails unlogged), then the
    // event sink.
    bool bindUnit(std::span<const hvvendor::SiblingSpec> watched)
    {
        auto manager = this->bindForInitialize();
        if (!manager) {
            return false;
        }
        if (this->m_links.configured()) {
            withholdSet();
            return true;
        }
        if (!this->m_links.bindSiblings(manager.get(), watched, this, this->m_error)) {
            return false;
        }
        if (!this->m_links.bindEventSink(manager.get(), this->m_error)) {
            return false;
        }
        this->applyIdentity();
        return true;
    }
};

class CHvCapExternalFlashSort : public CHvFlashUnitReport<CHvVendorCapability<CHvCapUnsignedInteger>> {
public:
    CHvCapExternalFlashSort();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};

class CHvCapExternalNewTypeFlashMode
    : public CHvFlashUnitReport<CHvCameraList<CHvVendorCapability<CHvCapEnumUnsignedLong>>> {
public:
    CHvCapExternalNewTypeFlashMode();
    bool initialize() override;
    // The value comes with the list.
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // A camera report: its value is ignored, the list and value read again.
    bool SetValue(uint32_t ignored) override;
    // The mode last read, also where the index names no entry.
    uint32_t GetValue() override { return m_ulCameraValue; }
};
