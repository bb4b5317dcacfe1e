#include "FlashTiming.h"

#include "CameraListedValue.h"
#include "HvHoldRules.h"

#include <limits>

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kAnyIndex = std::numeric_limits<uint32_t>::max();

// A value the list lacks takes the camera's default.
const HvFlashSpeedRow kSyncTime {kHvClassCHvCapFlashSyncTime,
    {&Dc::GetFlashSyncTime, &Dc::SetFlashSyncTime, " Error in GetFlashSyncTime(). ", " Error in SetFlashSyncTime(). ",
        true, kAnyIndex, false, false, true},
    25901, 0, " Error in getting config file values for kHvTROVCapability_FlashSyncTime. ", false};
// 1/60 s to 30 s.
const HvFlashSpeedRow kSlowLimit {kHvClassCHvCapFlashSlowLimit,
    {&Dc::GetFlashSlowLimit, &Dc::SetFlashSlowLimit, " Error in GetFlashSlowLimit(). ",
        " Error in SetFlashSlowLimit(). ", true, kAnyIndex, false, false, true},
    25448, 12, " Error in getting config file values for kHvTROVCapability_FlashSlowLimit. ", true};

} // namespace

CHvCapFlashSyncTime::CHvCapFlashSyncTime()
    : CHvCapFlashSpeed(kSyncTime)
{
}
CHvCapFlashSlowLimit::CHvCapFlashSlowLimit()
    : CHvCapFlashSpeed(kSlowLimit)
{
}

bool CHvCapFlashSpeed::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    if (!m_links.configured()) {
        return initBuiltInPath(manager.get());
    }
    const auto configured = initConfigured(manager.get()) ? takeSpeedList(0) : std::nullopt;
    if (!configured) {
        return false;
    }
    if (m_speed.builtInCount == 0) {
        if (!ReadValue(nullptr)) {
            return false;
        }
    } else {
        // No first read: the configured default is the value, listed or not.
        m_ulIndex = m_ulDefaultIndex;
        m_ulValue = configured->defaultValue.value_or(0);
    }
    return applyConfiguredRules(true) && notifySelf(false);
}

bool CHvCapFlashSpeed::initBuiltInPath(IHvCapabilityManager* manager)
{
    const bool required = !m_speed.watchesMirrorAndMode;
    if (!m_links.bindSiblings(manager,
            {{kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, required},
                {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, required}},
            this, m_error)
        || (m_speed.watchesMirrorAndMode
            && !m_links.bindSiblings(manager, {{kHvTROVCapability_MirrorUpStatus}}, this, m_error))
        || !m_links.bindEventSink(manager, m_error)) {
        return false;
    }
    if (m_speed.watchesMirrorAndMode) {
        m_mode.Initialize(m_parent, m_error, this);
    }
    if (m_speed.builtInCount == 0) {
        if (!takeSpeedList(m_speed.firstResource) || !ReadValue(nullptr)) {
            return false;
        }
    } else {
        m_entries.clear();
        for (uint32_t value = 0; value < m_speed.builtInCount; ++value) {
            m_entries.push_back({value, m_speed.firstResource + value, {}});
        }
        GetPackedStringSize();
        m_ulValue = 0;
        m_ulIndex = m_ulDefaultIndex = 0;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false) && notifySelf(false);
}

std::optional<HvConfiguredList> CHvCapFlashSpeed::takeSpeedList(uint32_t firstResource)
{
    auto configured = takeConfiguredList("SetupEnumData", m_speed.listFailureText, firstResource);
    if (configured) {
        m_ulDefaultIndex = indexOf(configured->values, configured->defaultValue.value_or(0));
    }
    return configured;
}

bool CHvCapFlashSpeed::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (m_speed.watchesMirrorAndMode) {
        return setBitRule(capabilityId, eventCall, kBusyOrModeTriggers,
            [this] {
                return recordingOrSpot() || m_mode.IsModeAboveThree()
                    || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
            });
    }
    return setBitRule(capabilityId, eventCall, kRecordingSpotTriggers, [this] { return recordingOrSpot(); });
}

bool CHvCapFlashSyncTime::SetValue(uint32_t cameraValue)
{
    const uint32_t index = indexOf(entryValues(m_entries), cameraValue);
    if (index >= m_entries.size() || index == m_ulIndex) {
        return true;
    }
    m_ulIndex = index;
    // The shutter speed reads it while it is told.
    m_ulValue = m_entries[index].value;
    if (!notifySelf(true)) {
        return false;
    }
    sendEvent(kEventValueOnly);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/FlashTiming.def"
#undef HV_CLASS
#undef HV_CAPABILITY
