/*
 * Keeps the camera's lens number and default from the last read and sends the kept number on a
 * write; recording and spot white balance rule its set bit.
 */
#include "ManualLensNumber.h"

#include "HvHoldRules.h"

using namespace hvvendor;

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ManualLensNumber.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapManualSetLensNo::CHvCapManualSetLensNo()
    : CHvVendorCapability(kHvClassCHvCapManualSetLensNo)
{
}

// The same built-in path on every model; a camera that cannot tell its lens
// number does not offer the capability.
bool CHvCapManualSetLensNo::initialize()
{
    auto manager = bindParent();
    if (!manager
        || !bindSiblingsAndSink(manager.get(),
            {{kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
                {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true}})
        || !ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    // The rule pass is run by hand so that a recording already under way at connect counts before
    // the watchers are told; if it fails, nobody is told and the capability is not offered.
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false) && notifySelf(false);
}

// The camera judges the number: none is refused here.
bool CHvCapManualSetLensNo::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(
            &IHvQK2DeviceControl::GetAperture_D093, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    // Both members change only after a successful call, so a failed read leaves the last known
    // number and default in place for the next write.
    m_value = static_cast<uint32_t>(command.lValue);
    m_defaultValue = static_cast<uint32_t>(command.lDefault);
    return true;
}

bool CHvCapManualSetLensNo::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&IHvQK2DeviceControl::SetAperture_D093, m_value, hvvendor::here());
}

bool CHvCapManualSetLensNo::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return builtInSetBitRule(capabilityId, eventCall, kRecordingSpotTriggers, [this] { return recordingOrSpot(); });
}
