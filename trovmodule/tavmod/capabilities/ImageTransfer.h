#pragma once
// Two flags about images and lenses: whether RAW + JPEG pairs are
// transferred, and the retractable lens's warning.
#include "CHvCapBoolean.h"
#include "CHvVendorCapability.h"

class CHvCapRawJpegTransferStatus : public CHvVendorCapability<CHvCapBoolean> {
public:
    CHvCapRawJpegTransferStatus();
    // The value is what the client last set; the camera is not asked.
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool m_bFullySupported = false;
};

class CHvCapRetractableLensWarningStatus : public CHvVendorCapability<CHvCapBoolean> {
public:
    CHvCapRetractableLensWarningStatus();
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
    // The camera's value: 1 alone is a warning.
    bool SetValue(uint32_t cameraValue) override;

protected:
    bool initialize() override;
};
