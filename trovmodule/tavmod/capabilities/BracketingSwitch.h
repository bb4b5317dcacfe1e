#pragma once
// Automatic bracketing: the switch, what the bracketing varies among the
// exposure elements (the factor) and how many shots a program takes. On
// the built-in models the switch decides from its siblings whether it may
// change, and hides a switched-on bracketing in movie live view.
#include "CHvCapBoolean.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvLabelledList.h"
#include "CHvReadOnlyTavmod.h"

class CHvCapEnableBracketing : public CHvVendorCapability<CHvCapBooleanEx> {
public:
    CHvCapEnableBracketing();
    bool initialize() override;
    // The shown value is kept current by the reads below.
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    // The argument is not used: the camera is read again.
    bool SetValue(uint32_t ignored) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool initBuiltInPath(IHvCapabilityManager* manager);
    // Reads the camera's switch; a switched-on bracketing stays hidden
    // while it was hidden in movie live view.
    bool readCamera();
    // Reads again and reports a changed camera value to the own observers.
    bool rereadAfterChange(bool& shownChanged);
    // Built-in models: whether bracketing may change now (set bit, and
    // visibility bit 0x20 when RAW rules out a white-balance bracketing).
    void updateBracketingOperations();
    bool builtInUpdate(uint32_t capabilityId, int32_t eventCall);
    bool configuredSwitchUpdate(uint32_t capabilityId, int32_t eventCall);

    bool m_bMovieLiveView = false;
    CHvReadOnlyTavmod m_mode;
};

class CHvCapBracketingFactor : public CHvLabelledList {
public:
    CHvCapBracketingFactor();
    bool initialize() override;
    uint32_t GetValue() override { return CHvCapEnumeration::GetValue(); }
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool initBuiltInPath(IHvCapabilityManager* manager);

    CHvReadOnlyTavmod m_mode;
};

class CHvCapBracketingCount : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapBracketingCount();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    // The camera's count is never written.
    bool WriteValue(IHvUnknown**) override { return true; }
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    void withholdSet() { m_ulOperations &= ~hv::kOpSet; }
};
