#pragma once
// The number under which the camera keeps the data of a manual lens (no
// electronic contacts). The manual-lens data capabilities store the number
// they read here without a camera write; held while a movie records to the
// card or a spot white balance is measured.
#include "CHvCapUnsignedInteger.h"
#include "CHvVendorCapability.h"

class CHvCapManualSetLensNo : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapManualSetLensNo();
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};
