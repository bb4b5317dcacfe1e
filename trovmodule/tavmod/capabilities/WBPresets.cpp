#include "WBPresets.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// Only a spot measurement takes the still selection's set away; the
// client hears of it as a whole change.
const HvWBPresetSelectionRow kSelection{kHvClassCHvCapWBPresetNumber, false, kEventCapChange};

const HvWBGainRow kRed{kHvClassCHvCapWBGainRed, kHvTROVCapability_WBPresetNumber, kHvTROVCapability_WBGainBlue,
                       &Dc::GetWBGains, true, false};
const HvWBGainRow kBlue{kHvClassCHvCapWBGainBlue, kHvTROVCapability_WBPresetNumber, kHvTROVCapability_WBGainRed,
                        &Dc::GetWBGains, false, false};

// The gains are watched but decide nothing: the record sent is the client's.
// A missing one fails the start without a line.
constexpr SiblingSpec kPresetWatch[] = {
    {kHvTROVCapability_WBGainBlue, SiblingKind::ObserverOnly, true, true, ""},
    {kHvTROVCapability_WBGainRed, SiblingKind::ObserverOnly, true, true, ""},
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true, ""},
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true, ""},
};
const HvWBPresetDataRow kPreset{kHvClassCHvCapWBPresetData, kPresetWatch, nullptr, &Dc::SetPresetWBData};

} // namespace

CHvCapWBPresetNumber::CHvCapWBPresetNumber() : CHvCapWBPresetSelection(kSelection) {}
CHvCapWBGainRed::CHvCapWBGainRed() : CHvCapWBGain(kRed) {}
CHvCapWBGainBlue::CHvCapWBGainBlue() : CHvCapWBGain(kBlue) {}
CHvCapWBPresetData::CHvCapWBPresetData() : CHvCapWBPresetDataSet(kPreset)
{
    m_bGetTakesCallersRecord = false;
}

HV_DEFINE_CAPABILITY_CREATOR(CHvCapWBPresetNumber)
HV_DEFINE_CAPABILITY_CREATOR(CHvCapWBGainRed)
HV_DEFINE_CAPABILITY_CREATOR(CHvCapWBGainBlue)
HV_DEFINE_CAPABILITY_CREATOR(CHvCapWBPresetData)
