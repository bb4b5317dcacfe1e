#include "LiveViewSelector.h"

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kPhoto = 0;
constexpr uint32_t kMovie = 1;

// Bound in this order; the last two only where the camera has them. A
// required one the camera lacks is named; one that refuses is not.
constexpr SiblingSpec kSiblings[] = {
    {kHvTROVCapability_LockCamera, SiblingKind::Boolean, true, true, " Error in  getting kHvTROVCapability_LockCamera. "},
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true, " Error in  getting kHvTROVCapability_SpotWBMode. "},
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true,
     " Error in  getting kHvTROVCapability_MovRecInCardStatus. "},
    {kHvTROVCapability_MirrorUpStatus, SiblingKind::Integer, true, false},
    {kHvTROVCapability_LiveViewStatus, SiblingKind::Integer, true, false},
};

// The observed ids that decide whether the selector may be set.
constexpr uint32_t kSettableTriggers[] = {kHvTROVCapability_LockCamera, kHvTROVCapability_MovRecInCardStatus,
                                          kHvTROVCapability_SpotWBMode, kHvTROVCapability_MirrorUpStatus};

} // namespace

CHvCapLiveViewSelector::CHvCapLiveViewSelector() : CHvVendorCapability(kHvClassCHvCapLiveViewSelector) {}

bool CHvCapLiveViewSelector::bindBuiltIn(IHvCapabilityManager* manager)
{
    return m_links.bindSiblings(manager, kSiblings, this, m_error, false)
        && m_links.bindEventSink(manager, m_error);
}

bool CHvCapLiveViewSelector::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    const bool configured = m_links.configured();
    if (!configured) {
        if (!bindBuiltIn(manager.get())) {
            return false;
        }
        applyIdentity();
    }
    m_values = {kPhoto, kMovie};
    m_ulValue = kPhoto;
    m_ulIndex = m_ulDefaultIndex = indexOf(m_values, kPhoto);
    if (!SetupEnumData()) {
        return false;
    }
    if (configured) {
        applyConfiguredRules(false);
    } else if (!UpdateObserver(kHvTROVCapability_LockCamera, false)) {
        return false;
    }
    return notifySelf(false);
}

bool CHvCapLiveViewSelector::SetupEnumData()
{
    m_values = {kPhoto, kMovie};
    DevCommand record{};
    if (!m_links.call(&IHvQK2DeviceControl::GetLiveViewSelector, record, m_error, "SetupEnumData", hvvendor::here(),
            " Error in  GetLiveViewSelector(). ")) {
        return false;
    }
    auto value = static_cast<uint32_t>(record.lValue);
    hvlog::write("%d %d %s %s %d LiveViewSelector = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
        m_links.unitName(), "SetupEnumData", hvvendor::here(), value);
    // With live view off the camera may still report movie; photo is what holds.
    if (m_links.integer(kHvTROVCapability_LiveViewStatus) == 0u && value == kMovie) {
        value = kPhoto;
        hvlog::write("%d %d %s %s %d Modified LiveViewSelector = kHvTROVLiveViewSelector_Photo", hvlog::kLevelError,
            hvlog::kCategoryFailure, m_links.unitName(), "SetupEnumData", hvvendor::here());
    }
    uint32_t index = indexOf(m_values, value);
    if (index >= m_values.size()) {
        // The default the camera reports with it; when that is not listed
        // either, the previous selection stays.
        index = indexOf(m_values, static_cast<uint32_t>(record.lDefault));
    }
    if (index < m_values.size()) {
        m_ulIndex = index;
    } else if (m_ulIndex >= m_values.size()) {
        m_ulIndex = m_ulDefaultIndex;
    }
    m_ulValue = m_values[m_ulIndex];
    hvlog::write("%d %d %s %s %d m_ulValue = %d, m_ulCurrentIndex = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
        m_links.unitName(), "SetupEnumData", hvvendor::here(), m_ulValue, m_ulIndex);
    return true;
}

bool CHvCapLiveViewSelector::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    // The value follows only a selection the camera took.
    const uint32_t value = m_values[m_ulIndex];
    if (!writeUnsigned(
            &IHvQK2DeviceControl::SetLiveViewSelector, value, hvvendor::here(), " Error in SetLiveViewSelector(). ")) {
        return false;
    }
    m_ulValue = value;
    return true;
}

bool CHvCapLiveViewSelector::SetValue(uint32_t)
{
    const uint32_t before = m_ulValue;
    if (!SetupEnumData()) {
        return false;
    }
    hvlog::write("%d %d %s %s %d CHvCapLiveViewSelector ulOldValue = %d, m_ulValue = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "SetValue", hvvendor::here(), before, m_ulValue);
    if (before != m_ulValue) {
        if (!notifySelf(true)) {
            return false;
        }
        sendEvent(kEventValueOnly);
    }
    return true;
}

// Not settable while the camera is not in PC mode, records a movie to the
// card, measures spot white balance, has live view off or its mirror up.
void CHvCapLiveViewSelector::settableRule()
{
    const bool settable = m_links.boolean(kHvTROVCapability_LockCamera) != false &&
                          m_links.integer(kHvTROVCapability_MovRecInCardStatus).value_or(0) == 0 &&
                          m_links.integer(kHvTROVCapability_SpotWBMode).value_or(0) == 0 &&
                          m_links.integer(kHvTROVCapability_LiveViewStatus) != 0u &&
                          m_links.integer(kHvTROVCapability_MirrorUpStatus).value_or(0) == 0;
    m_ulOperations = settable ? (m_ulOperations | hv::kOpSet) : (m_ulOperations & ~hv::kOpSet);
}

bool CHvCapLiveViewSelector::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
    } else if (capabilityId == kHvTROVCapability_LiveViewStatus) {
        SetValue(0);
        settableRule();
    } else if (isOneOf(kSettableTriggers, capabilityId)) {
        settableRule();
    } else {
        return true;
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/LiveViewSelector.def"
#undef HV_CLASS
#undef HV_CAPABILITY
