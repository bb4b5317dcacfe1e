#pragma once
// The user comment the camera writes into each image (36 printable ASCII
// characters, blank-padded) and the switch that attaches it; both held
// while a movie records to the card or a spot white balance is measured.
#include "CHvCapBoolean.h"
#include "CHvCapString.h"
#include "CHvVendorCapability.h"

class CHvCapUserComment : public CHvVendorCapability<CHvCapString> {
public:
    CHvCapUserComment();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    // Only the first 36 characters are checked and sent.
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};

class CHvCapEnableComment : public CHvVendorCapability<CHvCapBoolean> {
public:
    CHvCapEnableComment();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // A camera report: 1 alone is on; nothing is written back.
    bool SetValue(uint32_t cameraValue) override { return storeValue(cameraValue == 1); }
};
