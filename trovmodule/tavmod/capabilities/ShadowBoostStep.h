#pragma once
// The step of Shadow Boost bracketing: a short list of camera step codes
// that only the model layer gives, on every model.
#include "CHvCapEnumUnsignedLong.h"
#include "CHvVendorCapability.h"

class CHvCapSHBBracketingStep : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    CHvCapSHBBracketingStep();
    bool initialize() override;
    // The list from the model layer, then the camera's value; a missing
    // list is kind 6 and leaves the previous one.
    bool SetupEnumData();
    // The value is read with the list only.
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    uint32_t GetValue() override { return m_ulCameraValue; }
    // The camera changed the step: list and value again, and report.
    bool SetValue(uint32_t) override;

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    uint32_t m_ulCameraValue = 0;
};
