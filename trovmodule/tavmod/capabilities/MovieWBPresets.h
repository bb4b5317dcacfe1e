#pragma once
// The six movie white-balance presets: which one the module looks at (the
// camera never hears of it), its red and blue gain, whether each preset is
// protected, and the reset of the movie white balance.
#include <span>

#include "CHvCapEnumPackedString.h"
#include "CHvCapRange.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvReadOnlyTavmod.h"
#include "CHvIdleSetting.h"
#include "CHvVendorCapability.h"
#include "CHvVendorProcess.h"

// Which of the six presets the module looks at; the camera never hears of
// it. Still and movie twins differ in what takes the set away and in the
// event that reports it.
struct HvWBPresetSelectionRow {
    const HvCapabilityIdentity& identity;
    bool watchesRecording; // the movie twin: also read only while a movie records
    uint32_t ruleEvent;
};

class CHvCapWBPresetSelection : public CHvIdleSetting<CHvCapEnumPackedString> {
public:
    bool initialize() override;
    // The selection lives in the module only.
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    explicit CHvCapWBPresetSelection(const HvWBPresetSelectionRow& row) : CHvIdleRule(row.identity), m_selection(row) {}
    bool isTrigger(uint32_t capabilityId) const override;
    uint32_t ruleEvent() const override { return m_selection.ruleEvent; }

private:
    uint32_t indexOf(uint32_t number) const;

    const HvWBPresetSelectionRow& m_selection;
    uint32_t m_ulNumber = 1;
};

class CHvCapMovieWBPresetNumber : public CHvCapWBPresetSelection {
public:
    CHvCapMovieWBPresetNumber();
};

// A gain of the selected preset: a fixed-point number with 11 fraction
// bits, one half of the camera's combined gain property. Still and movie
// twins differ in their camera operation and preset selection.
struct HvWBGainRow {
    const HvCapabilityIdentity& identity;
    uint32_t presetNumberId;
    uint32_t otherGainId;
    bool (IHvQK2DeviceControl::*read)(DevCommand*, uint32_t preset);
    bool upperHalf; // red: the upper 16 bits; blue: the lower 16 bits
    bool readSigned; // the red half of a read taken as signed (a report's always is)
};

class CHvCapWBGain : public CHvVendorCapability<CHvCapRange> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // A reported property value: this gain's half, told to the watchers.
    bool SetDeviceValue(uint32_t cameraValue) override;

protected:
    explicit CHvCapWBGain(const HvWBGainRow& row) : CHvVendorCapability(row.identity), m_gain(row) {}

private:
    int32_t half(int32_t combined, bool asSigned) const;

    const HvWBGainRow& m_gain;
    int32_t m_lRaw = 0;
};

class CHvCapMovieWBGainRed : public CHvCapWBGain {
public:
    CHvCapMovieWBGainRed();
};

class CHvCapMovieWBGainBlue : public CHvCapWBGain {
public:
    CHvCapMovieWBGainBlue();
};

struct HvPresetProtectRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    // The still presets bind the spot state before the recording state.
    bool spotFirst = false;
};

// One preset's protection, as the camera codes it.
class CHvCapMovieWBPresetProtectBase : public CHvIdleExposureRule<CHvVendorCapability<CHvCapUnsignedInteger>> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    explicit CHvCapMovieWBPresetProtectBase(const HvPresetProtectRow& row)
        : CHvIdleExposureRule(row.identity), m_protect(row)
    {
    }

private:
    const HvPresetProtectRow& m_protect;
};

#define HV_PRESET_PROTECT_MEMBER(name)                 \
    class name : public CHvCapMovieWBPresetProtectBase { \
    public:                                            \
        name();                                        \
    };
HV_PRESET_PROTECT_MEMBER(CHvCapMovieWBPresetProtect1)
HV_PRESET_PROTECT_MEMBER(CHvCapMovieWBPresetProtect2)
HV_PRESET_PROTECT_MEMBER(CHvCapMovieWBPresetProtect3)
HV_PRESET_PROTECT_MEMBER(CHvCapMovieWBPresetProtect4)
HV_PRESET_PROTECT_MEMBER(CHvCapMovieWBPresetProtect5)
HV_PRESET_PROTECT_MEMBER(CHvCapMovieWBPresetProtect6)
#undef HV_PRESET_PROTECT_MEMBER

// A movie reset command (white balance, menu bank): writes 1 to its
// property; withdrawn while a movie records (the white-balance reset also
// during a spot measurement).
struct HvMovieResetRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp write;
    std::span<const hvvendor::SiblingSpec> siblings;
    bool waitsForSpot;
    const char* refusedText;
    const char* failureText;
    // The first siblings, which the class names when the camera lacks one.
    size_t namedSiblings = 0;
};

class CHvCapMovieReset : public CHvVendorCapability<CHvVendorProcess> {
public:
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

protected:
    explicit CHvCapMovieReset(const HvMovieResetRow& row) : CHvVendorCapability(row.identity), m_reset(row) {}
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    const HvMovieResetRow& m_reset;
};

class CHvCapMovieResetWBMode : public CHvCapMovieReset {
public:
    CHvCapMovieResetWBMode();
};

class CHvCapMovieResetMenuBank : public CHvCapMovieReset {
public:
    CHvCapMovieResetMenuBank();
};
