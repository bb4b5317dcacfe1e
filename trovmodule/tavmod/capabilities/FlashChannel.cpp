#include "FlashChannel.h"

#include "HvConfiguredList.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kChannels[] = {1, 2, 3, 4};
constexpr uint32_t kFirstChannel = 1;
// The camera's answer while no channel can be chosen.
constexpr uint32_t kNoChannel = 255;

} // namespace

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/FlashChannel.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapOpticalMultipleFlashChannel::CHvCapOpticalMultipleFlashChannel()
    : CHvRereadValue(kHvClassCHvCapOpticalMultipleFlashChannel)
{
}

bool CHvCapOpticalMultipleFlashChannel::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    const auto configured = hvConfiguredList(m_links.modelBit(), ownId());
    uint32_t shown = kFirstChannel;
    if (configured) {
        // The model layer's default places the indices only; the camera's
        // value is what the read tells.
        m_values = configured->values;
        shown = configured->defaultValue.value_or(m_values.front());
    } else {
        m_links.logFailure("Initialize", hvvendor::here(),
            " Error in getting config file values for kHvTROVCapability_OpticalMultipleFlashChannel. ");
        m_values.assign(std::begin(kChannels), std::end(kChannels));
        m_ulCameraValue = m_ulRawValue = kFirstChannel;
    }
    m_ulIndex = m_ulDefaultIndex = indexOrFallback(m_values, shown, nullptr);
    ReadValue(nullptr);
    return applyConfiguredRules(true);
}

bool CHvCapOpticalMultipleFlashChannel::holdWhenUnavailable()
{
    return (m_ulRawValue == kNoChannel || !m_bCameraSettable) && allowOperation(hv::kOpSet, false);
}

bool CHvCapOpticalMultipleFlashChannel::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(&Dc::GetOpticalMultipleFlashChannel, command, m_error, "ReadValue", hvvendor::here(),
            " Error in GetOpticalMultipleFlashChannel(). ")) {
        return false;
    }
    m_bCameraSettable = command.ucGetSet != 0;
    m_ulRawValue = static_cast<uint32_t>(command.lValue);
    if (m_ulRawValue != kNoChannel) {
        m_ulCameraValue = indexOf(m_values, m_ulRawValue) < m_values.size() ? m_ulRawValue : kFirstChannel;
        m_ulIndex = indexOrFallback(m_values, m_ulCameraValue, nullptr);
    }
    if (holdWhenUnavailable()) {
        sendEvent(kEventCapChange);
    }
    return true;
}

bool CHvCapOpticalMultipleFlashChannel::WriteValue(IHvUnknown**)
{
    m_ulCameraValue = m_values[m_ulIndex];
    return writeUnsigned(&Dc::SetOpticalMultipleFlashChannel, m_ulCameraValue, hvvendor::here(),
        " Error in SetOpticalMultipleFlashChannel(). ");
}

// The entry's rules first (without any, the set bit is granted), then the
// camera's own state.
bool CHvCapOpticalMultipleFlashChannel::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (m_config.entry().capId != ownId()) {
        return false;
    }
    const uint32_t operations = m_ulOperations;
    if (!m_config.UpdateObserver(capabilityId, eventCall, &m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
        m_ulOperations |= hv::kOpSet;
    }
    holdWhenUnavailable();
    if (m_config.enumerationMatched() && m_config.enumerationRefresh()) {
        ReadValue(nullptr);
        if (eventCall != 0) {
            sendEvent(kEventCapChange);
        }
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}
