#include "MovieMicrophone.h"

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

// The codes the camera takes; the others it only reports.
constexpr uint32_t kWritableCodes[] = {0, 4, 5};

} // namespace

CHvCapMovieRecMicrophone::CHvCapMovieRecMicrophone()
    : CHvVendorCapability(kHvClassCHvCapMovieRecMicrophone)
{
}

bool CHvCapMovieRecMicrophone::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    m_value = m_defaultValue = 0;
    ReadValue(nullptr);
    if (!applyConfiguredRules(true)) {
        return false;
    }
    if (!notifySelf(false)) {
        hvlog::write("%d %d %s %s %d NotifySubject failed for capability = %d", hvlog::kLevelError,
            hvlog::kCategoryFailure, m_links.unitName(), "Initialize", hvvendor::here(), ownId());
        return false;
    }
    return true;
}

bool CHvCapMovieRecMicrophone::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetMovieRecMicrophone, command, m_error, "ReadValue", hvvendor::here(),
            " Error in  GetMovieRecMicrophone(). ")) {
        return false;
    }
    m_value = static_cast<uint32_t>(command.lValue);
    return true;
}

bool CHvCapMovieRecMicrophone::WriteValue(IHvUnknown**)
{
    if (!isOneOf(kWritableCodes, m_value)) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", " Error : Unsupported value. ") == hv::kOpDone;
    }
    DevCommand command {};
    command.lValue = static_cast<int32_t>(m_value);
    if (!m_links.call(&IHvQK2DeviceControl::SetMovieRecMicrophone, command, m_error, "WriteValue", hvvendor::here(),
            " Error in  SetMovieRecMicrophone. ")) {
        return false;
    }
    // The configured rules look at the new mode.
    UpdateObserver(kHvTROVCapability_MovRecInCardStatus, true);
    return true;
}

bool CHvCapMovieRecMicrophone::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    if (eventCall != 0) {
        if (m_config.enumerationMatched() && m_config.enumerationRefresh()) {
            sendEvent(kEventCapChange);
        }
        if (operations != m_ulOperations) {
            sendEvent(kEventOperationOnly);
        }
    }
    return true;
}

bool CHvCapMovieRecMicrophone::SetValue(uint32_t cameraValue)
{
    if (cameraValue == m_value) {
        return true;
    }
    m_value = cameraValue;
    if (!notifySelf(true)) {
        return false;
    }
    const uint32_t operations = m_ulOperations;
    UpdateObserver(kHvTROVCapability_MovRecInCardStatus, true);
    sendEvent(operations == m_ulOperations ? kEventValueOnly : kEventCapChange);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/MovieMicrophone.def"
#undef HV_CLASS
#undef HV_CAPABILITY
