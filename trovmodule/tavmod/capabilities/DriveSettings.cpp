/*
 * Keeps two drive settings in step with the camera and withdraws their set permission while a
 * recording or a spot white balance measurement runs. Both can bind the same two siblings, whose
 * changes come back through updateObserver, where the permission is worked out again. The shooting
 * speed has a fixed list and the built-in rule alone; the exposure delay first asks whether the
 * model layer supplies its rules. Siblings and event sink are bound before the first update runs.
 */
#include "DriveSettings.h"

#include "CameraListedValue.h"
#include "HvHoldRules.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;
using Entry = CHvCapEnumPackedString::Entry;

// Camera value n is 9 - n frames a second; 0 to 3 are not offered.
const Entry kShootingSpeeds[] = {
    {4, 16105, {}}, {5, 16106, {}}, {6, 16107, {}}, {7, 16108, {}}, {8, 16109, {}}};
constexpr uint32_t kThreeFramesASecond = 6;

// A value the list lacks takes the camera's default.
const HvLabelledListAccess kSpeedAccess {
    &Dc::GetShootingSpeed, &Dc::SetShootingSpeed, " Error in GetShootingSpeed(). ", " Error in SetShootingSpeed(). ",
    true, std::numeric_limits<uint32_t>::max(), true};

constexpr SiblingSpec kIdleSiblings[] = {
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
};

} // namespace

CHvCapShootingSpeed::CHvCapShootingSpeed()
    : CHvLabelledList(kHvClassCHvCapShootingSpeed, kSpeedAccess)
{
}

// No first read: three frames a second until the camera is asked.
bool CHvCapShootingSpeed::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindSiblings(manager.get(), kIdleSiblings, this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    m_entries.assign(std::begin(kShootingSpeeds), std::end(kShootingSpeeds));
    GetPackedStringSize();
    m_ulValue = kThreeFramesASecond;
    // Camera value 6 sits at position 2 of 4, 5, 6, 7, 8; value and index have to name the same
    // entry.
    m_ulIndex = m_ulDefaultIndex = indexOf(entryValues(m_entries), kThreeFramesASecond);
    applyIdentity();
    // Runs the recording rule once, without an event, so the permission fits the camera's state
    // from the start.
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

bool CHvCapShootingSpeed::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return builtInSetBitRule(capabilityId, eventCall, kRecordingSpotTriggers, [this] { return recordingOrSpot(); });
}

CHvCapExposureDelayEx::CHvCapExposureDelayEx()
    : CHvVendorCapability(kHvClassCHvCapExposureDelayEx)
{
}

// Both paths read the camera before any rule is applied, and a failed read fails the whole
// initialization. Only the path without configured rules binds the recording and spot siblings
// from the table above.
bool CHvCapExposureDelayEx::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        return ReadValue(nullptr) && applyConfiguredRules(true);
    }
    if (!m_links.bindSiblings(manager.get(), kIdleSiblings, this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error) || !ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

// Value and default pass unchecked.
bool CHvCapExposureDelayEx::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(
            &Dc::GetExposureDelayEx, command, m_error, "ReadValue", hvvendor::here(), " Error in GetExposureDelay")) {
        return false;
    }
    // The signed answer is converted without a range check: -1 would become 4294967295.
    m_value = static_cast<uint32_t>(command.lValue);
    m_defaultValue = static_cast<uint32_t>(command.lDefault);
    return true;
}

bool CHvCapExposureDelayEx::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetExposureDelayEx, m_value, hvvendor::here());
}

bool CHvCapExposureDelayEx::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    // Configured rules replace the built-in recording rule; the two are never combined.
    if (m_links.configured()) {
        return configuredReportUpdate(capabilityId, eventCall);
    }
    return builtInSetBitRule(capabilityId, eventCall, kRecordingSpotTriggers, [this] { return recordingOrSpot(); });
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/DriveSettings.def"
#undef HV_CLASS
#undef HV_CAPABILITY
