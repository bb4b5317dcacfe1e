#include "LiveView.h"

#include "HvModuleLog.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kLiveViewOff = 0;
constexpr uint32_t kLiveViewRemote = 3;
constexpr uint32_t kLiveViewCameraOnly = 4;
constexpr int32_t kConnectionPathUncompressed = 2;

} // namespace

CHvCapLiveViewStatus::CHvCapLiveViewStatus()
    : CHvVendorCapability(kHvClassCHvCapLiveViewStatus)
{
}

bool CHvCapLiveViewStatus::initialize()
{
    m_bFirstRead = true;
    auto manager = bindForInitialize(__LINE__);
    if (!manager) {
        return false;
    }
    m_value = m_defaultValue = kLiveViewOff;
    if (m_links.configured()) {
        if (!ReadValue(nullptr)) {
            return false;
        }
        m_config.UpdateObserverForFirstValue(&m_ulOperations, &m_ulVisibility, hv::kOpSet);
        return notifySelf(false);
    }
    if (!m_links.bindEventSink(manager.get(), m_error, __LINE__) || !ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    return notifySelf(false) && setCompression();
}

// Frames travel uncompressed on the direct path; otherwise the model's
// compression.
bool CHvCapLiveViewStatus::setCompression()
{
    DevCommand path {};
    if (!m_links.call(&IHvQK2DeviceControl::GetConnectionPath, path, m_error, "Initialize", __LINE__,
            " Error in  GetConnectionPath(). ")) {
        return false;
    }
    DevCommand compression {};
    compression.lValue = path.lValue == kConnectionPathUncompressed ? 0 : (m_links.modelBit() == 128 ? 4 : 5);
    return m_links.call(&IHvQK2DeviceControl::SetLiveViewImageCompression, compression, m_error, "Initialize", __LINE__,
        " Error in  SetLiveViewImageCompression(). ");
}

bool CHvCapLiveViewStatus::ReadValue(IHvUnknown**)
{
    DevCommand remote {};
    if (!m_links.call(&IHvQK2DeviceControl::GetRemoteLiveViewStatus, remote, m_error, "ReadValue", __LINE__,
            " Error in  GetRemoteLiveViewStatus(). ")) {
        return false;
    }
    DevCommand camera {};
    if (!m_links.call(&IHvQK2DeviceControl::GetCameraLiveViewStatus, camera, m_error, "ReadValue", __LINE__,
            " Error in  GetCameraLiveViewStatus(). ")) {
        return false;
    }
    const uint32_t old = m_value;
    m_value = camera.lValue == 0 ? kLiveViewOff : (remote.lValue == 1 ? kLiveViewRemote : kLiveViewCameraOnly);
    if (m_value != old && !m_bFirstRead) {
        if (!notifySelf(true)) {
            return false;
        }
        sendEvent(kEventValueOnly);
    }
    m_bFirstRead = false;
    hvlog::write("%d %d %s %s %d LiveViewStatus::ReadValue called ulOldValue = %d, m_ulValue = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "ReadValue", __LINE__, old, m_value);
    return true;
}

bool CHvCapLiveViewStatus::WriteValue(IHvUnknown**)
{
    DevCommand command {};
    if (m_value == kLiveViewRemote) {
        return m_links.call(&IHvQK2DeviceControl::StartLiveView, command, m_error, "WriteValue", __LINE__,
            " Error in  StartLiveView(). ");
    }
    if (m_value == kLiveViewOff) {
        return m_links.call(
            &IHvQK2DeviceControl::EndLiveView, command, m_error, "WriteValue", __LINE__, " Error in  EndLiveView(). ");
    }
    failWith(hv::kErrRange, __LINE__, "WriteValue", nullptr);
    return false;
}

int32_t CHvCapLiveViewStatus::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    auto needs = [&](uint32_t bit) -> int32_t {
        if ((m_ulOperations & bit) == 0) {
            return failWith(hv::kErrNotSupported, __LINE__, "Operation", nullptr);
        }
        return 0;
    };
    switch (command) {
    case hv::kCmdSet: {
        if (needs(hv::kOpSet) != 0) {
            return hv::kOpFailed;
        }
        uint32_t requested = 0;
        if (!unsignedArgument(dataType, data, &requested)) {
            return failWith(hv::kErrDataType, __LINE__, "Operation", nullptr);
        }
        if (auto failed = storeAndWrite(m_value, requested, task)) {
            return *failed;
        }
        ReadValue(task);
        return notifySelf(true) ? hv::kOpDone : hv::kOpFailed;
    }
    case hv::kCmdGetDefault:
    case hv::kCmdGet: {
        if (needs(command == hv::kCmdGet ? hv::kOpGet : hv::kOpGetDefault) != 0) {
            return hv::kOpFailed;
        }
        if (dataType != hv::kDataUInt32Ptr || data == nullptr) {
            return failWith(hv::kErrDataType, __LINE__, "Operation", nullptr);
        }
        if (command == hv::kCmdGetDefault) {
            *static_cast<uint32_t*>(data) = m_defaultValue;
            return hv::kOpDone;
        }
        const uint32_t before = m_value;
        if (!ReadValue(task) && m_error.GetErrorKind() != hv::kErrBusy) {
            return hv::kOpFailed;
        }
        *static_cast<uint32_t*>(data) = m_value;
        if (m_value != before && !notifySelf(true)) {
            return hv::kOpFailed;
        }
        return hv::kOpDone;
    }
    default:
        return failWith(hv::kErrNotSupported, __LINE__, "Operation", nullptr);
    }
}

bool CHvCapLiveViewStatus::SetValue(uint32_t)
{
    hvlog::write("%d %d %s %s %d LiveViewStatus::SetValue called", hvlog::kLevelError, hvlog::kCategoryFailure,
        m_links.unitName(), "SetValue", __LINE__);
    return ReadValue(nullptr);
}

CHvCapLiveViewProhibit::CHvCapLiveViewProhibit()
    : CHvVendorCapability(kHvClassCHvCapLiveViewProhibit)
{
}

bool CHvCapLiveViewProhibit::initialize()
{
    // Every model takes its operations and texts from the configuration.
    auto manager = bindParent(__LINE__);
    if (!manager
        || !initConfiguration(__LINE__, "Error in CHvCapLiveViewProhibit CHvReadOnlyCommonConfig::Initialize().")
        || !m_links.bindEventSink(manager.get(), m_error, __LINE__)) {
        return false;
    }
    m_value = m_defaultValue = 0;
    return true;
}

bool CHvCapLiveViewProhibit::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetLiveViewCondition, command, m_error, "ReadValue", __LINE__,
            " Error in GetLiveViewCondition(). ")) {
        return false;
    }
    m_value = static_cast<uint32_t>(command.lValue);
    return true;
}

CHvCapInfoDisplayErrStatus::CHvCapInfoDisplayErrStatus()
    : CHvVendorCapability(kHvClassCHvCapInfoDisplayErrStatus)
{
}

bool CHvCapInfoDisplayErrStatus::initialize()
{
    auto manager = bindParent(__LINE__);
    if (!manager || !m_links.bindEventSink(manager.get(), m_error, __LINE__)) {
        return false;
    }
    m_value = m_defaultValue = false;
    applyIdentity();
    return true;
}

bool CHvCapInfoDisplayErrStatus::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(
            &IHvQK2DeviceControl::GetInfoDisplayErrStatus, command, m_error, "ReadValue", __LINE__, nullptr)) {
        return false;
    }
    m_value = command.lValue == 1;
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/LiveView.def"
#undef HV_CLASS
#undef HV_CAPABILITY
