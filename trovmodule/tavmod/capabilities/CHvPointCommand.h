#pragma once
// A point sent to the camera, in the camera's own coordinates, on every set
// (also to the same point); there is nothing to get. The model layer's
// entry drives it on every model. One implementation over a row per class.
#include "CHvCapPoint.h"
#include "CHvConfiguredCapability.h"

struct HvPointCommandRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp move;
    const char* xLabel; // logged before x, then yLabel before y
    const char* yLabel;
    const char* failureText;
    const char* wrongTypeText; // null: a wrong data type is not logged
    bool reportsListRule = true; // a matched list rule is event 4
    // The codes the class fixes for a command other than set, a set not
    // allowed and a wrong data type (0: the statement's place).
    uint32_t otherCommandCode = 0;
    uint32_t setRefusedCode = 0;
    uint32_t dataTypeCode = 0;
};

class CHvPointCommand : public CHvConfiguredCapability<CHvCapPoint> {
public:
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;

protected:
    explicit CHvPointCommand(const HvPointCommandRow& row);
    bool reportsListRule() const override { return m_command.reportsListRule; }

private:
    const HvPointCommandRow& m_command;
};
