#pragma once
// The fine tuning of the six still white-balance presets: like the movie
// presets, driven by the model layer on every model with its range or the
// built-in 0 to 1224; a value the camera reports is taken at once.
#include "MovieWhiteBalance.h"

class CHvCapWBTunePresetStill : public CHvCapMovieWBTunePreset {
public:
    bool SetDeviceValue(uint32_t cameraValue) override { return CHvCapWBTune::SetDeviceValue(cameraValue); }

protected:
    using CHvCapMovieWBTunePreset::CHvCapMovieWBTunePreset;
};

#define HV_WB_PRESET_MEMBER(name)                  \
    class name : public CHvCapWBTunePresetStill {  \
    public:                                        \
        name();                                    \
    };
HV_WB_PRESET_MEMBER(CHvCapWBTunePreset1)
HV_WB_PRESET_MEMBER(CHvCapWBTunePreset2)
HV_WB_PRESET_MEMBER(CHvCapWBTunePreset3)
HV_WB_PRESET_MEMBER(CHvCapWBTunePreset4)
HV_WB_PRESET_MEMBER(CHvCapWBTunePreset5)
HV_WB_PRESET_MEMBER(CHvCapWBTunePreset6)
#undef HV_WB_PRESET_MEMBER
