#pragma once
// White-balance fine tuning, one capability per light source: a range of
// the camera's tuning steps. The members differ only in their row: facade
// operations, where the range comes from, and log texts.
#include "CHvCapRange.h"
#include "CHvReadOnlyTavmod.h"
#include "CHvVendorCapability.h"

// What holds every still white-balance setting on the built-in path: spot
// white balance, card recording (unless the movie follows the still
// setting), a raised mirror and two exposure-lock states.
bool hvWhiteBalanceHeld(const HvVendorLinks& links);
// Whether a sibling's change re-evaluates that rule.
bool hvWhiteBalanceTrigger(uint32_t capabilityId);

struct HvWBTuneRow {
    enum class Range : uint8_t { Configured, ConfiguredOrEmpty, Natural };

    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    Range range;
    const char* rangeFailureText; // null: no log place
    const char* readFailureText;
    const char* writeFailureText;
};

class CHvCapWBTune : public CHvVendorCapability<CHvCapRange> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // A value the camera reported by itself: stored and told, not written.
    bool SetDeviceValue(uint32_t cameraValue) override;

protected:
    explicit CHvCapWBTune(const HvWBTuneRow& row)
        : CHvVendorCapability(row.identity)
        , m_tune(row)
    {
    }

    // The movie tunes build on these too (MovieWhiteBalance.h).
    bool setUpRange();

    const HvWBTuneRow& m_tune;
    CHvReadOnlyTavmod m_mode;
    int32_t m_lCameraValue = 0;
};

#define HV_WB_TUNE_MEMBER(name)                                                                                        \
    class name : public CHvCapWBTune {                                                                                 \
    public:                                                                                                            \
        name();                                                                                                        \
    };
HV_WB_TUNE_MEMBER(CHvCapWBTuneAuto)
HV_WB_TUNE_MEMBER(CHvCapWBTuneIncandescent)
HV_WB_TUNE_MEMBER(CHvCapWBTuneNatural)
HV_WB_TUNE_MEMBER(CHvCapWBTuneFluorescent)
HV_WB_TUNE_MEMBER(CHvCapWBTuneSunny)
HV_WB_TUNE_MEMBER(CHvCapWBTuneFlash)
HV_WB_TUNE_MEMBER(CHvCapWBTuneShade)
HV_WB_TUNE_MEMBER(CHvCapWBTuneCloudy)
#undef HV_WB_TUNE_MEMBER
