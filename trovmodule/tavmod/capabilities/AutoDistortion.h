#pragma once
// Automatic distortion control: the camera's own value, settable while the
// camera is idle and the mounted lens does not do the correction itself.
#include "CHvCapUnsignedInteger.h"
#include "CHvIdleSetting.h"

class CHvCapAutoDistortion : public CHvIdleSetting<CHvCapUnsignedInteger> {
public:
    CHvCapAutoDistortion();
    bool initialize() override;
    // The default stays 1 whatever the camera reports.
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    bool isTrigger(uint32_t capabilityId) const override;
    bool alsoReadOnly() override;

private:
    uint32_t m_ulLensType = 0; // the camera's lens-type word
};
