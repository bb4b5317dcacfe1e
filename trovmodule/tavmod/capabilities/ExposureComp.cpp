#include "ExposureComp.h"

#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kCodesPerEv = 6;
constexpr int32_t kLensStatusNoAperture = 0x30000;
constexpr uint32_t kProhibitExposureComp = 0x800;
constexpr uint32_t kModeAuto = 5;
constexpr uint32_t kModeFlashOff = 13;
constexpr int32_t kModelY40 = 8192;
constexpr int32_t kModelW80 = 512;
constexpr int32_t kModelJ = 128;
constexpr int32_t kModelYrt = 0x4000;
// Interval setting 0, 1, 2 -> steps per EV.
constexpr uint32_t kStepsOfInterval[] = {3, 2, 1};

constexpr uint32_t kConditionIds[] = {
    kHvTROVCapability_ExposureMode,
    kHvTROVCapability_LockCamera,
    kHvTROVCapability_LensInfo,
    kHvTROVCapability_MovRecInCardProhibit,
    kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_UserMode3,
};

} // namespace

CHvCapExposureComp::CHvCapExposureComp()
    : CHvVendorCapability(kHvClassCHvCapExposureComp)
{
}

int32_t CHvCapExposureComp::codeOfValue(double ev)
{
    const double sixths = ev * kCodesPerEv;
    return static_cast<int32_t>(sixths < 0 ? sixths - 0.5 : sixths + 0.5);
}

uint32_t CHvCapExposureComp::stepsPerEv() const
{
    std::optional<uint32_t> interval = m_links.integer(kHvTROVCapability_ExpCompInterval);
    const bool evInterval = !interval;
    if (evInterval) {
        interval = m_links.integer(kHvTROVCapability_EVInterval);
    }
    if (!interval) {
        return 3;
    }
    if (*interval >= std::size(kStepsOfInterval)) {
        return m_ulStepsPerEv;
    }
    if (evInterval && *interval == 2 && m_links.modelBit() == kModelY40) {
        return 3;
    }
    return kStepsOfInterval[*interval];
}

bool CHvCapExposureComp::setUpBounds()
{
    auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
    const auto* range
        = record && record->kind == kRangeValueRange ? static_cast<const RangeValueRange*>(record->values) : nullptr;
    // Bounds that would give no steps are as unusable as none.
    if (range == nullptr || range->highest < range->lowest) {
        return failWith(kErrConfigRecord, __LINE__, "Initialize", "Error in Reading config file values.")
            == hv::kOpDone;
    }
    m_lfUpper = range->highest;
    m_lfLower = range->lowest;
    m_ulStepsPerEv = 3;
    m_ulSteps = static_cast<uint32_t>((m_lfUpper - m_lfLower) * m_ulStepsPerEv) + 1;
    m_lfDefault = 0;
    return true;
}

bool CHvCapExposureComp::initialize()
{
    auto manager = bindParent(__LINE__);
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        if (!initConfigured(manager.get(), __LINE__) || !setUpBounds() || !ReadValue(nullptr)) {
            return false;
        }
        if (m_ulGetSet != 1) {
            allowOperation(hv::kOpSet, false);
        }
        return applyConfiguredRules(true) && notifySelf(false);
    }
    const int32_t model = m_links.modelBit();
    // The compensation's own interval where the camera has one, else the general one.
    if (!m_links.bindSiblings(manager.get(), {{kHvTROVCapability_ExpCompInterval}}, this, m_error, __LINE__)) {
        return false;
    }
    std::vector<SiblingSpec> siblings;
    if (!m_links.hasSibling(kHvTROVCapability_ExpCompInterval)) {
        siblings.push_back({kHvTROVCapability_EVInterval});
    }
    siblings.push_back({kHvTROVCapability_SpotWBMode});
    if (model == kModelJ) {
        siblings.push_back({kHvTROVCapability_LensInfo});
        siblings.push_back({kHvTROVCapability_MovRecInCardProhibit});
    }
    siblings.push_back({kHvTROVCapability_MirrorUpStatus});
    if (model == kModelYrt) {
        siblings.push_back({kHvTROVCapability_LockCamera, SiblingKind::Boolean});
    }
    if (!m_links.bindSiblings(manager.get(), siblings, this, m_error, __LINE__)
        || !m_links.bindEventSink(manager.get(), m_error, __LINE__)) {
        return false;
    }
    m_mode.Initialize(m_parent, m_error, this);
    detachFromEffectModeOnW71(manager.get());
    applyIdentity();
    if (!setUpBounds()) {
        return false;
    }
    for (uint32_t id : {kHvTROVCapability_ExpCompInterval, kHvTROVCapability_EVInterval, kHvTROVCapability_SpotWBMode}) {
        if (!UpdateObserver(id, false)) {
            return false;
        }
    }
    if ((model == kModelYrt && !UpdateObserver(kHvTROVCapability_LockCamera, false)) || !ReadValue(nullptr)) {
        return false;
    }
    SetupReadOnly(true);
    return notifySelf(false);
}

