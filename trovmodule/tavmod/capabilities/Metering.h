#pragma once
// The metering mode and the centre-weighted diameter: lists from the
// configuration with a short built-in fallback, operations and rules from
// the model layer on every model.
#include "CHvCapEnumPackedString.h"
#include "CHvCapEnumUnsignedLong.h"
#include "CHvVendorCapability.h"

class CHvCapMeteringMode : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    CHvCapMeteringMode();
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    uint32_t GetValue() override { return m_ulValue; }
    bool SetValue(uint32_t cameraValue) override;

    // The list and the camera's current mode.
    bool SetupEnumData();

private:
    uint32_t m_ulValue = 0;
};

class CHvCapCWMeteringDiameter : public CHvVendorCapability<CHvCapEnumPackedString> {
public:
    CHvCapCWMeteringDiameter();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    uint32_t GetValue() override { return m_ulValue; }

private:
    uint32_t m_ulValue = 0;
};
