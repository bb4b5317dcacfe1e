#pragma once
// Still white balance: which automatic variant the camera uses, the
// protection of each of its six presets, and the command that resets the
// white-balance settings. All lose their set or start while a spot
// measurement runs.
#include "CHvCapUnsignedInteger.h"
#include "CHvHeldSetting.h"
#include "CHvVendorProcess.h"
#include "MovieWBPresets.h"

class CHvCapWBAutoType : public CHvHeldSetting<CHvCapUnsignedInteger> {
public:
    CHvCapWBAutoType();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    bool isHeld() override;
};

// A still preset's protection follows the same rule as a movie preset's.
#define HV_WB_PROTECT_MEMBER(name)                      \
    class name : public CHvCapMovieWBPresetProtectBase { \
    public:                                             \
        name();                                         \
    };
HV_WB_PROTECT_MEMBER(CHvCapWBPresetProtect1)
HV_WB_PROTECT_MEMBER(CHvCapWBPresetProtect2)
HV_WB_PROTECT_MEMBER(CHvCapWBPresetProtect3)
HV_WB_PROTECT_MEMBER(CHvCapWBPresetProtect4)
HV_WB_PROTECT_MEMBER(CHvCapWBPresetProtect5)
HV_WB_PROTECT_MEMBER(CHvCapWBPresetProtect6)
#undef HV_WB_PROTECT_MEMBER

class CHvCapResetWBMode : public CHvHeldSetting<CHvVendorProcess> {
public:
    CHvCapResetWBMode();
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

protected:
    bool initialize() override;
    bool isHeld() override;
};
