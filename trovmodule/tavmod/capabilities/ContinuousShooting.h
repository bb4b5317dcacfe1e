#pragma once
// The number of frames of a burst, kept below a limit of its own.
#include "CHvCapUnsignedInteger.h"
#include "CHvVendorCapability.h"

class CHvCapContinuousShootingNum : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapContinuousShootingNum();
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    uint32_t m_ulUpperLimit = 0xFFFF;
};
