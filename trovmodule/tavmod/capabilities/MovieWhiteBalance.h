#pragma once
// Movie white balance: the mode (with the preset number as a second camera
// property), the automatic type, the fine tuning per light source and the
// fluorescent lamp type. All follow the movie recording, the spot
// measurement, the mirror-up status, the exposure lock and the exposure mode.
// The still lamp type and colour adjustment are the same classes over other
// camera calls, with their own set rule.
#include <span>

#include "CHvCapEnumPackedString.h"
#include "CHvCapEnumUnsignedLong.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvReadOnlyTavmod.h"
#include "CHvVendorCapability.h"
#include "HvKelvinSteps.h"
#include "WhiteBalanceTune.h"

// What every class of the family shares on the built-in path: its watched
// siblings, the event sink and the exposure-mode mixin, and (for the tunes
// and the lamp type) one rule for the set bit.
template <class Base>
class HvMovieWBWatch : public Base {
protected:
    using Base::Base;
    // `afterSink`: siblings bound once the event sink is.
    bool bindWatch(IHvCapabilityManager* manager, std::span<const hvvendor::SiblingSpec> specs,
        std::span<const hvvendor::SiblingSpec> afterSink = {});
    // Clears the set bit while the camera forbids fine tuning.
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // The event that reports the rule's change on a built-in model.
    virtual uint32_t ruleEvent() const { return hvvendor::kEventOperationOnly; }
    // What takes the set away on a built-in model, besides spot measuring
    // and the mirror: the movie rule unless a still twin says otherwise.
    struct SetRule {
        bool recordingBlocksSameAsPhoto = true; // else recording blocks any movie mode but it
        bool exposureModeCounts = true;
        bool lockCounts = true;
    };
    virtual SetRule setRule() const { return {}; }

    CHvReadOnlyTavmod m_movieMode;
};

class CHvCapMovieWBMode : public HvMovieWBWatch<CHvVendorCapability<CHvCapEnumPackedString>> {
public:
    CHvCapMovieWBMode();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // The camera changed the mode: read it again and report what changed.
    bool SetValue(uint32_t ignored) override;

    // Rebuilds the list; true when its values changed.
    bool SetupEnumData();

private:
    bool operationRule();
    uint32_t indexOf(uint32_t value) const;
    bool readPresetNumber(uint32_t* moduleValue);

    uint32_t m_ulValue = 15;
};

class CHvCapMovieWBAutoType : public HvMovieWBWatch<CHvVendorCapability<CHvCapUnsignedInteger>> {
public:
    CHvCapMovieWBAutoType();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};

// What a lamp type or colour adjustment of stills and its movie twin differ in.
struct HvWBTwinRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    const char* readFailureText;
    const char* writeFailureText;
    const char* configFailureText; // no usable configured range
    bool still; // the still rule and, for the lamp type, the camera value as the integer face
    uint32_t configFailureCode = 0; // the code the class fixes for missing values (0: none)
};

class CHvCapWBLampType : public HvMovieWBWatch<CHvVendorCapability<CHvCapEnumUnsignedLong>> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    uint32_t GetValue() override;
    bool SetValue(uint32_t cameraValue) override;

    bool SetupEnumData();

protected:
    explicit CHvCapWBLampType(const HvWBTwinRow& row);
    SetRule setRule() const override;

private:
    void selectValue(uint32_t value);

    const HvWBTwinRow& m_twin;
    uint32_t m_ulValue = 0;
    uint32_t m_ulConfiguredDefault = 0;
};

class CHvCapWBFluorescentType : public CHvCapWBLampType {
public:
    CHvCapWBFluorescentType();
};

class CHvCapMovieWBFluorescentType : public CHvCapWBLampType {
public:
    CHvCapMovieWBFluorescentType();
};

// The tunes read and write like the still tunes; they differ in their
// siblings, their rule and the built-in range that replaces the configured
// one outside the configuration path.
class CHvCapMovieWBTune : public HvMovieWBWatch<CHvCapWBTune> {
public:
    bool initialize() override;

protected:
    explicit CHvCapMovieWBTune(const HvWBTuneRow& row) : HvMovieWBWatch(row) {}
    void useBuiltInRange();
};

