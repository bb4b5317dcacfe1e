#pragma once
// The exposure mode (P, A, S, M, scene and user modes): its list always
// comes from the range-value configuration, the camera gives the current
// mode. Shutter speed, aperture and many others follow it.
#include <vector>

#include "CHvCapEnumUnsignedLong.h"
#include "CHvVendorCapability.h"

class CHvCapExposureMode : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    CHvCapExposureMode();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    uint32_t GetValue() override { return m_ulValue; }
    // Selects a mode the camera reported; nothing is written.
    bool SetValue(uint32_t cameraValue) override;

    bool SetupEnumData();

private:
    void select(uint32_t index);
    DevCommand record() const;

    uint32_t m_ulValue = 0;
    int32_t m_lLower = 0;
    int32_t m_lUpper = 0;
    int32_t m_lDefault = 0;
    bool m_bSpotWB = false;
    bool m_bRefresh = false;
};
