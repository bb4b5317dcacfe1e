#pragma once
// Images the camera holds in its memory: which one is meant, and deleting it.
#include "CHvCapUnsignedInteger.h"
#include "CHvVendorCapability.h"
#include "CHvVendorProcess.h"

class CHvCapCurrentItemID : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapCurrentItemID();
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown**) override { return true; }
    // Checks that the facade knows the item.
    bool WriteValue(IHvUnknown** task) override;

protected:
    bool initialize() override;
};

class CHvCapDeleteDramImage : public CHvVendorCapability<CHvVendorProcess> {
public:
    CHvCapDeleteDramImage();
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};
