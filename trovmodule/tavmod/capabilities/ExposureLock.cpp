#include "ExposureLock.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvLockStatusRow kLockExposure {kHvClassCHvCapLockExposure, &Dc::GetLockExposure, " Error in Reading Value. "};

// The siblings whose states decide whether the lock may be set.
constexpr uint32_t kSetRuleIds[] = {kHvTROVCapability_Aperture, kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_RetractableLensWarningStatus, kHvTROVCapability_MirrorUpStatus};
// The siblings that decide whether the extended lock states are offered.
constexpr uint32_t kListRuleIds[] = {kHvTROVCapability_WBMode, kHvTROVCapability_LiveViewStatus,
    kHvTROVCapability_LiveViewSelector, kHvTROVCapability_MovieWBMode};

constexpr SiblingSpec required(uint32_t capabilityId, SiblingKind kind = SiblingKind::Integer)
{
    return {capabilityId, kind, true, true};
}
// The siblings the set rule reads, in binding order; the mirror state may be missing.
constexpr SiblingSpec kLockSiblings[] = {{kHvTROVCapability_MirrorUpStatus}, required(kHvTROVCapability_Aperture),
    required(kHvTROVCapability_SpotWBMode),
    required(kHvTROVCapability_RetractableLensWarningStatus, SiblingKind::Boolean),
    required(kHvTROVCapability_FlexibleProgram, SiblingKind::ObserverOnly)};
// The extended lock reads the live-view and white-balance states too.
constexpr SiblingSpec kLockExSiblings[] = {{kHvTROVCapability_MirrorUpStatus},
    required(kHvTROVCapability_LiveViewSelector), required(kHvTROVCapability_LiveViewStatus),
    required(kHvTROVCapability_MovieWBMode), required(kHvTROVCapability_WBMode), required(kHvTROVCapability_Aperture),
    required(kHvTROVCapability_SpotWBMode),
    required(kHvTROVCapability_RetractableLensWarningStatus, SiblingKind::Boolean),
    required(kHvTROVCapability_FlexibleProgram, SiblingKind::ObserverOnly)};

constexpr uint32_t kNoAperture = 0xFFFFFFFFu;
constexpr uint32_t kWBAuto = 0;
constexpr uint32_t kWBNatural = 14;
constexpr uint32_t kMovieWBAsStill = 15;
constexpr int32_t kModelW80 = 512;

// Warning bit 0x1 of the camera's warning status; the read fails whenever
// a warning bit is set, which is no failure of the capability.
bool cameraWarns(const HvVendorLinks& links, const char* method)
{
    DevCommand command {};
    CHvError expected;
    const bool warned = !links.call(&Dc::GetWarningStatus, command, expected, method, hvvendor::here(), nullptr);
    return warned && (static_cast<uint32_t>(command.lValue) & 0x1) != 0;
}

// The lock may be set with an aperture known, no spot white balance, the
// lens extended, no warning and the mirror down (or no mirror state).
bool lockSettable(const HvVendorLinks& links, bool warning)
{
    return !warning && !links.integerIs(kHvTROVCapability_Aperture, kNoAperture)
        && !links.integerIs(kHvTROVCapability_SpotWBMode, 1)
        && links.boolean(kHvTROVCapability_RetractableLensWarningStatus) != true
        && !links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
}

void applySetRule(uint32_t& operations, const HvVendorLinks& links, bool warning)
{
    operations = lockSettable(links, warning) ? (operations | hv::kOpSet) : (operations & ~hv::kOpSet);
}

// On the configuration path a warning takes the set away before the rules run.
bool warningWithholdsSet(const HvVendorLinks& links, bool& warning, uint32_t& operations)
{
    warning = cameraWarns(links, "UpdateObserver");
    if (warning) {
        operations &= ~hv::kOpSet;
    }
    return warning;
}

// The built-in set rule for a change of `capabilityId` (a change of the
// flexible program reads the warning first); false for any other id.
bool builtInSetRule(uint32_t capabilityId, const HvVendorLinks& links, bool& warning, uint32_t& operations)
{
    if (capabilityId == kHvTROVCapability_FlexibleProgram) {
        warning = cameraWarns(links, "UpdateObserver");
    } else if (!isOneOf(kSetRuleIds, capabilityId)) {
        return false;
    }
    applySetRule(operations, links, warning);
    return true;
}

// The set argument of the lock: a byte pointer or a plain value, 1 meaning lock.
std::optional<bool> lockArgument(uint32_t dataType, void* data)
{
    if (dataType == hv::kDataBoolPtr && data != nullptr) {
        return *static_cast<const uint8_t*>(data) == 1;
    }
    if (dataType == hv::kDataBoolValue) {
        return (reinterpret_cast<uintptr_t>(data) & 0xFF) == 1;
    }
    return std::nullopt;
}

} // namespace

