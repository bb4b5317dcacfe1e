#include "CompressionLevel.h"

#include <algorithm>

#include "CameraListedValue.h"
#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// Label resource of each camera value; any other value is labelled as 0.
constexpr uint32_t kLabels[] = {
    11601, 11610, 11602, 11611, 11603, 11612, 11604, 11606, 11607, 11613, 11608, 11614, 11609, 11615};

uint32_t labelOf(uint32_t value)
{
    return value < std::size(kLabels) ? kLabels[value] : kLabels[0];
}

constexpr int32_t kModelY5 = 128;
constexpr uint32_t kEffectsMode = 17;
// The effect the configuration path assumes when it does not observe one.
constexpr uint32_t kUnobservedEffect = 11;
constexpr uint32_t kRestrictingEffects[] = {0, 2, 3, 7, 9, 10, 11};
// Release modes in which the camera does not take a new quality.
constexpr uint32_t kLockedReleaseModes[] = {241, 242, 243, 244};

// The models that have an HDR mode to observe.
bool hasHdrMode(int32_t modelBit)
{
    return modelBit == 1 || modelBit == 2 || modelBit == 4 || modelBit == 8 || modelBit == 16 || modelBit == 32
        || modelBit == kModelY5;
}

bool hdrOn(std::optional<uint32_t> hdr)
{
    return hdr == 1u || hdr == 2u;
}

} // namespace

CHvCapCompressionLevel::CHvCapCompressionLevel()
    : CHvVendorCapability(kHvClassCHvCapCompressionLevel)
{
}

std::vector<uint32_t> CHvCapCompressionLevel::listedValues() const
{
    return entryValues(m_entries);
}

bool CHvCapCompressionLevel::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    const bool configured = m_links.configured();
    if (configured) {
        if (!initConfigured(manager.get())) {
            return false;
        }
    } else {
        // The other built-in models leave HDR unbound: it never narrows their list.
        if (hasHdrMode(m_links.modelBit())
            && !m_links.bindSiblings(
                manager.get(), {{kHvTROVCapability_HDRMode, SiblingKind::Integer, true, true}}, this, m_error)) {
            return false;
        }
        if (!bindSiblingsAndSink(manager.get(),
                {{kHvTROVCapability_MirrorUpStatus}, {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
                    {kHvTROVCapability_LiveViewStatus, SiblingKind::Integer, true, true},
                    {kHvTROVCapability_LiveViewSelector, SiblingKind::Integer, true, true},
                    {kHvTROVCapability_ShootingMode, SiblingKind::Integer, true, true}})) {
            return false;
        }
        m_mode.Initialize(m_parent, m_error, this);
    }
    m_ulValue = 2;
    m_ulIndex = m_ulDefaultIndex = 0;
    m_bQualityRestricted = m_bMovieLiveView = false;
    SetupEnumData();
    if (!ReadValue(nullptr)) {
        return false;
    }
    if (configured) {
        return applyConfiguredRules(true) && notifySelf(false);
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_LiveViewSelector, false) && notifySelf(false);
}

// HDR on, or an effects mode whose effect the camera records only in some
// qualities.
bool CHvCapCompressionLevel::IsQualityRestricted()
{
    if (m_links.configured()) {
        if (configuredObservedIds().empty()) {
            return false;
        }
        if (hdrOn(siblingInteger(kHvTROVCapability_HDRMode))) {
            return true;
        }
        if (siblingInteger(kHvTROVCapability_ExposureMode) != kEffectsMode) {
            return false;
        }
        return isOneOf(kRestrictingEffects, siblingInteger(kHvTROVCapability_EffectMode).value_or(kUnobservedEffect));
    }
    // The mode is resolved once, before the HDR test, with the effect it holds.
    const bool effects = m_mode.IsEffectsMode();
    const auto effect = static_cast<uint32_t>(m_mode.GetEffectValue());
    if (hdrOn(m_links.integer(kHvTROVCapability_HDRMode))) {
        return true;
    }
    return effects && isOneOf(kRestrictingEffects, effect);
}

bool CHvCapCompressionLevel::SetupEnumData()
{
    m_entries.clear();
    const auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
    const auto* pairs = record && record->kind == kRangeValueEnumSpotWB
        ? static_cast<const RangeValueSpotWBList*>(record->values)
        : nullptr;
    if (pairs == nullptr) {
        failWith(kErrConfigRecord, hvvendor::here(), "SetupEnumData", " Error getting values from config file. ");
        return false;
    }
    for (const RangeValueSpotWB& pair : *pairs) {
        if (pair.flag != 1) {
            m_bQualityRestricted = IsQualityRestricted();
            if (m_bQualityRestricted) {
                continue;
            }
        }
        const auto value = static_cast<uint32_t>(pair.value);
        m_entries.push_back({value, labelOf(value), {}});
    }
    GetPackedStringSize();
    return true;
}

