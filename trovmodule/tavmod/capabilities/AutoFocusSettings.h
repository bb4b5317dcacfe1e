#pragma once
// Autofocus settings offered as labelled lists: the AF-area selector and
// the AF-S and AF-C priorities. The list comes from the model layer once,
// at Initialize; without it a member falls back to its built-in entries or
// is not offered. The members differ only in their row.
#include <span>

#include "CHvLabelledList.h"

struct HvAutoFocusSettingRow {
    const HvCapabilityIdentity& identity;
    HvLabelledListAccess access;
    // Entries when the model layer lists none; empty: not offered then.
    std::span<const CHvCapEnumPackedString::Entry> fallback;
    const char* listFailureText;
    // Strict members need the configured default and start on it without
    // reading the camera.
    bool strict;
};

class CHvCapAutoFocusSetting : public CHvLabelledList {
public:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

protected:
    explicit CHvCapAutoFocusSetting(const HvAutoFocusSettingRow& row)
        : CHvLabelledList(row.identity, row.access)
        , m_setting(row)
    {
    }

private:
    bool setUpList();

    const HvAutoFocusSettingRow& m_setting;
};

#define HV_AUTOFOCUS_SETTING_MEMBER(name)                                                                              \
    class name : public CHvCapAutoFocusSetting {                                                                       \
    public:                                                                                                            \
        name();                                                                                                        \
    };
HV_AUTOFOCUS_SETTING_MEMBER(CHvCapAFAreaSelector)
HV_AUTOFOCUS_SETTING_MEMBER(CHvCapAFsPriority)
HV_AUTOFOCUS_SETTING_MEMBER(CHvCapAFcPriority)
#undef HV_AUTOFOCUS_SETTING_MEMBER
