/*
 * Sends power zoom requests to the camera and shows the set operation only while the lens reports
 * power zoom. A request is copied into m_drive, told to the observers and sent as three parameters
 * of one command. Availability takes a separate path: updateObserver applies the configured rules,
 * then asks the camera about the lens, which has the last word. initialize makes the first such
 * pass once the parent and configuration are bound.
 */
#include "PowerZoom.h"

#include <cstring>

#include "HvModuleLog.h"

using namespace hvvendor;

namespace {

// Tested as a mask: a lens value of 0x4001 passes, 0x2000 does not.
constexpr uint32_t kLensPowerZoom = 0x4000;

} // namespace

CHvCapPowerZoomDrive::CHvCapPowerZoomDrive()
    : CHvVendorCapability(kHvClassCHvCapPowerZoomDrive)
{
}

bool CHvCapPowerZoomDrive::initialize()
{
    // Every model takes the configuration.
    auto manager = bindParent();
    return manager && initConfigured(manager.get()) && applyConfiguredRules(true);
}

bool CHvCapPowerZoomDrive::SetValue(const void* value)
{
    // A null pointer keeps the record as it was, yet the observers are still told. Otherwise the
    // buffer must hold a whole record, as its size is not passed.
    if (value != nullptr) {
        std::memcpy(&m_drive, value, sizeof m_drive);
    }
    return notifySelf(true);
}

int32_t CHvCapPowerZoomDrive::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    // Checked before either command, because both copy a full record from data.
    if (dataType != hv::kDataGeneric || data == nullptr) {
        hvlog::write("%d %d %s %s %d PowerZoomDrive UnexpectedDataType. ulDatatype = %d", hvlog::kLevelError,
            hvlog::kCategoryFailure, m_links.unitName(), "Operation", hvvendor::here(), dataType);
        return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
    }
    if (command == hv::kCmdGet && (m_ulOperations & hv::kOpGet) != 0) {
        // A get keeps the record it is handed (its observers hear of it) and
        // hands it back; the camera is not asked.
        SetValue(data);
        std::memcpy(data, &m_drive, sizeof m_drive);
        return hv::kOpDone;
    }
    // A set is sent whatever the set bit says; only get looks at its bit.
    if (command != hv::kCmdSet) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    SetValue(data);
    DevCommand request {};
    request.ulItemID = m_links.spareId();
    request.dwParam1 = m_drive.drive;
    request.dwParam2 = m_drive.direction;
    request.dwParam3 = m_drive.speed;
    hvlog::write("%d %d %s %s %d PowerZoomDrive ulPowerZoomDrive = %d, ulDriveDirection = %d, ulDriveSpeed = %d",
        hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "Operation", hvvendor::here(), m_drive.drive,
        m_drive.direction, m_drive.speed);
    // Busy counts as done and is not logged; other error kinds give kOpFailed.
    if (m_links.call(&IHvQK2DeviceControl::PowerZoomDrive, request, m_error, "Operation", hvvendor::here(), nullptr)
        || m_error.GetErrorKind() == hv::kErrBusy) {
        return hv::kOpDone;
    }
    m_links.logFailure("Operation", hvvendor::here(), " Error in  PowerZoom(). ");
    return hv::kOpFailed;
}

bool CHvCapPowerZoomDrive::readLensType()
{
    DevCommand command {};
    // A failed read and a lens without the bit both come back as false, so either one takes the
    // set bit away. On failure m_ulLensInfo keeps its last value.
    if (!m_links.call(&IHvQK2DeviceControl::GetLensInfo_D0E2, command, m_error, "ReadLensType", hvvendor::here(),
            " Error in GetLensTypeStatus(). ")) {
        return false;
    }
    m_ulLensInfo = static_cast<uint32_t>(command.lValue);
    return (m_ulLensInfo & kLensPowerZoom) != 0;
}

bool CHvCapPowerZoomDrive::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (m_config.entry().capId != ownId()) {
        return false;
    }
    // Without a configured rule the lens alone decides.
    if (!m_config.UpdateObserver(capabilityId, eventCall, &m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
        m_ulOperations |= hv::kOpSet;
    }
    // This runs after the rules, so it can only remove the set bit: a rule that leaves set on is
    // overruled when the lens value is 0.
    if (!readLensType()) {
        m_ulOperations &= ~hv::kOpSet;
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0, kEventCapChange);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/PowerZoom.def"
#undef HV_CLASS
#undef HV_CAPABILITY
