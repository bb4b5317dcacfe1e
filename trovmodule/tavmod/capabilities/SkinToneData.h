#pragma once
// Brightness and hue of the skin tone balance modes: a get asks the camera
// for the table of one live-view mode, a set writes one mode's brightness
// and hue.
#include <cstddef>
#include <cstdint>

#include "CHvVendorDataSet.h"

struct HvSkinToneEntry {
    uint32_t ulMode;
    int32_t lBrightness;
    int32_t lHue;
};

struct HvSkinToneBalanceDataSet {
    uint32_t ulLiveViewMode; // 0 stills, 1 movies
    uint32_t ulMode;
    int32_t lBrightness;
    int32_t lHue;
    uint32_t ulDefaultFlag;
    uint32_t ulElement; // entries of the table that the camera filled
    HvSkinToneEntry table[64];
};
static_assert(sizeof(HvSkinToneBalanceDataSet) == 792);
static_assert(offsetof(HvSkinToneBalanceDataSet, table) == 24);

class CHvCapSkinToneBalanceDataSet : public CHvVendorDataSet<HvSkinToneBalanceDataSet> {
public:
    CHvCapSkinToneBalanceDataSet();
    bool initialize() override { return initializeConfigured(false); }

protected:
    uint32_t interfaceAnswers() const override { return 0; }
    bool ReadValue() override;
    bool WriteValue() override;
};