bool CHvCapExposureComp::settableNow()
{
    const int32_t model = m_links.modelBit();
    const uint32_t mode = m_mode.GetExposureMode();
    if (m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1)
        || !m_links.boolean(kHvTROVCapability_LockCamera).value_or(true)
        || (m_links.integer(kHvTROVCapability_MovRecInCardProhibit).value_or(0) & kProhibitExposureComp) != 0) {
        return false;
    }
    if (m_links.integerIs(kHvTROVCapability_LensInfo, kLensStatusNoAperture) && mode > 3) {
        return false;
    }
    return model == kModelW80 || model == kModelY40 || (mode != kModeAuto && mode != kModeFlashOff);
}

bool CHvCapExposureComp::SetupReadOnly(bool withGetSet)
{
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (!m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
            m_ulOperations |= hv::kOpSet;
        }
        if (withGetSet && m_ulGetSet != 1) {
            m_ulOperations &= ~hv::kOpSet;
        }
        return operations != m_ulOperations;
    }
    const bool settable = settableNow() && (!withGetSet || m_ulGetSet == 1);
    m_ulOperations = settable ? (m_ulOperations | hv::kOpSet) : (m_ulOperations & ~hv::kOpSet);
    return operations != m_ulOperations;
}

bool CHvCapExposureComp::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetExposureComp, command, m_error, "ReadValue", __LINE__,
            " Error in Reading Value. ")) {
        return false;
    }
    m_lCode = command.lValue;
    m_lfValue = static_cast<double>(m_lCode) / kCodesPerEv;
    m_ulGetSet = command.ucGetSet;
    return true;
}

bool CHvCapExposureComp::WriteValue(IHvUnknown**)
{
    DevCommand command {};
    command.lValue = codeOfValue(m_lfValue);
    if (!m_links.call(&IHvQK2DeviceControl::SetExposureComp, command, m_error, "WriteValue", __LINE__,
            " Error in Writting Value. ")) {
        return false;
    }
    m_lCode = command.lValue;
    return true;
}

bool CHvCapExposureComp::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        if (eventCall != 0 && operations != m_ulOperations) {
            sendEvent(kEventCapChange);
        }
        if (m_config.enumerationRefresh() && ReadValue(nullptr)) {
            return notifySelf(true);
        }
        return true;
    }
    const bool interval
        = capabilityId == kHvTROVCapability_ExpCompInterval || capabilityId == kHvTROVCapability_EVInterval;
    const bool holdsInterval = m_links.hasSibling(kHvTROVCapability_ExpCompInterval)
        || m_links.hasSibling(kHvTROVCapability_EVInterval);
    bool changed = false;
    if (interval) {
        const uint32_t steps = m_ulSteps;
        m_ulStepsPerEv = stepsPerEv();
        m_ulSteps = static_cast<uint32_t>((m_lfUpper - m_lfLower) * m_ulStepsPerEv) + 1;
        changed = steps != m_ulSteps;
        if (!holdsInterval) {
            changed = SetupReadOnly(false) || changed;
        }
    } else if (isOneOf(kConditionIds, capabilityId)) {
        changed = SetupReadOnly(false);
    }
    if (changed && eventCall != 0) {
        sendEvent(kEventCapChange);
    }
    return true;
}

bool CHvCapExposureComp::SetDeviceValue(uint32_t)
{
    const uint32_t operations = m_ulOperations;
    if (!ReadValue(nullptr)) {
        return false;
    }
    SetupReadOnly(true);
    if (!notifySelf(true)) {
        return false;
    }
    if (operations != m_ulOperations) {
        sendEvent(kEventOperationOnly);
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ExposureComp.def"
#undef HV_CLASS
#undef HV_CAPABILITY
