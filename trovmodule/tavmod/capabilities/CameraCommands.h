#pragma once
// Commands of the camera itself: the pre-capture action for the current
// white-balance preset, taking the dust-removal reference image and
// resetting the current menu bank.
#include "CHvReadOnlyTavmod.h"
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

class CHvCapPreCapture : public CHvVendorCapability<CHvVendorProcess> {
public:
    CHvCapPreCapture();
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    CHvReadOnlyTavmod m_mode;
};
