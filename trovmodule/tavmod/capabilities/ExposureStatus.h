#pragma once
// The camera's exposure indicator in EV, withdrawn (visibility 0x20) while
// the camera says the indicator means nothing.
#include "CHvCapFloat.h"
#include "CHvVendorCapability.h"

class CHvCapExposureStatus : public CHvVendorCapability<CHvCapFloat> {
public:
    CHvCapExposureStatus();
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
    // A camera report: read again and tell the client of a new value.
    bool SetDeviceValue(uint32_t) override;

protected:
    bool initialize() override;

private:
    void checkVisibility();

    int32_t m_lCode = 0; // sixths of an EV
};
