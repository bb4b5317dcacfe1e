#pragma once
// The kind of the mounted lens as a set of flag bits that other
// capabilities' rules test.
#include "CHvCapUnsignedInteger.h"
#include "CHvVendorCapability.h"

class CHvCapLensType : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapLensType();
    // A failed read is silent and leaves no lens flags.
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return false; }

    // The capability's flags for the camera's 16-bit lens type.
    static uint32_t flagsOf(uint32_t cameraLensType);

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};
