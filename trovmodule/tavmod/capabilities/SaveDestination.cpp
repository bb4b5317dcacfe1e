#include "SaveDestination.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kSpotWBMode = kHvTROVCapability_SpotWBMode;
constexpr uint32_t kMovRecInCardStatus = kHvTROVCapability_MovRecInCardStatus;
constexpr uint32_t kMirrorUpStatus = kHvTROVCapability_MirrorUpStatus;
constexpr uint32_t kLiveViewStatus = kHvTROVCapability_LiveViewStatus;
constexpr uint32_t kLiveViewSelector = kHvTROVCapability_LiveViewSelector;

} // namespace

// ---- save destination

CHvCapSaveMedia::CHvCapSaveMedia()
    : CHvVendorCapability(kHvClassCHvCapSaveMedia)
{
}

bool CHvCapSaveMedia::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    m_value = m_defaultValue = 0;
    if (m_links.configured()) {
        return ReadValue(nullptr) && applyConfiguredRules(true) && notifySelf(false);
    }
    // Its information is written only once the camera has answered.
    setIdentity(0, 0, 0, 0);
    if (!bindSiblingsAndSink(manager.get(), {{kSpotWBMode}, {kMovRecInCardStatus}, {kMirrorUpStatus}})) {
        return false;
    }
    if (!ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    UpdateObserver(kMovRecInCardStatus, false);
    return notifySelf(false);
}

bool CHvCapSaveMedia::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetSaveMedia, command, m_error, "ReadValue", hvvendor::here(),
            " Error in GetRecordingMedia(). ")) {
        return false;
    }
    m_value = static_cast<uint32_t>(command.lValue);
    return true;
}

bool CHvCapSaveMedia::WriteValue(IHvUnknown**)
{
    DevCommand command {};
    command.lValue = static_cast<int32_t>(m_value);
    return m_links.call(&IHvQK2DeviceControl::SetSaveMedia, command, m_error, "WriteValue", hvvendor::here(),
        " Error in SetRecordingMedia(). ");
}

bool CHvCapSaveMedia::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t before = m_ulOperations;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
    } else {
        if (capabilityId != kMovRecInCardStatus && capabilityId != kSpotWBMode && capabilityId != kMirrorUpStatus) {
            return true;
        }
        const bool blocked = m_links.integerIs(kMovRecInCardStatus, 1) || m_links.integerIs(kSpotWBMode, 1)
            || m_links.integerIs(kMirrorUpStatus, 1);
        m_ulOperations = blocked ? (m_ulOperations & ~hv::kOpSet) : (m_ulOperations | hv::kOpSet);
    }
    reportOperations(before, m_ulVisibility, eventCall != 0);
    return true;
}

// ---- release without card

CHvCapShootNoCard::CHvCapShootNoCard()
    : CHvVendorCapability(kHvClassCHvCapShootNoCard)
{
}

bool CHvCapShootNoCard::initialize()
{
    // Every model takes the configuration.
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    m_value = m_defaultValue = true;
    return applyConfiguredRules(true);
}

bool CHvCapShootNoCard::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetShootNoCard, command, m_error, "ReadValue", hvvendor::here(),
            " Error in GetReleaseNoCF(). ")) {
        return false;
    }
    m_value = command.lValue == 0;
    return true;
}

bool CHvCapShootNoCard::WriteValue(IHvUnknown**)
{
    DevCommand command {};
    command.lValue = m_value ? 0 : 1;
    return m_links.call(&IHvQK2DeviceControl::SetShootNoCard, command, m_error, "WriteValue", hvvendor::here(),
        " Error in SetReleaseNoCF(). ");
}

bool CHvCapShootNoCard::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t before = m_ulOperations;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    reportOperations(before, m_ulVisibility, eventCall != 0);
    return true;
}

bool CHvCapShootNoCard::SetValue(uint32_t cameraValue)
{
    const bool next = cameraValue == 0;
    if (next == m_value) {
        return true;
    }
    m_value = next;
    return notifySelf(true);
}

// ---- movie recording to the card

CHvCapMovRecInCardStatus::CHvCapMovRecInCardStatus()
    : CHvVendorCapability(kHvClassCHvCapMovRecInCardStatus)
{
}

bool CHvCapMovRecInCardStatus::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    m_value = m_defaultValue = 0;
    if (m_links.configured()) {
        applyConfiguredRules(false);
        return notifySelf(false);
    }
    if (!bindSiblingsAndSink(manager.get(),
            {{kLiveViewStatus, SiblingKind::Integer, true, true}, {kLiveViewSelector, SiblingKind::Integer, true, true},
                {kSpotWBMode, SiblingKind::Integer, true, true}})) {
        return false;
    }
    applyIdentity();
    UpdateObserver(kLiveViewStatus, false);
    return notifySelf(false);
}

