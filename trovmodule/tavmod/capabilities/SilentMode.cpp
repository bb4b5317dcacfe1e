#include "SilentMode.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvCodeListRow kSilentMode {kHvClassCHvCapSilentMode, &Dc::GetSilentMode, &Dc::SetSilentMode,
    "Failed in GetSilentMode", "Failed in SetSilentMode", nullptr, "%d %d %s %s %d m_ulValue = %d",
    "Failed in NotifySubject"};

} // namespace

bool CHvCapSilentMode::initialize()
{
    // On the configuration path the entry and the event sink are bound here.
    auto manager = bindForInitialize();
    if (manager && m_links.configured()) {
        SetupEnumData();
        applyConfiguredRules(false);
        return true;
    }
    if (!manager) {
        return false;
    }
    // Built-in models bind through the generic capability unit: its number
    // goes with these failures.
    if (!bindSiblingsAndSink(manager.get(), {{kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true}})) {
        int32_t kind = 0;
        uint32_t code = 0;
        int32_t sub = 0;
        m_error.GetError(&kind, &code, &sub);
        m_error.SetError(kind, (kBasicsUnit << 16) | (code & 0xFFFF), sub);
        return false;
    }
    SetupEnumData();
    applyIdentity();
    return updateObserver(kHvTROVCapability_SpotWBMode, 0)
        && hvNotifyOrLog(m_row, m_links, "Initialize", hvvendor::here(), notifySelf(false));
}

// Built-in models: a new live-view shooting mode reads the list again, a
// spot measurement takes the set away.
bool CHvCapSilentMode::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (m_links.configured()) {
        return configuredRefresh(capabilityId, eventCall, true);
    }
    const uint32_t value = m_ulCameraValue;
    const uint32_t operations = m_ulOperations;
    if (capabilityId == kHvTROVCapability_LiveViewPhotoShootingMode) {
        SetupEnumData();
    } else if (capabilityId == kHvTROVCapability_SpotWBMode) {
        if (m_links.integerIs(kHvTROVCapability_SpotWBMode, 1)) {
            m_ulOperations &= ~hv::kOpSet;
        } else {
            m_ulOperations |= hv::kOpSet;
        }
    } else {
        return true;
    }
    tellUpdate(operations, value, eventCall);
    return true;
}

// The watchers hear of a written mode here and again from the base's set.
bool CHvCapSilentMode::WriteValue(IHvUnknown** task)
{
    return CHvCameraCodeList::WriteValue(task) && notifySelf(true);
}

CHvCapSilentMode::CHvCapSilentMode()
    : CHvCameraCodeList(kSilentMode)
{
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/SilentMode.def"
#undef HV_CLASS
#undef HV_CAPABILITY
