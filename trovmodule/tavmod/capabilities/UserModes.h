#pragma once
// The shooting mode stored in each of the camera's three user settings.
// The camera has one property for all three: a user setting is read only
// while the exposure mode selects it and keeps its last code otherwise.
#include "CHvCapUnsignedInteger.h"
#include "CHvRereadValue.h"

struct HvUserModeRow {
    const HvCapabilityIdentity& identity;
    uint32_t exposureMode; // the exposure mode that selects this setting
    const char* notSelectedText;
    const char* configFailureText; // null: no log place
};

class CHvCapUserMode : public CHvRereadValue<CHvVendorCapability<CHvCapUnsignedInteger>> {
public:
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
    // The camera changed something: read again and report a new code.
    bool SetValue(uint32_t ignored) override;

protected:
    explicit CHvCapUserMode(const HvUserModeRow& row) : CHvRereadValue(row.identity), m_user(row) {}
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool selected(const char* method) const;

    const HvUserModeRow& m_user;
};

#define HV_USER_MODE_MEMBER(name)          \
    class name : public CHvCapUserMode {   \
    public:                                \
        name();                            \
    };
HV_USER_MODE_MEMBER(CHvCapUserMode1)
HV_USER_MODE_MEMBER(CHvCapUserMode2)
HV_USER_MODE_MEMBER(CHvCapUserMode3)
#undef HV_USER_MODE_MEMBER
