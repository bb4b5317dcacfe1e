#pragma once
// The exposure compensation: an EV range whose bounds come from the
// configuration, divided into 1/3, 1/2 or 1 EV steps by the interval
// setting; the camera keeps the value in sixths of an EV.
#include "CHvCapRange.h"
#include "CHvReadOnlyTavmod.h"
#include "CHvVendorCapability.h"

class CHvCapExposureComp : public CHvVendorCapability<CHvCapRange> {
public:
    CHvCapExposureComp();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // The camera reported a change: read again and re-evaluated.
    bool SetDeviceValue(uint32_t cameraValue) override;

    // The settability conditions; with the camera's get/set flag or without.
    bool SetupReadOnly(bool withGetSet);

    // Sixths of an EV, rounded half away from zero.
    static int32_t codeOfValue(double ev);

private:
    bool setUpBounds();
    // Steps per EV from the interval siblings; unchanged for an unknown value.
    uint32_t stepsPerEv() const;
    bool settableNow();

    int32_t m_lCode = 0;
    uint32_t m_ulGetSet = 0;
    uint32_t m_ulStepsPerEv = 3;
    CHvReadOnlyTavmod m_mode;
};
