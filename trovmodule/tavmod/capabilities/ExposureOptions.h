#pragma once
// Exposure options that matter only in some camera states. Extended
// shutter speeds in M: a camera list that waits for recordings, spot
// measurements and a raised mirror. The effect and scene modes: settable
// only in their exposure mode. The sensitivity interval: three built-in
// steps (or the model layer's list) that wait like the shutter speeds.
#include "CHvCapEnumPackedString.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvHeldSetting.h"
#include "MovieLog.h"

class CHvCapExtendedShutterSpeedsManual : public CHvCapMovieOutputSetting {
public:
    CHvCapExtendedShutterSpeedsManual();
};

struct HvModeChoiceRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    uint32_t exposureMode; // the only exposure mode in which it may be set
    uint32_t defaultValue;
    bool presetBeforeRead; // a built-in model holds the default as the value before the first read
};

class CHvCapModeChoice : public CHvHeldSetting<CHvCapUnsignedInteger> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    explicit CHvCapModeChoice(const HvModeChoiceRow& row);
    bool isHeld() override;

private:
    const HvModeChoiceRow& m_choice;
};

class CHvCapEffectMode : public CHvCapModeChoice {
public:
    CHvCapEffectMode();
};

class CHvCapSceneMode : public CHvCapModeChoice {
public:
    CHvCapSceneMode();
};

class CHvCapSensitivityInterval : public CHvHeldSetting<CHvCapEnumPackedString> {
public:
    CHvCapSensitivityInterval();
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    // The camera changed the interval: read it again and report.
    bool SetValue(uint32_t ignored) override;

protected:
    bool isHeld() override;

private:
    bool setupEntries();
};
