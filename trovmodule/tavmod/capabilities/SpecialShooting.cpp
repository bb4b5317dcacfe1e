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

const HvMovieListTexts kSpecialModeTexts{" Error getting values from config file.CHvCapSpecialShootingMode  ",
                                         " Error in Reading SpecialShootingMode.",
                                         "%d %d %s %s %d GetSpecialShootingMode m_ulValue = %d",
                                         nullptr,
                                         "%d %d %s %s %d CHvCapSpecialShootingMode writevalue m_ulValue = %d",
                                         "Error in SetSpecialShootingMode",
                                         true,
                                         "%d %d %s %s %d SpecialShootingMode lEnumCount = %d"};
const HvMovieListRow kSpecialMode{kHvClassCHvCapSpecialShootingMode,
                                  &Dc::GetSpecialShootingMode,
                                  &Dc::SetSpecialShootingMode,
                                  kModes,
                                  0,
                                  false,
                                  HvMovieListRow::CameraFlag::Ignored,
                                  HvMovieListRow::Refresh::ListValue,
                                  false,
                                  &kSpecialModeTexts};

void traceRefresh(const char* format, const HvVendorLinks& links, int place, uint32_t value = 0)
{
    hvlog::write(format, hvlog::kLevelError, hvlog::kCategoryFailure, links.unitName(), "SetValue", place,
        static_cast<int>(value));
}

} // namespace

CHvCapSpecialShootingMode::CHvCapSpecialShootingMode() : CHvCapMovieList(kSpecialMode) {}

bool CHvCapSpecialShootingMode::SetValue(uint32_t)
{
    const uint32_t before = GetValue();
    traceRefresh("%d %d %s %s %d GetSpecialShootingMode SetValue ulOldValue = %d", m_links, hvvendor::here(), before);
    SetupEnumData();
    const uint32_t now = GetValue();
    if (now == before) {
        return true;
    }
    if (!notifySelf(true)) {
        return false;
    }
    if (now == kFocusShift) {
        traceRefresh(
            "%d %d %s %s %d GetSpecialShootingMode kHvTROVEvent_FocusShiftShootingStarted", m_links, hvvendor::here());
        sendEvent(kHvTROVEvent_FocusShiftShootingStarted);
    } else if (before == kFocusShift && now == kNone) {
        traceRefresh(
            "%d %d %s %s %d GetSpecialShootingMode kHvTROVEvent_FocusShiftShootingStopped", m_links, hvvendor::here());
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
    if (!m_links.call(&Dc::GetSpecialShootingInfo, command, m_error, "ReadValue", hvvendor::here(),
            " Error in GetSpecialShootingSettingInfoDataSet(). ")) {
        return false;
    }
    m_record = reply;
    hvlog::write("%d %d %s %s %d CHvCapSpecialShootingSettingInfo Version = %d, ShootingType = %d, NumShorts = %d, "
                 "ShootingTime = %d",
        hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "ReadValue", hvvendor::here(),
        m_record.usVersion, m_record.usShootingType, static_cast<int>(m_record.ulNumberOfShots),
        static_cast<int>(m_record.ulShootingTime));
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/SpecialShooting.def"
#undef HV_CLASS
#undef HV_CAPABILITY
