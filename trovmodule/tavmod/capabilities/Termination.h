#pragma once
// Actions on a running capture: ending a bulb or time exposure and
// cancelling a raised mirror.
#include "CHvCapCommon.h"
#include "CHvReadOnlyTavmod.h"
#include "CHvVendorCapability.h"
#include "CHvVendorProcess.h"

// A start command that takes a record of the client's through the generic
// value interface (data type 19).
class CHvCapGenericCommand : public HvCapabilityBase<IHvInitialize, IHvTransGeneric, IHvIDObserver>,
                             public CHvCapCommon {
public:
    CHvCapGenericCommand()
        : CHvCapCommon(static_cast<IHvCapability*>(this), 0x2200)
    {
    }
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetInfo(tagHvTROVCapInfo* info) override;
    void Uninitialize() override { uninitializeObservers(); }
    bool GetValue(void*, uint32_t*) override { return true; }
    bool UpdateObserver(uint32_t, int32_t) override { return true; }

protected:
    // The device-value table of a class that reads the camera; without one,
    // id 12 answers the object itself.
    virtual IHvDeviceValue* deviceValueFace() { return nullptr; }
};

class CHvCapTerminateCapture : public CHvVendorCapability<CHvCapGenericCommand> {
public:
    CHvCapTerminateCapture();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    // Takes the two termination parameters; no record means zeros.
    bool SetValue(const void* value) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    CHvReadOnlyTavmod m_mode;
    uint32_t m_aulParameters[2] = {0, 0};
};

class CHvCapMirrorUpCancel : public CHvVendorCapability<CHvVendorProcess> {
public:
    CHvCapMirrorUpCancel();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};