CHvCapLockExposure::CHvCapLockExposure()
    : CHvCapLockStatus(kLockExposure)
{
}

bool CHvCapLockExposure::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    m_value = m_defaultValue = false;
    m_bRequestedLock = false;
    if (m_links.configured()) {
        return initConfigured(manager.get()) && ReadValue(nullptr) && applyConfiguredRules(true) && notifySelf(false);
    }
    if (!m_links.bindSiblings(manager.get(), kLockSiblings, this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    applyIdentity();
    // W 80 reads nothing at the start and offers only the default until a rule allows the set.
    if (m_links.modelBit() == kModelW80) {
        m_ulOperations = hv::kOpGetDefault;
    } else if (!ReadValue(nullptr)) {
        return false;
    }
    return UpdateObserver(kHvTROVCapability_MirrorUpStatus, false) && notifySelf(false);
}

bool CHvCapLockExposure::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (m_config.entry().capId != ownId()) {
            return false;
        }
        if (!warningWithholdsSet(m_links, m_bWarning, m_ulOperations)
            && !m_config.UpdateObserver(capabilityId, eventCall, &m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
            m_ulOperations |= hv::kOpSet;
        }
    } else if (!builtInSetRule(capabilityId, m_links, m_bWarning, m_ulOperations)) {
        return true;
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

// A set sends the action only; the value stays the camera's until it is read.
int32_t CHvCapLockExposure::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    return commandOnSet(command, dataType, data, task, [this](uint32_t type, void* argument) {
        const auto lock = lockArgument(type, argument);
        if (!lock) {
            failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
            return false;
        }
        m_bRequestedLock = *lock;
        return true;
    });
}

bool CHvCapLockExposure::WriteValue(IHvUnknown**)
{
    DevCommand command {};
    return m_links.call(m_bRequestedLock ? &Dc::LockAE : &Dc::UnLockAE, command, m_error, "WriteValue",
        hvvendor::here(), " Error in Writting Value. ");
}

CHvCapLockExposureEx::CHvCapLockExposureEx()
    : CHvVendorCapability(kHvClassCHvCapLockExposureEx)
{
}

bool CHvCapLockExposureEx::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    m_ulRequestedState = 0;
    if (m_links.configured()) {
        if (!initConfigured(manager.get())) {
            return false;
        }
    } else {
        if (!m_links.bindSiblings(manager.get(), kLockExSiblings, this, m_error)
            || !m_links.bindEventSink(manager.get(), m_error)) {
            return false;
        }
        // It starts without the mirror state, but the lack stays recorded.
        if (!m_links.hasSibling(kHvTROVCapability_MirrorUpStatus)) {
            m_error.SetError(hv::kErrUnexpected, loc(hvvendor::here()), 0);
        }
    }
    // Without its first lock state the capability is not usable.
    if (!rebuildList()) {
        return false;
    }
    m_bWarning = cameraWarns(m_links, "Initialize");
    if (m_links.configured()) {
        return applyConfiguredRules(true) && notifySelf(false);
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MirrorUpStatus, false) && notifySelf(false);
}

uint32_t CHvCapLockExposureEx::currentState() const
{
    return m_ulIndex < m_values.size() ? m_values[m_ulIndex] : 0;
}

// The lock state from the two lock properties (low bytes), and the states
// the camera can move to from it.
bool CHvCapLockExposureEx::rebuildList()
{
    DevCommand lock {};
    DevCommand extended {};
    if (!m_links.call(&Dc::GetLockExposure, lock, m_error, "SetupEnumData", hvvendor::here(), nullptr)
        || !m_links.call(&Dc::GetLockExposureEx, extended, m_error, "SetupEnumData", hvvendor::here(), nullptr)) {
        return false;
    }
    const uint32_t locked = static_cast<uint32_t>(lock.lValue) & 0xFF;
    const uint32_t extendedLock = static_cast<uint32_t>(extended.lValue) & 0xFF;
    uint32_t state = 0;
    if (locked == 1 && extendedLock <= 1) {
        state = extendedLock == 1 ? 2 : 1;
    } else if (locked != 1 && extendedLock == 1) {
        state = 3;
    }
    if (state != 0) {
        m_values = {0, state};
    } else if (extendedLockAllowed()) {
        m_values = {0, 1, 2, 3};
    } else {
        m_values = {0, 1};
    }
    m_ulDefaultIndex = 0;
    m_ulIndex = indexOf(m_values, state);
    return true;
}

