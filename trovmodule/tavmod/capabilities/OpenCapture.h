#pragma once
// Focus-shift capture and the end of a capture the camera holds open: start
// commands whose availability the model layer's rules decide on every
// model.
#include "CHvConfiguredCapability.h"
#include "CHvVendorProcess.h"

struct HvOpenCaptureRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp command;
    const char* refusedText;
    // A focus-shift run checks the camera's warnings first, asks for run
    // type 2 and then marks the external flash as used.
    bool focusShift;
    const char* ruleTraceName; // names the bits around the configured rules
};

class CHvCapOpenCapture : public CHvConfiguredCapability<CHvVendorProcess> {
public:
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool GetInfo(tagHvTROVCapInfo* info) override { return infoWithDescription(info); }

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

    explicit CHvCapOpenCapture(const HvOpenCaptureRow& row)
        : CHvConfiguredCapability(row.identity, hv::kOpStart), m_open(row)
    {
    }

private:
    const HvOpenCaptureRow& m_open;
};

class CHvCapCaptureFocusShiftAsync : public CHvCapOpenCapture {
public:
    CHvCapCaptureFocusShiftAsync();
};

class CHvCapTerminateOpenCaptureV : public CHvCapOpenCapture {
public:
    CHvCapTerminateOpenCaptureV();
};
