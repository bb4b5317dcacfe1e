#pragma once
// The six movie white-balance presets: which one the module looks at (the
// camera never hears of it), its red and blue gain, whether each preset is
// protected, and the reset of the movie white balance.
#include "CHvCapEnumPackedString.h"
#include "CHvCapRange.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvReadOnlyTavmod.h"
#include "CHvIdleSetting.h"
#include "CHvVendorCapability.h"
#include "CHvVendorProcess.h"

class CHvCapMovieWBPresetNumber : public CHvIdleSetting<CHvCapEnumPackedString> {
public:
    CHvCapMovieWBPresetNumber();
    bool initialize() override;
    // The selection lives in the module only.
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

private:
    uint32_t indexOf(uint32_t number) const;

    uint32_t m_ulNumber = 1;
};

// A gain of the selected preset: a fixed-point number with 11 fraction
// bits, one half of the camera's combined gain property.
struct HvMovieWBGainRow {
    const HvCapabilityIdentity& identity;
    uint32_t otherGainId;
    bool upperHalf; // red: the signed upper 16 bits; blue: the lower 16 bits
};

class CHvCapMovieWBGain : public CHvVendorCapability<CHvCapRange> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // A reported property value: this gain's half, told to the watchers.
    bool SetDeviceValue(uint32_t cameraValue) override;

protected:
    explicit CHvCapMovieWBGain(const HvMovieWBGainRow& row) : CHvVendorCapability(row.identity), m_gain(row) {}

private:
    int32_t half(int32_t combined) const;

    const HvMovieWBGainRow& m_gain;
    int32_t m_lRaw = 0;
};

class CHvCapMovieWBGainRed : public CHvCapMovieWBGain {
public:
    CHvCapMovieWBGainRed();
};

class CHvCapMovieWBGainBlue : public CHvCapMovieWBGain {
public:
    CHvCapMovieWBGainBlue();
};

struct HvPresetProtectRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
};

// One preset's protection, as the camera codes it.
class CHvCapMovieWBPresetProtectBase : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

protected:
    explicit CHvCapMovieWBPresetProtectBase(const HvPresetProtectRow& row)
        : CHvVendorCapability(row.identity), m_protect(row)
    {
    }

private:
    const HvPresetProtectRow& m_protect;
    CHvReadOnlyType2 m_exposure;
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

class CHvCapMovieResetWBMode : public CHvVendorCapability<CHvVendorProcess> {
public:
    CHvCapMovieResetWBMode();
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};
