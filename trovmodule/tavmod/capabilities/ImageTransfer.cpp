#include "ImageTransfer.h"

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kSaveToCardAndComputer = 2;

// RAW and RAW + JPEG qualities that make pairs.
bool pairQuality(std::optional<uint32_t> code)
{
    return code.has_value() && *code >= 8 && *code <= 13;
}

} // namespace

CHvCapRawJpegTransferStatus::CHvCapRawJpegTransferStatus()
    : CHvVendorCapability(kHvClassCHvCapRawJpegTransferStatus)
{
}

bool CHvCapRawJpegTransferStatus::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    // A camera the module does not fully support never takes the setting.
    m_bFullySupported = QueryModelVariant() != 0;
    m_value = m_defaultValue = false;
    if (m_links.configured()) {
        return applyConfiguredRules(true);
    }
    // A required sibling the camera lacks is named; one that refuses is not.
    if (!m_links.bindSiblings(manager.get(),
            {{kHvTROVCapability_SaveMedia, SiblingKind::Integer, true, true,
                 " Error in getting kHvTROVCapability_SaveMedia(). "},
                {kHvTROVCapability_CompressionLevel, SiblingKind::Integer, true, true,
                    " Error in getting kHvTROVCapability_CompressionLevel(). "},
                {kHvTROVCapability_MirrorUpStatus}},
            this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_SaveMedia, false);
}

bool CHvCapRawJpegTransferStatus::WriteValue(IHvUnknown**)
{
    DevCommand command {};
    command.lValue = m_value ? 1 : 0;
    hvlog::write("%d %d %s %s %d CHvCapRawJpegTransferStatus vDevCommand.lValue = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "WriteValue", hvvendor::here(), command.lValue);
    return m_links.call(&IHvQK2DeviceControl::SetRawJpegTransferStatus, command, m_error, "WriteValue", hvvendor::here(),
        " Error in SetCancelImageSDram(). ");
}

bool CHvCapRawJpegTransferStatus::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        if (m_config.entry().observerRules.empty() && m_config.entry().combineRules.empty()) {
            m_ulOperations |= hv::kOpSet;
        }
        if (!m_bFullySupported) {
            m_ulOperations &= ~hv::kOpSet;
        }
        reportOperations(operations, visibility, eventCall != 0);
        return true;
    }
    if (capabilityId == kHvTROVCapability_CompressionLevel || capabilityId == kHvTROVCapability_MirrorUpStatus
        || capabilityId == kHvTROVCapability_SaveMedia) {
        const bool applicable = m_links.integerIs(kHvTROVCapability_SaveMedia, kSaveToCardAndComputer)
            && pairQuality(m_links.integer(kHvTROVCapability_CompressionLevel))
            && !m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
        m_ulVisibility
            = applicable ? (m_ulVisibility & ~kVisibilityWithdrawn) : (m_ulVisibility | kVisibilityWithdrawn);
    }
    if (!m_bFullySupported) {
        m_ulOperations &= ~hv::kOpSet;
        if (eventCall != 0) {
            sendEvent(kEventOperationOnly);
        }
    }
    if (visibility != m_ulVisibility && eventCall != 0) {
        sendEvent(kEventCapChange);
    }
    return true;
}

CHvCapRetractableLensWarningStatus::CHvCapRetractableLensWarningStatus()
    : CHvVendorCapability(kHvClassCHvCapRetractableLensWarningStatus)
{
}

bool CHvCapRetractableLensWarningStatus::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    m_value = m_defaultValue = false;
    if (m_links.configured()) {
        // This path never sends an event: no event sink.
        return initConfiguration() && ReadValue(nullptr) && notifySelf(false);
    }
    if (!m_links.bindEventSink(manager.get(), m_error) || !ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    return notifySelf(false);
}

bool CHvCapRetractableLensWarningStatus::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetRetractableLensWarningStatus, command, m_error, "ReadValue", hvvendor::here(),
            " Error in GetRetractLensStatus(). ")) {
        return false;
    }
    m_value = command.lValue == 1;
    return true;
}

bool CHvCapRetractableLensWarningStatus::SetValue(uint32_t cameraValue)
{
    const bool next = cameraValue == 1;
    if (next == m_value) {
        return true;
    }
    m_value = next;
    return notifySelf(true);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ImageTransfer.def"
#undef HV_CLASS
#undef HV_CAPABILITY
