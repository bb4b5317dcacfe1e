#pragma once
// The sensitivity the automatic ISO control has chosen: read only, its
// values and texts from the model configuration, the value from the camera.
#include "CHvCapEnumPackedString.h"
#include "CHvVendorCapability.h"

class CHvCapISOControlSensitivity : public CHvVendorCapability<CHvCapEnumPackedString> {
public:
    CHvCapISOControlSensitivity();
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // The camera reported a change: its value is read again.
    bool SetValue(uint32_t cameraValue) override;

    bool SetupEnumData();

private:
    uint32_t m_ulValue = 0;
    // The configured list is built again only when a rule changed it.
    bool m_bRebuild = true;
};