int32_t CHvCapMovRecInCardStatus::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    switch (command) {
    case hv::kCmdSet: {
        if ((m_ulOperations & hv::kOpSet) == 0) {
            return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
        }
        uint32_t requested = 0;
        if (!unsignedArgument(dataType, data, &requested)) {
            return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
        }
        if (requested == m_value) {
            return hv::kOpDone;
        }
        const uint32_t previous = m_value;
        m_value = requested;
        if (!WriteValue(task)) {
            const int32_t kind = m_error.GetErrorKind();
            if (kind == 150 || kind == 151 || kind == 152) {
                // The camera took the command in part: the state stays.
                notifySelf(true);
                return hv::kOpFailed;
            }
            m_value = previous;
            return kind == hv::kErrBusy ? hv::kOpDone : hv::kOpFailed;
        }
        if (m_value == 0) {
            // After a stop the state stays 1 until the camera reports the end.
            m_value = 1;
        }
        if (m_value != requested) {
            return notifySelf(true) ? hv::kOpDone : hv::kOpFailed;
        }
        return hv::kOpDone;
    }
    case hv::kCmdGet:
        if ((m_ulOperations & hv::kOpGet) == 0) {
            return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
        }
        if (dataType != hv::kDataUInt32Ptr || data == nullptr) {
            return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
        }
        ReadValue(task);
        *static_cast<uint32_t*>(data) = m_value;
        return hv::kOpDone;
    case hv::kCmdGetDefault:
        if ((m_ulOperations & hv::kOpGetDefault) == 0) {
            return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
        }
        if (dataType != hv::kDataUInt32Ptr || data == nullptr) {
            return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
        }
        *static_cast<uint32_t*>(data) = m_defaultValue;
        return hv::kOpDone;
    default:
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
}

bool CHvCapMovRecInCardStatus::WriteValue(IHvUnknown**)
{
    DevCommand command {};
    if (m_value == 1) {
        return m_links.call(&IHvQK2DeviceControl::StartMovieRecInCard, command, m_error, "WriteValue", hvvendor::here(),
            " Error in StartMovRecInCard(). ");
    }
    if (m_value == 0) {
        return m_links.call(&IHvQK2DeviceControl::EndMovieRecInCard, command, m_error, "WriteValue", hvvendor::here(),
            " Error in EndMovRecInCard(). ");
    }
    failWith(hv::kErrRange, hvvendor::here(), "WriteValue", " Error :  writting InvalidValue for MovRecInCardStatus. ");
    return false;
}

bool CHvCapMovRecInCardStatus::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t before = m_ulOperations;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        reportOperations(before, m_ulVisibility, eventCall != 0);
        return true;
    }
    if (capabilityId != kLiveViewStatus && capabilityId != kLiveViewSelector && capabilityId != kSpotWBMode) {
        return true;
    }
    const bool allowed = m_links.integer(kLiveViewStatus).value_or(0) != 0 && m_links.integerIs(kLiveViewSelector, 1)
        && m_links.integerIs(kSpotWBMode, 0);
    m_ulOperations = allowed ? (m_ulOperations | hv::kOpSet) : (m_ulOperations & ~hv::kOpSet);
    reportOperations(before, m_ulVisibility, eventCall != 0, kEventCapChange);
    return true;
}

bool CHvCapMovRecInCardStatus::SetValue(uint32_t cameraValue)
{
    if (cameraValue == m_value) {
        return true;
    }
    m_value = cameraValue;
    if (!notifySelf(true)) {
        return false;
    }
    sendEvent(kEventValueOnly);
    return true;
}

// ---- movie recording prohibition

CHvCapMovRecInCardProhibit::CHvCapMovRecInCardProhibit()
    : CHvVendorCapability(kHvClassCHvCapMovRecInCardProhibit)
{
}

bool CHvCapMovRecInCardProhibit::initialize()
{
    // Every model takes the configuration, which replaces the built-in get.
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    applyIdentity();
    if (!initConfigured(manager.get())) {
        return false;
    }
    m_value = m_defaultValue = 0;
    m_bInitialising = true;
    ReadValue(nullptr);
    m_bInitialising = false;
    return applyConfiguredRules(true) && notifySelf(false);
}

bool CHvCapMovRecInCardProhibit::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetMovRecInCardProhibit, command, m_error, "ReadValue", hvvendor::here(),
            " Error in GetMovRecInCardProhibit(). ")) {
        return false;
    }
    const auto next = static_cast<uint32_t>(command.lValue);
    if (next != m_value && !m_bInitialising) {
        // Observers learn of the new report before it is stored: they
        // compare against the old one.
        if (!notifySelf(true)) {
            return false;
        }
    }
    m_value = next;
    return true;
}

bool CHvCapMovRecInCardProhibit::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t before = m_ulOperations;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpGet)) {
        return false;
    }
    if (eventCall != 0) {
        if (m_config.enumerationMatched() && m_config.enumerationRefresh()) {
            sendEvent(kEventCapChange);
        }
        if (before != m_ulOperations) {
            sendEvent(kEventOperationOnly);
        }
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/SaveDestination.def"
#undef HV_CLASS
#undef HV_CAPABILITY
