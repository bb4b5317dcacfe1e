#pragma once
// The movie time code (whether it is recorded, how it counts, drop-frame
// counting), the external recording control and the live-view zoom area:
// the camera's own lists under the model layer's entry on every model.
// They share the list reading; each keeps its own fallback, its own use of
// the camera's get/set flag, its own refresh and its own events.
#include "CHvCameraList.h"
#include "CHvCapEnumUnsignedLong.h"
#include "CHvVendorCapability.h"

struct HvTimeCodeRow {
    // The event a refresh sends when the list stayed but the value and the
    // operations changed, the value alone, the operations alone (0: none).
    struct RefreshEvents {
        uint32_t valueAndOperations;
        uint32_t valueOnly;
        uint32_t operationsOnly;
    };
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    uint32_t fallback;
    const char* readFailureText;
    const char* writeFailureText;
    // An empty camera list takes the model layer's list, else 0 and 1.
    bool configuredWhenEmpty;
    // The flag of Initialize's own notification.
    bool notifiesAtStart;
    // A refresh whose read failed fails (else it goes on with what it has).
    bool failedRefreshFails;
    // An unlisted camera value selects the default entry (else the fallback).
    bool unlistedTakesDefault;
    RefreshEvents refresh;
    // The line of an empty camera list the model layer cannot fill either.
    const char* configMissingText = " Error getting values from config file. ";
};

class CHvCapTimeCodeSetting : public CHvCameraList<CHvVendorCapability<CHvCapEnumUnsignedLong>> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    // The camera changed the setting: list and value again, and report.
    bool SetValue(uint32_t) override;

protected:
    explicit CHvCapTimeCodeSetting(const HvTimeCodeRow& row) : CHvCameraList(row.identity), m_timeCode(row) {}
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // What a class takes out of the camera's list before a value is chosen.
    virtual void thinList() {}
    // The configured rules for a change of `changedId`; a rule that applied
    // is kept in m_bConfiguredRuleApplied. The counting settings run them
    // even before their entry is loaded.
    virtual bool configuredRules(uint32_t changedId, int32_t eventCall);
    // The read-only rule after a refresh.
    virtual void refreshRule();
    // The value a refresh compares: the selected entry's.
    virtual uint32_t comparedValue() { return GetValue(); }
    // Binding, the model layer's entry and the event sink, and the row's
    // camera operations; false when one is missing.
    bool bindEntry();
    // The list from the camera (or the fallback lists) with a value chosen.
    bool setupList();
    // The set bit and visibility bit 0x20 by the camera's get/set flag.
    void holdUnlessCameraAllows();
    // The configured read-only rules; without one that applies the set is offered.
    void configuredReadOnly();

    const HvTimeCodeRow& m_timeCode;
    // The camera's get/set byte of the last read.
    uint8_t m_ucGetSet = 0;
};

class CHvCapRecordTimeCodes : public CHvCapTimeCodeSetting {
public:
    CHvCapRecordTimeCodes();

protected:
    // Refused while the entry loaded is not its own.
    bool configuredRules(uint32_t changedId, int32_t eventCall) override
    {
        return configuredUpdate(changedId, eventCall != 0, hv::kOpSet);
    }
    void refreshRule() override;
    uint32_t comparedValue() override { return m_ulCameraValue; }
};

class CHvCapCountUpMethod : public CHvCapTimeCodeSetting {
public:
    CHvCapCountUpMethod();

protected:
    void refreshRule() override;
};

class CHvCapDropFrame : public CHvCapTimeCodeSetting {
public:
    CHvCapDropFrame();

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};

class CHvCapExternalRecordingControl : public CHvCapTimeCodeSetting {
public:
    CHvCapExternalRecordingControl();
    bool initialize() override;

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    void refreshRule() override;
    uint32_t comparedValue() override { return m_ulCameraValue; }
};
