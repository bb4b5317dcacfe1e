#pragma once
// Movie vignette control (a camera list that waits for recordings and spot
// measurements) and saving the individual shots of an HDR picture, which
// also waits for bracketing, the larger compression levels, exposure modes
// above M and a running photo live view.
#include "CHvCameraList.h"
#include "CHvCapEnumUnsignedLong.h"
#include "CHvIdleSetting.h"
#include "MovieLog.h"

class CHvCapMovieVignetteControl : public CHvCapMovieOutputSetting {
public:
    CHvCapMovieVignetteControl();
};

class CHvCapHDRSaveIndividualImages : public CHvCameraList<CHvIdleExposureRule<CHvVendorCapability<CHvCapEnumUnsignedLong>>> {
public:
    CHvCapHDRSaveIndividualImages();
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool SetValue(uint32_t) override { return refreshList(true); }

protected:
    bool isTrigger(uint32_t capabilityId) const override;
    bool alsoReadOnly() override;
};