// In movie live view the camera is not asked: a fixed fine JPEG.
bool CHvCapCompressionLevel::ReadValue(IHvUnknown**)
{
    uint32_t value = m_links.modelBit() == kModelY5 ? 4 : 5;
    uint32_t defaultValue = 2;
    if (!m_bMovieLiveView) {
        DevCommand command {};
        if (!m_links.call(&Dc::GetCompressionLevel, command, m_error, "ReadValue", hvvendor::here(),
                " Error in Reading Value. ")) {
            return false;
        }
        value = static_cast<uint32_t>(command.lValue);
        defaultValue = static_cast<uint32_t>(command.lDefault);
    }
    m_ulValue = value;
    uint32_t index = indexOf(listedValues(), value);
    if (index >= m_entries.size()) {
        // The list may be stale: built again once, then the last entry.
        if (!SetupEnumData() || m_entries.empty()) {
            return false;
        }
        index = std::min(indexOf(listedValues(), value), static_cast<uint32_t>(m_entries.size() - 1));
    }
    m_ulIndex = index;
    m_ulDefaultIndex = indexOrFallback(listedValues(), defaultValue, nullptr);
    return true;
}

bool CHvCapCompressionLevel::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_entries.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    const uint32_t value = m_entries[m_ulIndex].value;
    if (!writeUnsigned(&Dc::SetCompressionLevel, value, hvvendor::here(), " Error in Writting Value ")) {
        return false;
    }
    m_ulValue = value;
    return true;
}

bool CHvCapCompressionLevel::SetValue(uint32_t)
{
    if (m_bMovieLiveView) {
        return true;
    }
    const uint32_t value = m_ulValue;
    const std::vector<uint32_t> list = listedValues();
    m_bQualityRestricted = IsQualityRestricted();
    if (!rebuild()) {
        return false;
    }
    const bool valueChanged = value != m_ulValue;
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    reportListChange(list != listedValues(), valueChanged);
    return true;
}

void CHvCapCompressionLevel::applySetBit()
{
    const auto release = m_links.integer(kHvTROVCapability_ShootingMode);
    const bool locked = (release && isOneOf(kLockedReleaseModes, *release))
        || m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) || m_bMovieLiveView
        || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
    m_ulOperations = locked ? (m_ulOperations & ~hv::kOpSet) : (m_ulOperations | hv::kOpSet);
}

bool CHvCapCompressionLevel::configuredUpdateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    if (m_config.enumerationMatched()) {
        if (!SetupEnumData()) {
            return false;
        }
        if (operations == m_ulOperations) {
            return true;
        }
    }
    if (!notifySelf(true)) {
        return false;
    }
    if (eventCall != 0) {
        sendEvent(kEventCapChange);
        reportOperations(operations, m_ulVisibility, true);
    }
    return true;
}

bool CHvCapCompressionLevel::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (m_links.configured()) {
        return configuredUpdateObserver(capabilityId, eventCall);
    }
    static constexpr uint32_t kRestrictionIds[] = {kHvTROVCapability_ExposureMode, kHvTROVCapability_UserMode1,
        kHvTROVCapability_UserMode2, kHvTROVCapability_EffectMode, kHvTROVCapability_HDRMode};
    static constexpr uint32_t kSetBitIds[] = {kHvTROVCapability_ShootingMode, kHvTROVCapability_SpotWBMode};
    static constexpr uint32_t kMovieIds[]
        = {kHvTROVCapability_LiveViewStatus, kHvTROVCapability_LiveViewSelector, kHvTROVCapability_MirrorUpStatus};

    const uint32_t value = m_ulValue;
    const uint32_t operations = m_ulOperations;
    const std::vector<uint32_t> list = listedValues();
    bool rebuilt = false;
    if (isOneOf(kRestrictionIds, capabilityId)) {
        const bool restricted = m_bQualityRestricted;
        m_bQualityRestricted = IsQualityRestricted();
        if (restricted != m_bQualityRestricted) {
            if (!rebuild()) {
                return false;
            }
            rebuilt = true;
        }
    } else if (isOneOf(kSetBitIds, capabilityId)) {
        applySetBit();
    } else if (isOneOf(kMovieIds, capabilityId)) {
        const bool movie = m_bMovieLiveView;
        m_bMovieLiveView = m_links.integer(kHvTROVCapability_LiveViewStatus).value_or(0) != 0
            && m_links.integerIs(kHvTROVCapability_LiveViewSelector, 1);
        applySetBit();
        if (movie && !m_bMovieLiveView) {
            if (!rebuild()) {
                return false;
            }
            rebuilt = true;
        } else if (!movie && m_bMovieLiveView && !ReadValue(nullptr)) {
            return false;
        }
    } else {
        return true;
    }
    const bool valueChanged = value != m_ulValue;
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    if (eventCall == 0) {
        return true;
    }
    const bool operationsChanged = operations != m_ulOperations;
    if (rebuilt && list != listedValues()) {
        sendEvent(kEventCapChange);
    } else if (valueChanged) {
        sendEvent(operationsChanged ? kEventCapChange : kEventValueOnly);
    } else if (operationsChanged) {
        sendEvent(kEventOperationOnly);
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/CompressionLevel.def"
#undef HV_CLASS
#undef HV_CAPABILITY
