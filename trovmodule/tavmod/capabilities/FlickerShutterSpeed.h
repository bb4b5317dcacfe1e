#pragma once
// The fine shutter speed of high-frequency flicker reduction: a text the
// camera computes ("1/7901.5"), moved only by asking the camera for a number
// of steps up or down. Writable only while flicker reduction is on and the
// exposure mode and shutter speed allow it.
#include <optional>
#include <string>

#include "CHvCapStringSteps.h"
#include "CHvReadOnlyTavmod.h"
#include "CHvVendorCapability.h"

class CHvCapFlickerReductionShutterSpeed : public CHvVendorCapability<CHvCapStringSteps> {
public:
    CHvCapFlickerReductionShutterSpeed();
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    // The value given is not used: the camera is read again.
    bool SetValue(uint32_t) override;

    // Whether a shutter-speed code lies outside 1/8000 s to 1/30 s (or names
    // no fraction at all).
    static bool outOfRange(uint32_t shutterSpeed);

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    // A camera value as number and text; false when a text cannot be loaded.
    bool describe(int32_t cameraValue, uint32_t& number, std::string& text);
    void readLensStatus();
    bool readOnly();
    bool bracketingHolds() const;
    std::optional<uint32_t> shutterSpeed() const;

    CHvReadOnlyTavmod m_mode;
    uint32_t m_ulMaxSteps = 10;
    bool m_bNoLens = false;
};
