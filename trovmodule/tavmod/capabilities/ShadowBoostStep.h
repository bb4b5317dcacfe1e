#pragma once
// Short lists of camera codes that only the model layer gives, on every
// model: the step of Shadow Boost bracketing and the live-view highlight
// brightness. Without the model layer's list, or without the camera's
// first answer, such a list is not usable.
#include <optional>

#include "CHvCapEnumUnsignedLong.h"
#include "CHvVendorCapability.h"

struct HvConfiguredStepRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    const char* missingListText;
    const char* readFailureText;
    // An unlisted camera value takes the default entry (else the first).
    bool unlistedTakesDefault;
    // The entry a default the list lacks falls back to, where it has one.
    std::optional<uint32_t> defaultFallback;
    // The first configured rules decide whether it starts.
    bool rulesDecideStart;
    // A write keeps the written entry as the camera's value (else only a read does).
    bool writeKeepsCameraValue;
};

class CHvConfiguredStepList : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    bool initialize() override;
    // The list from the model layer, then the camera's value; a missing
    // list is kind 6 and leaves the previous one.
    bool SetupEnumData();
    // The value is read with the list only.
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    // The camera changed the setting: list and value again, and report.
    bool SetValue(uint32_t) override;

protected:
    explicit CHvConfiguredStepList(const HvConfiguredStepRow& row) : CHvVendorCapability(row.identity), m_step(row) {}
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    const HvConfiguredStepRow& m_step;
    uint32_t m_ulCameraValue = 0;
};

class CHvCapSHBBracketingStep : public CHvConfiguredStepList {
public:
    CHvCapSHBBracketingStep();
};

class CHvCapHighlightBrightness : public CHvConfiguredStepList {
public:
    CHvCapHighlightBrightness();
};
