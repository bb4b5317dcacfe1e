#include "IsoControl.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvWholeRangeRow kShutterTimeAdjust{
    kHvClassCHvCapISOAutoShutterTimeAutoValue,
    &Dc::GetISOAutoShutterTimeAutoValue,
    &Dc::SetISOAutoShutterTimeAutoValue,
    {2, -2, 0},
    " Error in  Getting config file value for kHvTROVCapability_ISOAutoShutterTimeAutoValue. ",
    " Error in  GetISOAutoShutterTimeAutoValue(). ",
    " Error in SetISOAutoShutterTimeAutoValue(). ",
    " Error in  getting config file value for kHvTROVCapability_ISOAutoShutterTimeAutoValue. "};

constexpr SiblingSpec kIsoWatch[] = {
    {kHvTROVCapability_SpotWBMode},
    {kHvTROVCapability_MovRecInCardStatus},
    {kHvTROVCapability_MirrorUpStatus},
};
constexpr uint32_t kIsoTriggers[] = {
    kHvTROVCapability_ExposureMode, kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,    kHvTROVCapability_SpotWBMode,         kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_UserMode3,
};
// While recording, automatic ISO may change only in M.
constexpr uint32_t kModeManual = 3;

} // namespace

CHvCapISOAutoShutterTimeAutoValue::CHvCapISOAutoShutterTimeAutoValue() : CHvCapWholeRange(kShutterTimeAdjust) {}

CHvCapMovieISOControl::CHvCapMovieISOControl() : CHvHeldSetting(kHvClassCHvCapMovieISOControl, kIsoTriggers) {}

bool CHvCapMovieISOControl::initialize()
{
    auto manager = bindForInitialize(__LINE__);
    if (!manager) {
        return false;
    }
    m_defaultValue = true;
    if (m_links.configured()) {
        if (!ReadValue(nullptr)) {
            return false;
        }
        applyConfiguredRules(false);
        return notifySelf(false);
    }
    if (!bindHeldWatch(manager.get(), kIsoWatch, __LINE__, true)) {
        return false;
    }
    if (!ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false) && notifySelf(false);
}

// Only the camera's 1 is on.
bool CHvCapMovieISOControl::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(&Dc::GetMovieISOAuto, command, m_error, "ReadValue", __LINE__, " Error in GetMovieISOAuto(). ")) {
        return false;
    }
    m_value = command.lValue == 1;
    return true;
}

bool CHvCapMovieISOControl::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetMovieISOAuto, m_value ? 1 : 0, __LINE__, " Error in SetMovieISOAuto(). ");
}

bool CHvCapMovieISOControl::isHeld()
{
    return (m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1) && m_mode.GetExposureMode() != kModeManual) ||
           m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) || m_mode.IsModeAboveThree() ||
           m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/IsoControl.def"
#undef HV_CLASS
#undef HV_CAPABILITY
