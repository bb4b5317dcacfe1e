#pragma once
// The image area: the configured list of areas, less those whose configured
// combination condition holds under the current observed values (a lens
// that cannot cover an area, say). The model configuration drives it on
// every model; its events go out whatever the caller asks, also during
// Initialize.
#include "CHvCapEnumUnsignedLong.h"
#include "CHvVendorCapability.h"

class CHvCapCCDDataMode : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    CHvCapCCDDataMode();
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

    // Rebuilds the list from the configuration, then reads the camera.
    bool SetupEnumData();

private:
    uint32_t m_ulValue = 0;
};
