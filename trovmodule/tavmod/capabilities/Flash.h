#pragma once
// The test flash, the AF lock-on setting and the wireless flash modes. The
// wireless modes take their value lists from the camera and are withdrawn
// while the camera reports none.
#include <span>

#include "CHvCapEnumUnsignedLong.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvIdleSetting.h"
#include "CHvVendorCapability.h"
#include "CHvVendorDataSet.h"

// The two parameters of a test flash, as the client gives them.
struct HvTestFlashParams {
    uint32_t ulParam1;
    uint32_t ulParam2;
};

class CHvCapTestFlash : public CHvVendorDataSet<HvTestFlashParams> {
public:
    CHvCapTestFlash();
    bool initialize() override { return initializeConfigured(false); }
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    // Nothing to hand out: the parameters are the client's own.
    bool GetValue(void*, uint32_t*) override { return true; }

protected:
    uint32_t interfaceAnswers() const override { return 0; }
    bool ReadValue() override { return true; }
};

class CHvCapAFLockOnAcross : public CHvIdleSetting<CHvCapUnsignedInteger> {
public:
    CHvCapAFLockOnAcross();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
};

struct HvXFWirelessRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    std::span<const hvvendor::SiblingSpec> siblings;
    bool multipleFlash; // also needs the wireless mode on; tells nobody of its refreshes
};

class CHvCapXFWireless : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    uint32_t GetValue() override { return m_ulValue; }
    // The camera changed the value or its list: read both again.
    bool SetValue(uint32_t ignored) override;

    bool SetupEnumData();

protected:
    explicit CHvCapXFWireless(const HvXFWirelessRow& row) : CHvVendorCapability(row.identity), m_xf(row) {}

private:
    // `fresh`: read the watched states again; a refresh of the wireless
    // mode goes by the states its last notification left.
    void applyRule(bool fresh);
    uint32_t refreshEvent(bool listChanged, bool valueChanged, bool operationsChanged, bool visibilityChanged) const;

    const HvXFWirelessRow& m_xf;
    uint32_t m_ulValue = 0;
    bool m_bGetSet = false;
    bool m_bNoList = false;
    bool m_bSpotOn = false;
    bool m_bMovieLiveView = false;
};

class CHvCapXFWirelessMode : public CHvCapXFWireless {
public:
    CHvCapXFWirelessMode();
};

class CHvCapXFWirelessMultipleFlashMode : public CHvCapXFWireless {
public:
    CHvCapXFWirelessMultipleFlashMode();
};

// A read-only state of the wireless flash system.
struct HvXFStateRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    const char* readFailureText;
};

class CHvCapXFState : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }

protected:
    explicit CHvCapXFState(const HvXFStateRow& row) : CHvVendorCapability(row.identity), m_state(row) {}

private:
    const HvXFStateRow& m_state;
};

#define HV_XF_STATE_MEMBER(name)      \
    class name : public CHvCapXFState { \
    public:                           \
        name();                       \
    };
HV_XF_STATE_MEMBER(CHvCapXFUsableGroup)
HV_XF_STATE_MEMBER(CHvCapRadioMultipleFlashChannel)
HV_XF_STATE_MEMBER(CHvCapAllTestFiringDisable)
#undef HV_XF_STATE_MEMBER

// The wireless entry mode: 0 or 1, settable when the camera allows it and
// neither a recording nor a spot measurement runs.
// A wireless setting that spot white balance and in-card recording close:
// settable only while both read 0 (and the camera's flag is 1).
template <class Base> class CHvWirelessIdleSetting : public CHvIdleSetting<Base> {
protected:
    explicit CHvWirelessIdleSetting(const HvCapabilityIdentity& row)
        : CHvIdleSetting<Base>(row)
    {
    }
    bool alsoReadOnly() override
    {
        return !this->m_links.integerIs(kHvTROVCapability_SpotWBMode, 0)
            || !this->m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 0);
    }
};

class CHvCapWirelessQLXEntryMode : public CHvWirelessIdleSetting<CHvCapEnumUnsignedLong> {
public:
    CHvCapWirelessQLXEntryMode();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    uint32_t GetValue() override { return m_ulCameraValue; }
    bool SetValue(uint32_t) override { return refreshFromCamera(m_ulCameraValue); }

private:
    uint32_t m_ulCameraValue = 0;
};

// The radio PIN code, a plain number as the camera keeps it.
class CHvCapXFPINCode : public CHvWirelessIdleSetting<CHvCapUnsignedInteger> {
public:
    CHvCapXFPINCode();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool SetValue(uint32_t) override { return refreshFromCamera(m_value); }
};

// Whether the camera shows the flash range: read only, 0 or 1.
class CHvCapFlashRangeDisplay : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    CHvCapFlashRangeDisplay();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
    uint32_t GetValue() override { return m_ulCameraValue; }
    // A reported value selects its entry.
    bool SetValue(uint32_t cameraValue) override;

private:
    uint32_t m_ulCameraValue = 0;
};

// The lock on the flash setting members: 0 or 1; not settable during a
// spot measurement, with the external flash in state 2, or in movie live view.
class CHvCapXFSettingMemberLock : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    CHvCapXFSettingMemberLock();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    uint32_t GetValue() override { return m_ulCameraValue; }
    bool SetValue(uint32_t ignored) override;

private:
    bool applyRule();

    uint32_t m_ulCameraValue = 0;
    bool m_bGetSet = false;
};
