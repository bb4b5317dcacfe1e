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
    void applyRule();
    uint32_t refreshEvent(bool listChanged, bool valueChanged, bool operationsChanged, bool visibilityChanged) const;

    const HvXFWirelessRow& m_xf;
    uint32_t m_ulValue = 0;
    bool m_bGetSet = false;
    bool m_bNoList = false;
};

class CHvCapXFWirelessMode : public CHvCapXFWireless {
public:
    CHvCapXFWirelessMode();
};

class CHvCapXFWirelessMultipleFlashMode : public CHvCapXFWireless {
public:
    CHvCapXFWirelessMultipleFlashMode();
};
