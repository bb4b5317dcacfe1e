#include "HighDynamicRange.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using K = SiblingKind;

// The HDR mode names a missing sibling in its own words (the shooting mode
// it does not name); the exposure and smoothing name none.
constexpr const char* kUnnamed = "";
constexpr SiblingSpec kModeSiblings[] = {
    {kHvTROVCapability_CompressionLevel, K::Integer, true, true, " Error in  getting kHvTROVCapability_CompressionLevel. "},
    {kHvTROVCapability_EnableBracketing, K::BooleanEx, true, true,
     " Error in  getting kHvTROVCapability_EnableBracketing. "},
    {kHvTROVCapability_LiveViewStatus, K::Integer, true, true, " Error in  getting kHvTROVCapability_LiveViewStatus. "},
    {kHvTROVCapability_LiveViewSelector, K::Integer, true, true,
     " Error in  getting kHvTROVCapability_LiveViewSelector. "},
    {kHvTROVCapability_SpotWBMode, K::Integer, true, true, " Error in  getting kHvTROVCapability_SpotWBMode. "},
    {kHvTROVCapability_MirrorUpStatus},
    {kHvTROVCapability_ShootingMode, K::Integer, true, true, kUnnamed},
};
constexpr SiblingSpec kExposureSiblings[] = {
    {kHvTROVCapability_LiveViewStatus, K::Integer, true, true, kUnnamed},
    {kHvTROVCapability_LiveViewSelector, K::Integer, true, true, kUnnamed},
    {kHvTROVCapability_SpotWBMode, K::Integer, true, true, kUnnamed},
    {kHvTROVCapability_CompressionLevel, K::Integer, true, true, kUnnamed},
    {kHvTROVCapability_EnableBracketing, K::BooleanEx, true, true, kUnnamed},
};
constexpr SiblingSpec kSmoothingSiblings[] = {
    {kHvTROVCapability_SpotWBMode, K::Integer, true, true, kUnnamed},
    {kHvTROVCapability_LiveViewStatus, K::Integer, true, true, kUnnamed},
    {kHvTROVCapability_LiveViewSelector, K::Integer, true, true, kUnnamed},
    {kHvTROVCapability_CompressionLevel, K::Integer, true, true, kUnnamed},
    {kHvTROVCapability_EnableBracketing, K::BooleanEx, true, true, kUnnamed},
};

const HvHdrRow kHDRMode {kHvClassCHvCapHDRMode, &IHvQK2DeviceControl::GetHDRMode, &IHvQK2DeviceControl::SetHDRMode,
    " Error in  GetHDRMode(). ", " Error in  SetHDRMode(). ", 0, true, kModeSiblings};
const HvHdrRow kHDRExposure {kHvClassCHvCapHDRExposure, &IHvQK2DeviceControl::GetHDRExposure,
    &IHvQK2DeviceControl::SetHDRExposure, nullptr, nullptr, 0, false, kExposureSiblings};
const HvHdrRow kHDRSmoothing {kHvClassCHvCapHDRSmoothing, &IHvQK2DeviceControl::GetHDRSmoothing,
    &IHvQK2DeviceControl::SetHDRSmoothing, nullptr, nullptr, 1, false, kSmoothingSiblings};

constexpr uint32_t kHdrTriggers[] = {
    kHvTROVCapability_CompressionLevel,
    kHvTROVCapability_ExposureMode,
    kHvTROVCapability_ShootingMode,
    kHvTROVCapability_EnableBracketing,
    kHvTROVCapability_LiveViewStatus,
    kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,
    kHvTROVCapability_LiveViewSelector,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_UserMode3,
};

// The RAW and RAW + JPEG image qualities.
bool rawQuality(std::optional<uint32_t> code)
{
    return code.has_value() && *code >= 7 && *code <= 13;
}

} // namespace

CHvCapHDRMode::CHvCapHDRMode()
    : CHvHdrSetting(kHDRMode)
{
}
CHvCapHDRExposure::CHvCapHDRExposure()
    : CHvHdrSetting(kHDRExposure)
{
}
CHvCapHDRSmoothing::CHvCapHDRSmoothing()
    : CHvHdrSetting(kHDRSmoothing)
{
}

bool CHvHdrSetting::initialize()
{
    auto manager = m_hdr.modeSetting ? bindForInitialize() : bindParent();
    if (!manager) {
        return false;
    }
    m_value = m_defaultValue = m_hdr.initialValue;
    if (m_hdr.modeSetting && m_links.configured()) {
        return ReadValue(nullptr) && applyConfiguredRules(true) && notifySelf(false);
    }
    if (!m_links.bindSiblings(manager.get(), m_hdr.siblings, this, m_error)
        || !m_links.bindEventSink(
            manager.get(), m_error, m_hdr.modeSetting ? " Error in  getting kHvTROVCapability_EventProc. " : nullptr)) {
        return false;
    }
    applyIdentity();
    if (!m_hdr.modeSetting) {
        m_modeType2.Initialize(m_parent, m_error, this);
        return UpdateObserver(kHvTROVCapability_SpotWBMode, false);
    }
    m_mode.Initialize(m_parent, m_error, this);
    if (!ReadValue(nullptr)) {
        return false;
    }
    UpdateObserver(kHvTROVCapability_CompressionLevel, false);
    return notifySelf(false);
}

bool CHvHdrSetting::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(m_hdr.read, command, m_error, "ReadValue", hvvendor::here(), m_hdr.readFailureText)) {
        return false;
    }
    m_value = static_cast<uint32_t>(command.lValue);
    return true;
}

bool CHvHdrSetting::WriteValue(IHvUnknown**)
{
    DevCommand command {};
    command.lValue = static_cast<int32_t>(m_value);
    return m_links.call(m_hdr.write, command, m_error, "WriteValue", hvvendor::here(), m_hdr.writeFailureText);
}

bool CHvHdrSetting::blocked()
{
    if (m_hdr.modeSetting) {
        const auto shooting = m_links.integer(kHvTROVCapability_ShootingMode);
        if (shooting == 241u || shooting == 242u || shooting == 243u || shooting == 244u) {
            return true;
        }
    }
    const bool modeAboveThree = m_hdr.modeSetting ? m_mode.IsModeAboveThree() : m_modeType2.GetExposureMode();
    return m_links.deviceFlag(kHvTROVCapability_EnableBracketing) == true
        || rawQuality(m_links.integer(kHvTROVCapability_CompressionLevel))
        || m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) || modeAboveThree
        || (m_links.integerIs(kHvTROVCapability_LiveViewSelector, 1)
            && m_links.integer(kHvTROVCapability_LiveViewStatus).value_or(0) != 0)
        || (m_hdr.modeSetting && m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1));
}

bool CHvHdrSetting::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (m_hdr.modeSetting && m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        reportOperations(operations, m_ulVisibility, eventCall != 0);
        return true;
    }
    // The shooting mode and the mirror take part in the HDR mode's rule only.
    const bool modeOnly
        = capabilityId == kHvTROVCapability_ShootingMode || capabilityId == kHvTROVCapability_MirrorUpStatus;
    if (!isOneOf(kHdrTriggers, capabilityId) || (modeOnly && !m_hdr.modeSetting)) {
        return true;
    }
    m_ulOperations = blocked() ? (m_ulOperations & ~hv::kOpSet) : (m_ulOperations | hv::kOpSet);
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/HighDynamicRange.def"
#undef HV_CLASS
#undef HV_CAPABILITY
