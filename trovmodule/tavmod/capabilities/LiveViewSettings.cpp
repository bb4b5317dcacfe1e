#include "LiveViewSettings.h"

#include <algorithm>

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvMovieOutputRow kApply{kHvClassCHvCapApplyLiveViewSetting,
                              &Dc::GetApplyLiveViewSetting,
                              &Dc::SetApplyLiveViewSetting,
                              1,
                              false,
                              false,
                              false,
                              false,
                              " Error in GetApplyLiveViewSetting(). ",
                              " Error in SetApplyLiveViewSetting(). "};
const HvTimeCodeRow kZoomArea{kHvClassCHvCapLiveViewZoomArea,
                              &Dc::GetLiveViewZoomArea,
                              &Dc::SetLiveViewZoomArea,
                              0,
                              " Error in GetLiveViewZoomArea(). ",
                              " Error in SetLiveViewZoomArea(). ",
                              false,
                              false,
                              true,
                              false,
                              {kEventValueOnly, kEventValueOnly, 0}};

// The model layer's marks of a zoom area: dropped during a spot
// measurement, dropped while a movie records to the card.
constexpr int32_t kDroppedWhileSpot = 0;
constexpr int32_t kDroppedWhileRecording = 2;

} // namespace

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/LiveViewSettings.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapApplyLiveViewSetting::CHvCapApplyLiveViewSetting() : CHvCapMovieOutputSetting(kApply)
{
    m_links.nameMissingSiblings();
}
CHvCapLiveViewZoomArea::CHvCapLiveViewZoomArea() : CHvCapTimeCodeSetting(kZoomArea) {}

bool CHvCapLiveViewZoomArea::initialize()
{
    if (!bindEntry()) {
        return false;
    }
    setupList();
    return applyConfiguredRules(true);
}

// A state the model layer's entry does not observe counts as off. One
// dropping mark of a code is enough.
void CHvCapLiveViewZoomArea::thinList()
{
    int32_t spot = 0;
    int32_t recording = 0;
    const bool spotOn = m_config.QueryObserverValue(kHvTROVCapability_SpotWBMode, &spot) && spot == 1;
    const bool recordingOn =
        m_config.QueryObserverValue(kHvTROVCapability_MovRecInCardStatus, &recording) && recording == 1;
    const auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
    const auto* marks = record && record->kind == kRangeValueEnumEV
                            ? static_cast<const RangeValueEvList*>(record->values)
                            : nullptr;
    if (marks == nullptr) {
        m_links.logFailure(
            "SetupEnumData", hvvendor::here(), "Error getting kHvTROVCapability_LiveViewZoomArea from config file. ");
    }
    auto dropped = [&](uint32_t code) {
        return marks != nullptr && std::any_of(marks->begin(), marks->end(), [&](const RangeValueEV& mark) {
            return static_cast<uint32_t>(mark.value) == code &&
                   ((mark.ev == kDroppedWhileSpot && spotOn) || (mark.ev == kDroppedWhileRecording && recordingOn));
        });
    };
    m_values.erase(std::remove_if(m_values.begin(), m_values.end(), dropped), m_values.end());
    for (uint32_t code : m_values) {
        hvlog::write("%d %d %s %s %d LVZoomArea %d", hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(),
            "SetupEnumData", hvvendor::here(), static_cast<int>(code));
    }
}
