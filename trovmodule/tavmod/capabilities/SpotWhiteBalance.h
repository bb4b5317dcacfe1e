#pragma once
// Spot white balance, whose rules come from the model configuration on
// every model, and the other start commands of that kind: one
// implementation over a row per command (facade action, log texts).
#include "CHvCapUnsignedInteger.h"
#include "CHvVendorCapability.h"
#include "CHvVendorProcess.h"

struct HvConfiguredCommandRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp action;
    const char* startText; // logged before the action; null: none
    const char* failureText; // logged when it fails; null: none
    bool spareIdInRecord; // the record's second word carries the spare identifier
    uint32_t refusedCode = 0; // the code the class fixes for a refused start (0: none)
};

class CHvConfiguredCommand : public CHvVendorCapability<CHvVendorProcess> {
public:
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

protected:
    explicit CHvConfiguredCommand(const HvConfiguredCommandRow& row);

private:
    const HvConfiguredCommandRow& m_command;
};

class CHvCapSpotWBMeasure : public CHvConfiguredCommand {
public:
    CHvCapSpotWBMeasure();
};

class CHvCapSpotWBResultDispEnd : public CHvConfiguredCommand {
public:
    CHvCapSpotWBResultDispEnd();
};

class CHvCapSaveCameraSetting : public CHvConfiguredCommand {
public:
    CHvCapSaveCameraSetting();
};

// The module's spot white-balance state: the camera is told on every set,
// never asked.
class CHvCapSpotWBMode : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapSpotWBMode();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    bool SetValue(uint32_t value) override;

private:
    bool m_bWarning = false;
};
