#include "SpotWhiteBalance.h"

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

const HvConfiguredCommandRow kSpotWBMeasure {kHvClassCHvCapSpotWBMeasure, &IHvQK2DeviceControl::MeasureSpotWB,
    "StartSpotWBMesure called", "StartSpotWBMesure failed", false};
const HvConfiguredCommandRow kSpotWBResultDispEnd {kHvClassCHvCapSpotWBResultDispEnd,
    &IHvQK2DeviceControl::EndSpotWBResultDisp, "StartSpotWBResultDispEnd called", "StartSpotWBResultDispEnd failed",
    false};
const HvConfiguredCommandRow kSaveCameraSetting {
    kHvClassCHvCapSaveCameraSetting, &IHvQK2DeviceControl::SaveCameraSetting, nullptr, nullptr, true};

constexpr int32_t kWarningModel = 256;
constexpr int32_t kWarningSpotBlocked = 0x200;

} // namespace

CHvCapSpotWBMeasure::CHvCapSpotWBMeasure()
    : CHvConfiguredCommand(kSpotWBMeasure)
{
}
CHvCapSpotWBResultDispEnd::CHvCapSpotWBResultDispEnd()
    : CHvConfiguredCommand(kSpotWBResultDispEnd)
{
}
CHvCapSaveCameraSetting::CHvCapSaveCameraSetting()
    : CHvConfiguredCommand(kSaveCameraSetting)
{
}

CHvConfiguredCommand::CHvConfiguredCommand(const HvConfiguredCommandRow& row)
    : CHvVendorCapability(row.identity)
    , m_command(row)
{
}

bool CHvConfiguredCommand::initialize()
{
    // Every model takes the configuration.
    auto manager = bindParent();
    return manager && initConfigured(manager.get()) && applyConfiguredRules(true);
}

int32_t CHvConfiguredCommand::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    DevCommand request {};
    if (m_command.spareIdInRecord) {
        request.ulItemID = m_links.spareId();
    }
    if (m_command.startText != nullptr) {
        hvlog::write("%d %d %s %s %d %s", hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "Operation",
            hvvendor::here(), m_command.startText);
    }
    return m_links.call(m_command.action, request, m_error, "Operation", hvvendor::here(), m_command.failureText)
        ? hv::kOpDone
        : hv::kOpFailed;
}

bool CHvConfiguredCommand::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpStart)) {
        return false;
    }
    reportOperations(operations, visibility, eventCall != 0);
    return true;
}

CHvCapSpotWBMode::CHvCapSpotWBMode()
    : CHvVendorCapability(kHvClassCHvCapSpotWBMode)
{
}

bool CHvCapSpotWBMode::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    m_value = m_defaultValue = 0;
    applyConfiguredRules(false);
    return notifySelf(false);
}

bool CHvCapSpotWBMode::WriteValue(IHvUnknown**)
{
    hvlog::write("%d %d %s %s %d Spotwb mode called m_ulValue = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
        m_links.unitName(), "WriteValue", hvvendor::here(), m_value);
    DevCommand command {};
    if (m_value == 1) {
        return m_links.call(&IHvQK2DeviceControl::StartSpotWB, command, m_error, "WriteValue", hvvendor::here(),
            " Error in StartSpotWB(). ");
    }
    return m_links.call(
        &IHvQK2DeviceControl::EndSpotWB, command, m_error, "WriteValue", hvvendor::here(), " Error in EndSpotWB(). ");
}

int32_t CHvCapSpotWBMode::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    const uint32_t bit = CHvCapCommon::bitOf(command);
    if (bit == 0 || bit == hv::kOpStart || bit == hv::kOpGetArray) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    if ((m_ulOperations & bit) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    if (command != hv::kCmdSet) {
        if (dataType != hv::kDataUInt32Ptr || data == nullptr) {
            return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
        }
        *static_cast<uint32_t*>(data) = command == hv::kCmdGet ? m_value : m_defaultValue;
        return hv::kOpDone;
    }
    uint32_t requested = 0;
    if (!unsignedArgument(dataType, data, &requested)) {
        return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
    }
    // Sent even when unchanged: setting 1 twice starts the function twice.
    if (auto failed = storeAndWrite(m_value, requested, task)) {
        return *failed;
    }
    return notifySelf(true) ? hv::kOpDone : hv::kOpFailed;
}

bool CHvCapSpotWBMode::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (m_config.entry().capId != ownId()) {
        return false;
    }
    const uint32_t operations = m_ulOperations;
    if (m_links.modelBit() == kWarningModel && capabilityId == kHvTROVCapability_FlexibleProgram) {
        DevCommand warning {};
        const bool failed = !m_links.call(
            &IHvQK2DeviceControl::GetWarningStatus, warning, m_error, "UpdateObserver", hvvendor::here(), nullptr);
        const bool flag = failed && (warning.lValue & kWarningSpotBlocked) != 0;
        if (flag == m_bWarning) {
            return true;
        }
        m_bWarning = flag;
    }
    configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet);
    if (m_config.enumerationMatched() && m_config.enumerationRefresh() && eventCall != 0) {
        sendEvent(kEventCapChange);
    }
    if ((m_ulOperations & hv::kOpSet) == 0) {
        // Without its set the function counts as off; the camera is not told.
        SetValue(0);
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

bool CHvCapSpotWBMode::SetValue(uint32_t value)
{
    const uint32_t previous = m_value;
    m_value = value;
    if (value == previous) {
        return true;
    }
    if (!notifySelf(true)) {
        return false;
    }
    sendEvent(kEventValueOnly);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/SpotWhiteBalance.def"
#undef HV_CLASS
#undef HV_CAPABILITY
