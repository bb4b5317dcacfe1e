#pragma once
// Commands of the camera itself: taking the dust-removal reference image and
// resetting the current menu bank.
#include "CHvVendorCapability.h"
#include "CHvVendorProcess.h"

class CHvCapCaptureDustImage : public CHvVendorCapability<CHvVendorProcess> {
public:
    CHvCapCaptureDustImage();
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};

class CHvCapResetMenuBank : public CHvVendorCapability<CHvVendorProcess> {
public:
    CHvCapResetMenuBank();
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};