// The extended states need a white balance of auto or natural: the still
// one without live view or with the still selector, the movie one (or the
// still one when the movie follows it) with the movie selector.
bool CHvCapLockExposureEx::extendedLockAllowed()
{
    if (m_links.configured() && configuredObservedIds().empty()) {
        return false;
    }
    auto valueOf = [this](uint32_t capabilityId) { return siblingInteger(capabilityId).value_or(0); };
    const uint32_t whiteBalance = valueOf(kHvTROVCapability_WBMode);
    const bool stillAllows = whiteBalance == kWBAuto || whiteBalance == kWBNatural;
    const uint32_t selector = valueOf(kHvTROVCapability_LiveViewSelector);
    if (valueOf(kHvTROVCapability_LiveViewStatus) == 0 || selector == 0) {
        return stillAllows;
    }
    if (selector != 1) {
        return false;
    }
    const uint32_t movie = valueOf(kHvTROVCapability_MovieWBMode);
    return movie == kWBAuto || movie == kWBNatural || (movie == kMovieWBAsStill && stillAllows);
}

bool CHvCapLockExposureEx::rebuildAndReport(bool* listChanged, bool* stateChanged)
{
    const uint32_t state = currentState();
    const std::vector<uint32_t> list = m_values;
    if (!rebuildList()) {
        return false;
    }
    *listChanged = list != m_values;
    *stateChanged = state != currentState();
    return !*stateChanged || notifySelf(true);
}

bool CHvCapLockExposureEx::SetValue(uint32_t)
{
    bool listChanged = false;
    bool stateChanged = false;
    if (!rebuildAndReport(&listChanged, &stateChanged)) {
        return false;
    }
    reportListChange(listChanged, stateChanged);
    return true;
}

bool CHvCapLockExposureEx::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    bool rebuild = false;
    if (m_links.configured()) {
        if (m_config.entry().capId != ownId()) {
            return false;
        }
        warningWithholdsSet(m_links, m_bWarning, m_ulOperations);
        m_config.UpdateObserver(capabilityId, eventCall, &m_ulOperations, &m_ulVisibility, hv::kOpSet);
        rebuild = m_config.enumerationMatched() && currentState() == 0;
    } else if (isOneOf(kListRuleIds, capabilityId)) {
        rebuild = currentState() == 0;
    } else if (!builtInSetRule(capabilityId, m_links, m_bWarning, m_ulOperations)) {
        return true;
    }
    bool listChanged = false;
    bool stateChanged = false;
    if (rebuild && !rebuildAndReport(&listChanged, &stateChanged)) {
        return false;
    }
    if (eventCall != 0) {
        reportListChange(listChanged, stateChanged);
        if (!listChanged && !stateChanged) {
            reportOperations(operations, m_ulVisibility, true);
        }
    }
    return true;
}

// A set sends the move to the requested state; the selection stays the
// camera's until the lock is read again.
int32_t CHvCapLockExposureEx::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    return commandOnSet(command, dataType, data, task, [this](uint32_t type, void* argument) {
        uint32_t index = 0;
        if (type == hv::kDataUInt32Value) {
            index = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(argument));
        } else if (type == hv::kDataEnum && argument != nullptr) {
            index = static_cast<const tagHvTROVEnum*>(argument)->ulIndex;
        } else {
            failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
            return false;
        }
        if (index >= m_values.size()) {
            failWith(hv::kErrRange, hvvendor::here(), "Operation", nullptr);
            return false;
        }
        m_ulRequestedState = m_values[index];
        return true;
    });
}

bool CHvCapLockExposureEx::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        m_error.SetError(hv::kErrUnexpected, loc(hvvendor::here()), 0);
        return false;
    }
    const uint32_t current = m_values[m_ulIndex];
    if (m_ulRequestedState == current) {
        return true;
    }
    HvVendorLinks::FacadeOp move = nullptr;
    switch (m_ulRequestedState) {
    case 0:
        move = current == 2 ? &Dc::ChangeAELock_0_2 : current == 3 ? &Dc::ChangeAELock_0_1 : &Dc::UnLockAE;
        break;
    case 1:
        move = &Dc::LockAE;
        break;
    case 2:
        move = &Dc::ChangeAELock_1_2;
        break;
    case 3:
        move = &Dc::ChangeAELock_1_1;
        break;
    default:
        // No action moves the lock there: the camera's last word stands.
        m_error.CopyError(m_links.facade());
        return false;
    }
    DevCommand record {};
    return m_links.call(move, record, m_error, "WriteValue", hvvendor::here(), nullptr);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ExposureLock.def"
#undef HV_CLASS
#undef HV_CAPABILITY
