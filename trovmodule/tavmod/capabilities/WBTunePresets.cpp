/*
 * Defines the fine tunes of the six still white-balance presets as constant rows and constructors
 * that pass them on. The behaviour comes from the base types; a row supplies only the identity,
 * the camera calls and the range policy.
 */
#include "WBTunePresets.h"

namespace {

using Dc = IHvQK2DeviceControl;

// Each preset takes what range the configuration has, and logs nothing.
#define HV_WB_PRESET_ROW(n)                                                                                            \
    const HvWBTuneRow kPreset##n {kHvClassCHvCapWBTunePreset##n, &Dc::GetWBTunePreset##n, &Dc::SetWBTunePreset##n,      \
        HvWBTuneRow::Range::ConfiguredOrEmpty, nullptr, nullptr, nullptr};
// The number is pasted into the identity and both camera calls, so HV_WB_PRESET_ROW(3) yields
// kPreset3 with GetWBTunePreset3 and SetWBTunePreset3, and the three cannot drift apart.
HV_WB_PRESET_ROW(1)
HV_WB_PRESET_ROW(2)
HV_WB_PRESET_ROW(3)
HV_WB_PRESET_ROW(4)
HV_WB_PRESET_ROW(5)
HV_WB_PRESET_ROW(6)
#undef HV_WB_PRESET_ROW

} // namespace

// Takes the preset number, whereas the header's macro of the same name takes a whole class name.
// It works because the header undefines its own at the end.
#define HV_WB_PRESET_MEMBER(n)                                                                                         \
    CHvCapWBTunePreset##n::CHvCapWBTunePreset##n()                                                                     \
        : CHvCapWBTunePresetStill(kPreset##n)                                                                          \
    {                                                                                                                  \
    }
HV_WB_PRESET_MEMBER(1)
HV_WB_PRESET_MEMBER(2)
HV_WB_PRESET_MEMBER(3)
HV_WB_PRESET_MEMBER(4)
HV_WB_PRESET_MEMBER(5)
HV_WB_PRESET_MEMBER(6)
#undef HV_WB_PRESET_MEMBER

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/WBTunePresets.def"
#undef HV_CLASS
#undef HV_CAPABILITY