// The preset tunes: the model layer's entry gives their operations and
// rules on every model, its range where it has one, else the built-in one.
class CHvCapMovieWBTunePreset : public CHvCapMovieWBTune {
public:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // A reported value waits for the next read.
    bool SetDeviceValue(uint32_t) override { return true; }

protected:
    using CHvCapMovieWBTune::CHvCapMovieWBTune;
};

#define HV_MOVIE_WB_TUNE_MEMBER(name)   \
    class name : public CHvCapMovieWBTune { \
    public:                             \
        name();                         \
    };
HV_MOVIE_WB_TUNE_MEMBER(CHvCapMovieWBTuneAuto)
HV_MOVIE_WB_TUNE_MEMBER(CHvCapMovieWBTuneIncandescent)
HV_MOVIE_WB_TUNE_MEMBER(CHvCapMovieWBTuneNatural)
HV_MOVIE_WB_TUNE_MEMBER(CHvCapMovieWBTuneFluorescent)
HV_MOVIE_WB_TUNE_MEMBER(CHvCapMovieWBTuneSunny)
HV_MOVIE_WB_TUNE_MEMBER(CHvCapMovieWBTuneShade)
HV_MOVIE_WB_TUNE_MEMBER(CHvCapMovieWBTuneCloudy)
#define HV_MOVIE_WB_PRESET_MEMBER(name)     \
    class name : public CHvCapMovieWBTunePreset { \
    public:                                   \
        name();                               \
    };
HV_MOVIE_WB_PRESET_MEMBER(CHvCapMovieWBTunePreset1)
HV_MOVIE_WB_PRESET_MEMBER(CHvCapMovieWBTunePreset2)
HV_MOVIE_WB_PRESET_MEMBER(CHvCapMovieWBTunePreset3)
HV_MOVIE_WB_PRESET_MEMBER(CHvCapMovieWBTunePreset4)
HV_MOVIE_WB_PRESET_MEMBER(CHvCapMovieWBTunePreset5)
HV_MOVIE_WB_PRESET_MEMBER(CHvCapMovieWBTunePreset6)
#undef HV_MOVIE_WB_PRESET_MEMBER
#undef HV_MOVIE_WB_TUNE_MEMBER

// The movie colour temperature: 2500 to 10000 K in steps of 10 on built-in
// models; its get and set count steps from the lower bound themselves.
class CHvCapMovieWBTuneColorTempEx : public HvKelvinSteps<CHvCapMovieWBTune> {
public:
    CHvCapMovieWBTuneColorTempEx();
    bool initialize() override;

protected:
    uint32_t ruleEvent() const override { return hvvendor::kEventCapChange; }
};

// The colour adjustment: 0 to 48 on built-in models. A configured step d
// of 2 or more is a divisor: the camera counts d units per module unit, and
// the part below one unit goes back unchanged with every write.
class CHvCapWBColorAdjust : public HvMovieWBWatch<CHvVendorCapability<CHvCapRange>> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool SetDeviceValue(uint32_t cameraValue) override;

protected:
    explicit CHvCapWBColorAdjust(const HvWBTwinRow& row);
    SetRule setRule() const override;

private:
    bool applyConfiguredRange();
    // A camera value in module units; keeps the remainder.
    int32_t toModule(int32_t cameraValue);

    const HvWBTwinRow& m_twin;
    int32_t m_lCameraValue = 0;
    int32_t m_lDivisor = 1;   // 1: values pass unchanged
    int32_t m_lRemainder = 0; // of the last camera value, below one module unit
};

class CHvCapWBTuneColorAdjust : public CHvCapWBColorAdjust {
public:
    CHvCapWBTuneColorAdjust();
};

class CHvCapMovieWBTuneColorAdjust : public CHvCapWBColorAdjust {
public:
    CHvCapMovieWBTuneColorAdjust();
};
