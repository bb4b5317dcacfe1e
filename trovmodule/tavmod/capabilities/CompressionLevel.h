#pragma once
// Image quality: the model layer's list of (value, flag) pairs, cut to the
// flagged values while HDR or some effects run; a fixed value, not read
// from the camera and not settable, while movie live view is shown.
#include "CHvCapEnumPackedString.h"
#include "CHvReadOnlyTavmod.h"
#include "CHvVendorCapability.h"

class CHvCapCompressionLevel : public CHvVendorCapability<CHvCapEnumPackedString> {
public:
    CHvCapCompressionLevel();
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    // The value given is not used: list and value are read again.
    bool SetValue(uint32_t) override;
    bool SetupEnumData();
    bool IsQualityRestricted();

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool configuredUpdateObserver(uint32_t capabilityId, int32_t eventCall);
    bool rebuild() { return SetupEnumData() && ReadValue(nullptr); }
    void applySetBit();
    std::vector<uint32_t> listedValues() const;

    CHvReadOnlyTavmod m_mode;
    uint32_t m_ulValue = 2;
    bool m_bQualityRestricted = false;
    bool m_bMovieLiveView = false;
};
