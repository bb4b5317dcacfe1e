#pragma once
// Drive settings held while a movie records to the card or a spot white
// balance is measured: the frame rate of the slow continuous release (five
// built-in rates) and the exposure delay (the camera's number).
#include "CHvCapUnsignedInteger.h"
#include "CHvLabelledList.h"

class CHvCapShootingSpeed : public CHvLabelledList {
public:
    CHvCapShootingSpeed();
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};

class CHvCapExposureDelayEx : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapExposureDelayEx();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};
