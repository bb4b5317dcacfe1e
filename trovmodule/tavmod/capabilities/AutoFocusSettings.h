#pragma once
// Autofocus settings offered as labelled lists: the AF-area selector and
// the AF-S and AF-C priorities. The list comes from the model layer once,
// at Initialize; without it a member falls back to its built-in entries or
// is not offered. The members differ only in their row.
#include <span>

#include "CHvCapEnumPackedString.h"
#include "CHvVendorCapability.h"

struct HvAutoFocusSettingRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    // Entries when the model layer lists none; empty: not offered then.
    std::span<const CHvCapEnumPackedString::Entry> fallback;
    const char* listFailureText;
    const char* readFailureText;
    const char* writeFailureText;
    // Strict members need the configured default, start on it without
    // reading the camera, and write only the first `writableIndexes`.
    bool strict;
    uint32_t writableIndexes;
};

class CHvCapAutoFocusSetting : public CHvVendorCapability<CHvCapEnumPackedString> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    uint32_t GetValue() override { return m_ulValue; }

protected:
    explicit CHvCapAutoFocusSetting(const HvAutoFocusSettingRow& row)
        : CHvVendorCapability(row.identity)
        , m_setting(row)
    {
    }

private:
    bool setUpList();

    const HvAutoFocusSettingRow& m_setting;
    uint32_t m_ulValue = 0;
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
