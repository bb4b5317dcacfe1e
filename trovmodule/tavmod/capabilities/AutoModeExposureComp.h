#pragma once
// The exposure compensation of the camera's automatic mode, from the list
// the camera offers.
#include "CHvCapEnumUnsignedLong.h"
#include "CHvVendorCapability.h"

class CHvCapAutoModeExposureComp : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    CHvCapAutoModeExposureComp();
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    // A refresh request: the given value is ignored and the camera re-read.
    bool SetValue(uint32_t cameraValue) override;

    // Rebuilds the list; a failed read leaves the single value 0.
    void SetupEnumData();

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    uint32_t m_ulCameraValue = 0;
};
