#pragma once
// The still white-balance presets: the selection, the gains of the selected
// preset and the preset data set, each a row over its movie twin's
// implementation.
#include "MovieWBPresetData.h"
#include "MovieWBPresets.h"

class CHvCapWBPresetNumber : public CHvCapWBPresetSelection {
public:
    CHvCapWBPresetNumber();
};

class CHvCapWBGainRed : public CHvCapWBGain {
public:
    CHvCapWBGainRed();
};

class CHvCapWBGainBlue : public CHvCapWBGain {
public:
    CHvCapWBGainBlue();
};

// Set only: a still preset is sent, never read back.
class CHvCapWBPresetData : public CHvCapWBPresetDataSet {
public:
    CHvCapWBPresetData();
};
