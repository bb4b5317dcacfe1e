#include "SpecialShooting.h"

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTROVConstants.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kModes[] = {0, 1, 2};
constexpr uint32_t kNone = 0;
constexpr uint32_t kFocusShift = 2;

const HvMovieListRow kSpecialMode{kHvClassCHvCapSpecialShootingMode,
                                  &Dc::GetSpecialShootingMode,
                                  &Dc::SetSpecialShootingMode,
                                  kModes,
                                  0,
                                  false,
                                  HvMovieListRow::CameraFlag::Ignored,
                                  HvMovieListRow::Refresh::ListValue};

} // namespace

CHvCapSpecialShootingMode::CHvCapSpecialShootingMode() : CHvCapMovieList(kSpecialMode) {}

bool CHvCapSpecialShootingMode::SetValue(uint32_t)
{
    const uint32_t before = GetValue();
    SetupEnumData();
    const uint32_t now = GetValue();
    if (now == before) {
        return true;
    }
    if (!notifySelf(true)) {
        return false;
    }
    if (now == kFocusShift) {
        sendEvent(kHvTROVEvent_FocusShiftShootingStarted);
    } else if (before == kFocusShift && now == kNone) {
        sendEvent(kHvTROVEvent_FocusShiftShootingStopped);
    }
    return true;
}

CHvCapSpecialShootingSettingInfo::CHvCapSpecialShootingSettingInfo()
    : CHvVendorDataSet(kHvClassCHvCapSpecialShootingSettingInfo, hv::kOpStart, false)
{
}

// The camera answers the settings of the shooting type the record names.
bool CHvCapSpecialShootingSettingInfo::ReadValue()
{
    HvSpecialShootingInfo reply{};
    reply.usShootingType = m_record.usShootingType;
    DevCommand command{};
    command.dwParam1 = m_record.usShootingType;
    command.ulDataSize = sizeof(reply);
    command.pData = &reply;
    if (!m_links.call(&Dc::GetSpecialShootingSettingInfoDataSet, command, m_error, "ReadValue", __LINE__,
                      " Error in GetSpecialShootingSettingInfoDataSet(). ")) {
        return false;
    }
    m_record = reply;
    hvlog::write("%d %d %s %s %d CHvCapSpecialShootingSettingInfo Version = %d, ShootingType = %d, NumShorts = %d, "
                 "ShootingTime = %d",
                 hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "ReadValue", __LINE__,
                 m_record.usVersion, m_record.usShootingType, static_cast<int>(m_record.ulNumberOfShots),
                 static_cast<int>(m_record.ulShootingTime));
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/SpecialShooting.def"
#undef HV_CLASS
#undef HV_CAPABILITY
