#pragma once
// The channel of optical wireless flash: the model layer's list (else
// channels 1 to 4) on every model. The camera's 255 means no channel can
// be chosen now: the channel stays, and so does a get/set flag of 0, read
// only.
#include "CHvCapEnumUnsignedLong.h"
#include "CHvRereadValue.h"

class CHvCapOpticalMultipleFlashChannel : public CHvRereadValue<CHvVendorCapability<CHvCapEnumUnsignedLong>> {
public:
    CHvCapOpticalMultipleFlashChannel();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool SetValue(uint32_t) override { return rereadValue(m_ulCameraValue); }
    // The value last read from or written to the camera, not the entry shown.
    uint32_t GetValue() override { return m_ulCameraValue; }

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    // Read only while the camera names no channel or refuses a set; true
    // when the bits changed.
    bool holdWhenUnavailable();

    uint32_t m_ulCameraValue = 1;
    uint32_t m_ulRawValue = 1;
    // Only a read sets it: a camera that never answered allowed no set.
    bool m_bCameraSettable = false;
};
