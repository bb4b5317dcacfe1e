#include "ExternalFlash.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kNoUnit = 3; // the sort without a flash unit

constexpr uint32_t kSortTriggers[] = {kHvTROVCapability_ExternalFlashStatus};
constexpr uint32_t kModeTriggers[] = {kHvTROVCapability_ExternalFlashSort, kHvTROVCapability_ExternalFlashStatus};

const SiblingSpec kSortWatch[] = {
    {kHvTROVCapability_ExternalFlashStatus, SiblingKind::ObserverOnly, true, true,
     " Error in  getting kHvTROVCapability_ExternalFlashStatus. "},
};
const SiblingSpec kModeWatch[] = {
    {kHvTROVCapability_ExternalFlashSort, SiblingKind::Integer, true, true,
     " Error in  getting kHvTROVCapability_ExternalFlashSort. "},
    {kHvTROVCapability_ExternalFlashStatus, SiblingKind::ObserverOnly, true, true,
     " Error in  getting kHvTROVCapability_ExternalFlashStatus. "},
};

} // namespace

HV_DEFINE_CAPABILITY_CREATOR(CHvCapExternalFlashSort)
HV_DEFINE_CAPABILITY_CREATOR(CHvCapExternalNewTypeFlashMode)

// ---- the kind of unit ----

CHvCapExternalFlashSort::CHvCapExternalFlashSort() : CHvFlashUnitReport(kHvClassCHvCapExternalFlashSort) {}

bool CHvCapExternalFlashSort::initialize()
{
    if (!bindUnit(kSortWatch)) {
        return false;
    }
    m_defaultValue = kNoUnit;
    if (m_links.configured()) {
        applyConfiguredRules(false);
    } else if (!UpdateObserver(kHvTROVCapability_ExternalFlashStatus, false)) {
        return false;
    }
    return notifySelf(false);
}

bool CHvCapExternalFlashSort::ReadValue(IHvUnknown**)
{
    return readUnsigned(&Dc::GetExternalFlashSort, m_value, hvvendor::here(), " Error in  GetExternalFlashSort(). ");
}

bool CHvCapExternalFlashSort::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return followUnit(capabilityId, eventCall, kSortTriggers, m_value, [this] { return ReadValue(nullptr); });
}

// ---- the new-type unit's mode ----

CHvCapExternalNewTypeFlashMode::CHvCapExternalNewTypeFlashMode()
    : CHvFlashUnitReport(kHvClassCHvCapExternalNewTypeFlashMode)
{
    // A value the unit's list lacks shows as mode 0.
    useCameraList(&Dc::GetExternalFlashMode, nullptr, 0, " Error in  GetExternalNewTypeFlashMode(). ");
}

// The list stays empty until the first read.
bool CHvCapExternalNewTypeFlashMode::initialize()
{
    if (!bindUnit(kModeWatch)) {
        return false;
    }
    m_ulCameraValue = 0;
    m_ulIndex = 0;
    if (m_links.configured()) {
        applyConfiguredRules(false);
    } else if (!UpdateObserver(kHvTROVCapability_ExternalFlashSort, false)) {
        return false;
    }
    return notifySelf(false);
}

bool CHvCapExternalNewTypeFlashMode::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return followUnit(capabilityId, eventCall, kModeTriggers, m_ulCameraValue, [this] { return readCamera(true); });
}

bool CHvCapExternalNewTypeFlashMode::SetValue(uint32_t)
{
    return refreshList(true);
}
