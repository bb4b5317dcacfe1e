#include "CameraLock.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

CHvCapLockCamera::CHvCapLockCamera()
    : CHvVendorCapability(kHvClassCHvCapLockCamera)
{
}

bool CHvCapLockCamera::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    m_value = m_defaultValue = false;
    if (m_links.configured()) {
        if (!ReadValue(nullptr)) {
            return false;
        }
        applyConfiguredRules(false);
        return notifySelf(false);
    }
    if (!m_links.bindSiblings(manager.get(),
            {{kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true,
                " Error in getting kHvTROVCapability_MovRecInCardStatus. "}},
            this, m_error)) {
        return false;
    }
    if (!m_links.bindEventSink(manager.get(), m_error, " Error in getting kHvTROVCapability_EventProc. ")) {
        return false;
    }
    if (!ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false) && notifySelf(false);
}

int32_t CHvCapLockCamera::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (command != hv::kCmdSet) {
        return CHvCapBoolean::Operation(command, dataType, data, task);
    }
    if ((m_ulOperations & hv::kOpSet) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    bool requested = false;
    if (dataType == hv::kDataBoolValue) {
        requested = (reinterpret_cast<uintptr_t>(data) & 0xFF) == 1;
    } else if (dataType == hv::kDataBoolPtr && data != nullptr) {
        requested = *static_cast<const uint8_t*>(data) == 1;
    } else {
        return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
    }
    // A repeated lock sends the command again.
    const bool previous = m_value;
    if (auto failed = storeAndWrite(m_value, requested, task)) {
        return *failed;
    }
    if (m_value != previous && !notifySelf(true)) {
        return hv::kOpFailed;
    }
    return hv::kOpDone;
}

bool CHvCapLockCamera::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetLockCamera, command, m_error, "ReadValue", hvvendor::here(),
            " Error in  GetLockCameraStatus(). ")) {
        return false;
    }
    m_value = command.lValue > 0;
    return true;
}

bool CHvCapLockCamera::WriteValue(IHvUnknown**)
{
    DevCommand command {};
    command.lValue = m_value ? 1 : 0;
    return m_links.call(m_value ? &IHvQK2DeviceControl::LockCamera : &IHvQK2DeviceControl::UnLockCamera, command,
        m_error, "WriteValue", hvvendor::here(), " Error in  LockCamera()/UnLockCamera(). ");
}

bool CHvCapLockCamera::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        reportOperations(operations, m_ulVisibility, eventCall != 0, kEventCapChange);
        if (m_config.enumerationMatched()) {
            ReadValue(nullptr);
            return notifySelf(false);
        }
        return true;
    }
    if (capabilityId != kHvTROVCapability_MovRecInCardStatus) {
        return true;
    }
    recordingRule(eventCall);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/CameraLock.def"
#undef HV_CLASS
#undef HV_CAPABILITY
