#include "ImageSettings.h"

#include <algorithm>

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvConfiguredList.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvConfiguredValueRow kElectronicQS{kHvClassCHvCapElectronicQS, &Dc::GetElectronicQS, &Dc::SetElectronicQS};
const HvConfiguredValueRow kFlickerReduction{kHvClassCHvCapFlickerReductionSetting, &Dc::GetFlickerReductionSetting,
                                             &Dc::SetFlickerReductionSetting};

constexpr uint32_t kShadowBoostLevels[] = {0, 1, 2, 3, 4, 5, 6, 7};

uint32_t positionOf(const std::vector<uint32_t>& list, uint32_t value)
{
    return static_cast<uint32_t>(std::find(list.begin(), list.end(), value) - list.begin());
}

} // namespace

CHvCapElectronicQS::CHvCapElectronicQS() : CHvCapConfiguredValue(kElectronicQS) {}
CHvCapFlickerReductionSetting::CHvCapFlickerReductionSetting() : CHvCapConfiguredValue(kFlickerReduction) {}

// The camera is first read by the first get.
bool CHvCapConfiguredValue::initialize()
{
    if (!bindConfigured()) {
        return false;
    }
    m_value = m_defaultValue = 0;
    return applyConfiguredRules(true);
}

CHvCapMovieShadow_Boost::CHvCapMovieShadow_Boost() : CHvConfiguredCapability(kHvClassCHvCapMovieShadow_Boost, hv::kOpSet)
{
}

bool CHvCapMovieShadow_Boost::initialize()
{
    if (!bindConfigured()) {
        return false;
    }
    m_ulCameraValue = m_ulCameraDefault = 0;
    SetupEnumData();
    return applyConfiguredRules(true);
}

// The model layer's levels, else the built-in ones; then the camera's
// value and default. A value the list lacks selects 0; when 0 is missing
// too the index is the list size, which names no level.
bool CHvCapMovieShadow_Boost::SetupEnumData()
{
    m_values.clear();
    if (auto configured = hvConfiguredList(m_links.modelBit(), ownId())) {
        m_values = configured->values;
        m_ulDefaultIndex = configured->defaultValue ? positionOf(m_values, *configured->defaultValue) : 0;
    } else {
        m_links.logFailure("SetupEnumData", hvvendor::here(),
            " Error getting values from config file.kHvTROVCapability_MovieShadow_Boost  ");
        m_values.assign(std::begin(kShadowBoostLevels), std::end(kShadowBoostLevels));
    }
    DevCommand command{};
    if (!m_links.call(&Dc::GetMovieShadow_Boost, command, m_error, "SetupEnumData", hvvendor::here(),
            " Error in Reading GetMovieShadow_Boost. ")) {
        return false;
    }
    m_ulCameraValue = static_cast<uint32_t>(command.lValue);
    m_ulIndex = positionOf(m_values, m_ulCameraValue);
    if (m_ulIndex >= m_values.size()) {
        m_ulCameraValue = 0;
        m_ulIndex = positionOf(m_values, 0);
    }
    m_ulCameraDefault = static_cast<uint32_t>(command.lDefault);
    const uint32_t defaultIndex = positionOf(m_values, m_ulCameraDefault);
    m_ulDefaultIndex = defaultIndex < m_values.size() ? defaultIndex : positionOf(m_values, 0);
    hvlog::write("%d %d %s %s %d GetMovieShadow_Boost m_ulValue = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
        m_links.unitName(), "SetupEnumData", hvvendor::here(), static_cast<int>(m_ulCameraValue));
    return true;
}

bool CHvCapMovieShadow_Boost::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulCameraValue = m_values[m_ulIndex];
    hvlog::write("%d %d %s %s %d CHvCapMovieShadow_Boost m_ulValue = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
        m_links.unitName(), "WriteValue", hvvendor::here(), static_cast<int>(m_ulCameraValue));
    return writeUnsigned(
        &Dc::SetMovieShadow_Boost, m_ulCameraValue, hvvendor::here(), "Error in CHvCapMovieShadow_Boost");
}

CHvCapExposureCompFlashUsed::CHvCapExposureCompFlashUsed() : CHvIdleExposureRule(kHvClassCHvCapExposureCompFlashUsed) {}

// The camera is first read by the first get.
bool CHvCapExposureCompFlashUsed::initialize()
{
    auto manager = bindParent();
    if (!manager || !bindIdleWatch(manager.get(), true)) {
        return false;
    }
    bindExposureWatch();
    m_value = m_defaultValue = 0;
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false) && notifySelf(false);
}

bool CHvCapExposureCompFlashUsed::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(&Dc::GetExposureCompFlashUsed, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    m_value = static_cast<uint32_t>(command.lValue);
    m_defaultValue = static_cast<uint32_t>(command.lDefault);
    return true;
}

bool CHvCapExposureCompFlashUsed::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetExposureCompFlashUsed, m_value, hvvendor::here());
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ImageSettings.def"
#undef HV_CLASS
#undef HV_CAPABILITY
