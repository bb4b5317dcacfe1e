#pragma once
// The still white-balance mode: fifteen modes in which the camera's mode
// and its active preset number are folded into one value ("Preset 3" is
// one entry). Read-only under spot white balance, exposure modes above M,
// card recording, a raised mirror and two exposure-lock states.
#include "CHvCapEnumPackedString.h"
#include "CHvReadOnlyTavmod.h"
#include "CHvVendorCapability.h"

class CHvCapWBMode : public CHvVendorCapability<CHvCapEnumPackedString> {
public:
    CHvCapWBMode();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // The camera reported a change: the camera is read again.
    bool SetValue(uint32_t cameraValue) override;

    bool SetupEnumData();

private:
    void resetSelection();
    uint32_t modeOfPreset(uint32_t presetNumber) const;
    uint32_t presetOfMode(uint32_t mode) const;

    uint32_t m_ulValue = 0;
    CHvReadOnlyTavmod m_mode;
};
