#pragma once
// Electronic QS and flicker reduction (plain values whose rules are the
// model layer's), movie Shadow Boost (a list of levels) and the exposure
// compensation applied with flash.
#include "CHvCapEnumUnsignedLong.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvConfiguredCapability.h"
#include "CHvIdleSetting.h"

struct HvConfiguredValueRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
};

class CHvCapConfiguredValue : public CHvConfiguredCapability<CHvCapUnsignedInteger> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return readUnsigned(m_setting.read, m_value, hvvendor::here()); }
    bool WriteValue(IHvUnknown**) override { return writeUnsigned(m_setting.write, m_value, hvvendor::here()); }

protected:
    explicit CHvCapConfiguredValue(const HvConfiguredValueRow& row)
        : CHvConfiguredCapability(row.identity, hv::kOpSet), m_setting(row)
    {
    }
    bool reportsListRule() const override { return false; }

private:
    const HvConfiguredValueRow& m_setting;
};

class CHvCapElectronicQS : public CHvCapConfiguredValue {
public:
    CHvCapElectronicQS();
};

class CHvCapFlickerReductionSetting : public CHvCapConfiguredValue {
public:
    CHvCapFlickerReductionSetting();
};

// The levels come from the model layer (0 to 7 without a list); the camera
// is read when the list is built, a get reports that state.
class CHvCapMovieShadow_Boost : public CHvConfiguredCapability<CHvCapEnumUnsignedLong> {
public:
    CHvCapMovieShadow_Boost();
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;

    bool SetupEnumData();

private:
    void onListRule() override { SetupEnumData(); }

    uint32_t m_ulCameraValue = 0;
    uint32_t m_ulCameraDefault = 0;
};

class CHvCapExposureCompFlashUsed : public CHvIdleExposureRule<CHvVendorCapability<CHvCapUnsignedInteger>> {
public:
    CHvCapExposureCompFlashUsed();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
};
