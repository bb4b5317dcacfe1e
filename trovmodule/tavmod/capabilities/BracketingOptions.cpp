#include "BracketingOptions.h"

#include "CameraListedValue.h"
#include "HvHoldRules.h"

#include <limits>

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kOrderLabels = 13801;
constexpr uint32_t kVaryLabels = 13901;
constexpr uint32_t kAnyIndex = std::numeric_limits<uint32_t>::max();

const HvLabelledListAccess kOrderAccess {&Dc::GetBracketingOrder, &Dc::SetBracketingOrder,
    " Error in GetBracketingOrder(). ", " Error in SetBracketingOrder(). ", false, kAnyIndex, false, true};
const HvLabelledListAccess kVaryAccess {&Dc::GetBracketingVary_D078, &Dc::SetBracketingVary_D078,
    " Error in GetBracketingVary(). ", " Error in SetBracketingVary(). ", false, kAnyIndex, false, true};

const char* const kVaryListFailure = " Error in  getting config file values for kHvTROVCapability_BracketingVary. ";

} // namespace

// Event 4 for a new list, else 6 for a new value, whoever asks.
bool CHvBracketingList::SetValue(uint32_t)
{
    const uint32_t value = m_ulValue;
    const std::vector<uint32_t> list = entryValues(m_entries);
    if (!SetupEnumData()) {
        return false;
    }
    const bool valueChanged = value != m_ulValue;
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    reportListChange(list != entryValues(m_entries), valueChanged);
    return true;
}

// ---- bracketing order ----

CHvCapBracketingOrder::CHvCapBracketingOrder()
    : CHvBracketingList(kHvClassCHvCapBracketingOrder, kOrderAccess)
{
}

bool CHvCapBracketingOrder::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    m_ulValue = 0;
    return SetupEnumData() && ReadValue(nullptr) && applyConfiguredRules(true) && notifySelf(false);
}

bool CHvCapBracketingOrder::SetupEnumData()
{
    const auto configured = takeConfiguredList(
        "SetupEnumData", " Error in getting config file values for kHvTROVCapability_BracketingOrder. ", kOrderLabels);
    if (!configured || !ReadValue(nullptr)) {
        return false;
    }
    m_ulDefaultIndex = positionOr(configured->values, configured->defaultValue.value_or(0), 0);
    return true;
}

// Its events go out during Initialize too.
bool CHvCapBracketingOrder::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    if (m_config.enumerationMatched() && m_config.enumerationRefresh() && SetupEnumData()) {
        sendEvent(kEventCapChange);
    } else if (operations != m_ulOperations) {
        sendEvent(kEventOperationOnly);
    }
    return true;
}

// ---- bracketing variation ----

CHvCapBracketingVary::CHvCapBracketingVary()
    : CHvBracketingList(kHvClassCHvCapBracketingVary, kVaryAccess)
{
}

// Y 20, Y 10, Y 5 and Y 1.
bool CHvCapBracketingVary::readsAtGet() const
{
    constexpr uint32_t kOlderModels[] = {1, 2, 4, 8, 16, 32, 128, 1024};
    return isOneOf(kOlderModels, static_cast<uint32_t>(m_links.modelBit()));
}

bool CHvCapBracketingVary::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    if (!m_links.configured()) {
        return initBuiltInPath(manager.get());
    }
    if (!initConfigured(manager.get()) || !SetupEnumData()) {
        return false;
    }
    m_ulDefaultIndex = indexOf(entryValues(m_entries), 0);
    applyConfiguredRules(false);
    return notifySelf(false);
}

bool CHvCapBracketingVary::initBuiltInPath(IHvCapabilityManager* manager)
{
    if (!bindSiblingsAndSink(manager,
            {{kHvTROVCapability_SpotWBMode}, {kHvTROVCapability_MovRecInCardStatus},
                {kHvTROVCapability_MirrorUpStatus}})) {
        return false;
    }
    // The effect mode never decides this rule.
    m_mode.Initialize(m_parent, m_error, this);
    m_links.detach(manager, kHvTROVCapability_EffectMode, this);
    if (readsAtGet()) {
        if (!takeConfiguredList("Initialize", kVaryListFailure, kVaryLabels)) {
            return false;
        }
        m_ulDefaultIndex = indexOf(entryValues(m_entries), 0);
        if (!ReadValue(nullptr)) {
            return false;
        }
    } else if (!SetupEnumData()) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false) && notifySelf(true);
}

// A camera value the list lacks takes the configured default here (but
// value 0 at a get).
bool CHvCapBracketingVary::SetupEnumData()
{
    const auto configured
        = takeConfiguredList("SetupEnumData", kVaryListFailure, m_links.configured() ? 0 : kVaryLabels);
    if (!configured) {
        return false;
    }
    DevCommand command {};
    if (!m_links.call(&Dc::GetBracketingVary_D078, command, m_error, "SetupEnumData", hvvendor::here(), nullptr)) {
        return false;
    }
    const uint32_t defaultValue = configured->defaultValue.value_or(0);
    m_ulValue = static_cast<uint32_t>(command.lValue);
    m_ulIndex = selectOrFallback(configured->values, m_ulValue, defaultValue);
    m_ulDefaultIndex = indexOf(configured->values, defaultValue);
    return true;
}

bool CHvCapBracketingVary::ReadValue(IHvUnknown** task)
{
    return !readsAtGet() || CHvLabelledList::ReadValue(task);
}

bool CHvCapBracketingVary::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (!m_links.configured()) {
        return builtInSetBitRule(capabilityId, eventCall, kBusyOrModeTriggers,
            [this] { return recordingSpotOrMirror() || m_mode.IsModeAboveThree(); });
    }
    const uint32_t operations = m_ulOperations;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    if (m_config.enumerationRefresh()) {
        SetupEnumData();
        return notifySelf(true);
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/BracketingOptions.def"
#undef HV_CLASS
#undef HV_CAPABILITY
