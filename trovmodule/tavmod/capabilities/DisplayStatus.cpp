/*
 * Reads and switches three display settings of the camera through device calls. The level angle is
 * unpacked from one 32-bit number, while the monitor state is a short code list that one device
 * call reads and another switches. The view mode adds only its row of calls and texts to a shared
 * list class. A change of the monitor state that SetValue finds goes to the watchers first and to
 * the client as an event after them.
 */
#include "DisplayStatus.h"

#include <cmath>

#include "HvModuleLog.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// The write entry is null because WriteValue below sends ChangeMonitorOff itself.
const HvCodeListRow kMonitorOff {kHvClassCHvCapChangeMonitorOffStatus, &Dc::GetChangeMonitorOffStatus, nullptr,
    " GetMonitorOffStatus fail", nullptr,
    " Error getting values from config file.kHvTROVCapability_ChangeMonitorOffStatus"};
const std::vector<uint32_t> kBuiltInMonitorStates {0, 1}; // not forced off, forced off
const HvCodeListRow kViewmode {kHvClassCHvCapViewmode, &Dc::GetViewmode, &Dc::SetViewmode, "Failed in GetViewmode",
    "Failed in SetViewmode", nullptr, "%d %d %s %s %d m_ulValue = %d"};
constexpr const char* kMonitorOffName = " GetMonitorOffStatus";

constexpr uint32_t kNoReading = 0xFFFFFFFF;

} // namespace

// ---- level angle ----

CHvCapAngleLevel::CHvCapAngleLevel()
    : CHvVendorCapability(kHvClassCHvCapAngleLevel)
{
}

bool CHvCapAngleLevel::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    m_value = m_defaultValue = 0.0;
    return true;
}

// The number of decimal digits in the lower half sets its scale: 0x0003000F has the whole part 3
// and the fraction 15, two digits, so it gives 3 + 15 / 100 = 3.15. A zero fraction counts as one
// digit, since log10(0) has no finite value.
double CHvCapAngleLevel::decode(uint32_t packed)
{
    // Tested before unpacking, as all bits set would otherwise decode to -1 + 0.65535.
    if (packed == kNoReading) {
        return -1.0;
    }
    const auto fraction = static_cast<double>(packed & 0xFFFF);
    const double digits = fraction > 0 ? std::floor(std::log10(fraction)) + 1 : 1;
    const auto whole = static_cast<int16_t>(packed >> 16);
    return whole + fraction / std::pow(10.0, digits);
}

bool CHvCapAngleLevel::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(
            &Dc::GetAngleLevel, command, m_error, "ReadValue", hvvendor::here(), " Error in GetAngleLevel(). ")) {
        return false;
    }
    m_value = decode(static_cast<uint32_t>(command.lValue));
    return true;
}

// ---- monitor off ----

CHvCapChangeMonitorOffStatus::CHvCapChangeMonitorOffStatus()
    : CHvRowCodeList(kMonitorOff)
{
}

bool CHvCapChangeMonitorOffStatus::initialize()
{
    auto manager = bindParent();
    return manager && initConfigured(manager.get()) && SetupEnumData() && notifySelf(true);
}

bool CHvCapChangeMonitorOffStatus::SetupEnumData()
{
    if (!setupConfiguredList(kBuiltInMonitorStates, 0)) {
        return false;
    }
    hvlog::write("%d %d %s %s %d %s m_ulValue = %d, m_ulCurrentIndex = %d, lEnumCount = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "SetupEnumData", hvvendor::here(), kMonitorOffName, m_lCameraRead,
        static_cast<int>(indexOf(m_values, static_cast<uint32_t>(m_lCameraRead))), m_lCameraCount);
    return true;
}

// The state is switched by a camera command, not a property write.
bool CHvCapChangeMonitorOffStatus::WriteValue(IHvUnknown**)
{
    // An index past the list is refused before the camera is asked; the comparison turns the code
    // from failWith into this method's bool.
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    DevCommand command {};
    command.ulItemID = m_links.spareId();
    command.dwParam1 = m_values[m_ulIndex];
    hvlog::write("%d %d %s %s %d ChangeMonitorOff m_ulSetValue = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
        m_links.unitName(), "WriteValue", hvvendor::here(), static_cast<int>(m_values[m_ulIndex]));
    if (!m_links.call(&Dc::ChangeMonitorOff, command, m_error, "WriteValue", hvvendor::here(), nullptr)) {
        hvlog::write("%d %d %s %s %d ChangeMonitorOff error = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
            m_links.unitName(), "WriteValue", hvvendor::here(), m_error.GetErrorKind());
        return false;
    }
    // Kept only once the camera has taken the command, so a later SetValue that reads the same
    // state finds no change and stays quiet.
    m_ulCameraValue = command.dwParam1;
    return true;
}

bool CHvCapChangeMonitorOffStatus::SetValue(uint32_t)
{
    // Saved first because SetupEnumData reads the camera again and may replace it.
    const uint32_t value = m_ulCameraValue;
    if (!SetupEnumData()) {
        return false;
    }
    hvlog::write("%d %d %s %s %d %s m_ulValue = %d, ulOldValue = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
        m_links.unitName(), "SetValue", hvvendor::here(), kMonitorOffName, static_cast<int>(m_ulCameraValue),
        static_cast<int>(value));
    if (value == m_ulCameraValue) {
        return true;
    }
    if (!notifySelf(true)) {
        return false;
    }
    sendEvent(kEventValueOnly);
    return true;
}

// ---- view mode ----

CHvCapViewmode::CHvCapViewmode()
    : CHvConfiguredCameraList(kViewmode)
{
}

// HV_CLASS rows expand to nothing here, so the included table yields one creator for each
// HV_CAPABILITY row.
#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/DisplayStatus.def"
#undef HV_CLASS
#undef HV_CAPABILITY
