#pragma once
// The camera's PC-mode lock: lock and unlock are device commands, the
// state a status query.
#include "CHvCapBoolean.h"
#include "CHvVendorCapability.h"

class CHvCapLockCamera : public CHvVendorCapability<CHvCapBoolean> {
public:
    CHvCapLockCamera();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // The camera's own report is taken by the next read only.
    bool SetValue(uint32_t) override { return true; }
};
