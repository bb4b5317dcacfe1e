#pragma once
// Noise reduction (on or off) and the high-ISO noise reduction (the
// camera's own setting number, passed through) of stills. Both are held
// while a movie records to the card or a spot white balance is measured;
// the switch also in live-view photo shooting. Built-in rules on every
// model; neither reads the camera before the first get.
#include "CHvCapBoolean.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvIdleSetting.h"

class CHvCapNoiseReduction : public CHvIdleSetting<CHvCapBoolean> {
public:
    CHvCapNoiseReduction();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    // A value the camera reported (only 1 is on): stored and told, not written.
    bool SetValue(uint32_t value) override;

protected:
    bool isTrigger(uint32_t capabilityId) const override;
    bool alsoReadOnly() override;
};

class CHvCapNoiseReductionHighISO : public CHvIdleSetting<CHvCapUnsignedInteger> {
public:
    CHvCapNoiseReductionHighISO();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
};
