#pragma once
// The camera's special shooting mode, whose value 2 means a focus-shift run
// (its start and end are module events), and the settings the camera
// reports for one special shooting type.
#include "CHvVendorDataSet.h"
#include "MovieSettings.h"

class CHvCapSpecialShootingMode : public CHvCapMovieList {
public:
    CHvCapSpecialShootingMode();
    // Reads the camera again; entering 2 starts a focus-shift run, leaving
    // it for 0 ends one.
    bool SetValue(uint32_t ignored) override;
};

// Version, shooting type (the request), number of shots, shooting time.
struct HvSpecialShootingInfo {
    uint16_t usVersion;
    uint16_t usShootingType;
    uint32_t ulNumberOfShots;
    uint32_t ulShootingTime;
};
static_assert(sizeof(HvSpecialShootingInfo) == 12);

class CHvCapSpecialShootingSettingInfo : public CHvVendorDataSet<HvSpecialShootingInfo> {
public:
    CHvCapSpecialShootingSettingInfo();
    bool initialize() override { return initializeConfigured(false); }

protected:
    uint32_t interfaceAnswers() const override { return 0; }
    bool ReadValue() override;
};
