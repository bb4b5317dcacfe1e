#include "FlashCompensation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr double kCodesPerEv = 6.0;
constexpr uint32_t kThirdSteps = 3;
constexpr double kDefaultExternalBound = 3.0;
constexpr uint32_t kFlashStatusDefault = 2;
// The facade's status number -> the module's: 0 and 3 no unit, 1 and 4
// ready, 2 and 5 charging.
constexpr uint32_t kFlashStatusOf[] = {2, 1, 0, 2, 1, 0};
constexpr int32_t kModelY40 = 0x2000;

// The camera states that take the built-in flash's set away (with the
// exposure mode above 3 and the camera's own flag).
constexpr uint32_t kHeldShootingModes[] = {11, 241, 242, 243, 244};

// Changes that recompute the built-in flash's set bit.
constexpr uint32_t kStateTriggers[] = {
    kHvTROVCapability_ExposureMode,
    kHvTROVCapability_ShootingMode,
    kHvTROVCapability_LiveViewStatus,
    kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,
    kHvTROVCapability_HDRMode,
    kHvTROVCapability_LiveViewSelector,
    kHvTROVCapability_LiveViewPhotoShootingMode,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_UserMode3,
};
// Changes that only make it read the camera again.
constexpr uint32_t kPassiveTriggers[] = {kHvTROVCapability_SceneMode, kHvTROVCapability_EffectMode};

} // namespace

// ---- flash status ----

CHvCapExternalFlashStatus::CHvCapExternalFlashStatus()
    : CHvVendorCapability(kHvClassCHvCapExternalFlashStatus)
{
}

bool CHvCapExternalFlashStatus::initialize()
{
    auto manager = bindForInitialize();
    if (!manager || (!m_links.configured() && !m_links.bindEventSink(manager.get(), m_error))) {
        return false;
    }
    m_defaultValue = kFlashStatusDefault;
    if (!ReadValue(nullptr)) {
        return false;
    }
    if (m_links.configured()) {
        m_config.UpdateObserverForFirstValue(&m_ulOperations, &m_ulVisibility, hv::kOpSet);
    } else {
        applyIdentity();
    }
    return notifySelf(false);
}

// A status number outside the known ones fails and leaves the value.
bool CHvCapExternalFlashStatus::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(&Dc::GetExternalFlashStatus, command, m_error, "ReadValue", hvvendor::here(),
            " Error in  GetExtFlashStatus(). ")) {
        return false;
    }
    const auto status = static_cast<uint32_t>(command.lValue);
    if (status >= std::size(kFlashStatusOf)) {
        m_links.logFailure("ReadValue", hvvendor::here(), "Unknown value of ExternalFlashStatus. ");
        return false;
    }
    m_value = kFlashStatusOf[status];
    return true;
}

bool CHvCapExternalFlashStatus::SetValue(uint32_t)
{
    return ReadValue(nullptr) && notifySelf(true);
}

// ---- what both compensations share ----

bool CHvFlashComp::readClamped(HvVendorLinks::FacadeOp read, const char* failureText, uint32_t place)
{
    DevCommand command {};
    if (!m_links.call(read, command, m_error, "ReadValue", place, failureText)) {
        return false;
    }
    m_lCode = command.lValue;
    m_lfValue = m_lCode / kCodesPerEv;
    if (m_lfValue < m_lfLower || m_lfValue > m_lfUpper) {
        m_lfValue = std::clamp(m_lfValue, m_lfLower, m_lfUpper);
        m_lCode = static_cast<int32_t>(m_lfValue * kCodesPerEv);
    }
    m_ulGetSet = command.ucGetSet;
    return true;
}

bool CHvFlashComp::configuredBounds(int32_t* stepsPerEv, double* defaultValue)
{
    auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
    const auto* range
        = record && record->kind == kRangeValueRange ? static_cast<const RangeValueRange*>(record->values) : nullptr;
    if (range == nullptr || range->highest < range->lowest) {
        return false;
    }
    m_lfUpper = range->highest;
    m_lfLower = range->lowest;
    m_ulSteps = static_cast<uint32_t>((m_lfUpper - m_lfLower) * kThirdSteps) + 1;
    if (stepsPerEv != nullptr) {
        *stepsPerEv = range->third;
    }
    if (defaultValue != nullptr) {
        const auto* defaults = static_cast<const RangeValueRange*>(record->defaultValue);
        *defaultValue = defaults != nullptr ? defaults->third : 0.0;
    }
    return true;
}

bool CHvFlashComp::tellUpdate(int32_t codeBefore, int32_t eventCall, bool operationsChanged, bool layoutChanged)
{
    const bool codeChanged = codeBefore != m_lCode;
    if (codeChanged && !notifySelf(eventCall != 0)) {
        return false;
    }
    if (eventCall == 0) {
        return true;
    }
    if (layoutChanged || (operationsChanged && codeChanged)) {
        sendEvent(kEventCapChange);
    } else if (operationsChanged) {
        sendEvent(kEventOperationOnly);
    } else if (codeChanged) {
        sendEvent(kEventValueOnly);
    }
    return true;
}

// ---- external flash compensation ----

CHvCapExternalFlashComp::CHvCapExternalFlashComp()
    : CHvFlashComp(kHvClassCHvCapExternalFlashComp)
{
}

// Without a range record the bounds are -3 to +3 EV, continuous.
bool CHvCapExternalFlashComp::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    if (!configuredBounds(nullptr, nullptr)) {
        m_links.logFailure(
            "Initialize", hvvendor::here(), "Error in Reading config file values.kHvTROVCapability_ExternalFlashComp");
        m_lfUpper = kDefaultExternalBound;
        m_lfLower = -kDefaultExternalBound;
        m_ulSteps = 0;
    }
    m_lCode = 0;
    m_lfValue = m_lfDefault = 0.0;
    return applyConfiguredRules(true);
}

bool CHvCapExternalFlashComp::ReadValue(IHvUnknown**)
{
    return readClamped(&Dc::GetExternalFlashComp, " Error in  GetExtFlashComp(). ", hvvendor::here());
}

bool CHvCapExternalFlashComp::SetDeviceValue(uint32_t cameraValue)
{
    const auto code = static_cast<int32_t>(cameraValue);
    if (code == m_lCode) {
        return true;
    }
    m_lCode = code;
    m_lfValue = code / kCodesPerEv;
    return notifySelf(true);
}

bool CHvCapExternalFlashComp::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const int32_t code = m_lCode;
    const uint32_t steps = m_ulSteps;
    const uint32_t visibility = m_ulVisibility;
    const uint32_t operations = m_ulOperations;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpGet)) {
        return false;
    }
    // Event 267 tells of the operations only; a new visibility is event 4 below.
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    if (eventCall != 0) {
        ReadValue(nullptr);
    }
    return tellUpdate(code, eventCall, false, visibility != m_ulVisibility || steps != m_ulSteps);
}

// ---- built-in flash compensation ----

CHvCapInternalFlashComp::CHvCapInternalFlashComp()
    : CHvFlashComp(kHvClassCHvCapInternalFlashComp)
{
}

bool CHvCapInternalFlashComp::takeRange()
{
    int32_t stepsPerEv = 0;
    if (!configuredBounds(&stepsPerEv, &m_lfDefault)) {
        return failWith(kErrConfigRecord, hvvendor::here(), "Initialize",
                   " Error in  getting config file value for kHvTROVCapability_InternalFlashComp. ")
            == hv::kOpDone;
    }
    m_ulStepsPerEv = static_cast<uint32_t>(stepsPerEv);
    return true;
}

bool CHvCapInternalFlashComp::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    return m_links.configured() ? initializeConfigured(manager.get()) : initializeBuiltIn(manager.get());
}

bool CHvCapInternalFlashComp::initializeConfigured(IHvCapabilityManager* manager)
{
    if (!initConfigured(manager) || !takeRange() || !ReadValue(nullptr)) {
        return false;
    }
    if (m_ulGetSet != 1) {
        allowOperation(hv::kOpSet, false);
    }
    applyConfiguredRules(false);
    return notifySelf(false);
}

bool CHvCapInternalFlashComp::initializeBuiltIn(IHvCapabilityManager* manager)
{
    // The exposure-compensation step where the camera has it, else the EV step.
    if (!m_links.bindSiblings(manager, {{kHvTROVCapability_ExpCompInterval}}, this, m_error)) {
        return false;
    }
    if (!m_links.hasSibling(kHvTROVCapability_ExpCompInterval)
        && !m_links.bindSiblings(manager, {{kHvTROVCapability_EVInterval}}, this, m_error)) {
        return false;
    }
    if (!bindSiblingsAndSink(manager,
            {{kHvTROVCapability_LiveViewStatus}, {kHvTROVCapability_LiveViewSelector}, {kHvTROVCapability_SpotWBMode},
                {kHvTROVCapability_HDRMode}, {kHvTROVCapability_LiveViewPhotoShootingMode},
                {kHvTROVCapability_ShootingMode}, {kHvTROVCapability_MirrorUpStatus},
                {kHvTROVCapability_SilentMode}})) {
        return false;
    }
    m_mode.Initialize(m_parent, m_error, this);
    detachFromEffectModeOnW71(manager);
    if (!takeRange()) {
        return false;
    }
    applyIdentity();
    if (!ReadValue(nullptr)) {
        return false;
    }
    return updateObserver(intervalId(), 0) && updateObserver(kHvTROVCapability_ExposureMode, 0);
}

bool CHvCapInternalFlashComp::ReadValue(IHvUnknown**)
{
    return readClamped(&Dc::GetInternalFlashComp, " Error in GetIntFgnComp(). ", hvvendor::here());
}

bool CHvCapInternalFlashComp::WriteValue(IHvUnknown**)
{
    return writeCode(&Dc::SetInternalFlashComp, " Error in SetIntFgnComp(). ");
}

bool CHvCapInternalFlashComp::builtInBlocksSet()
{
    const auto is = [this](uint32_t id, uint32_t value) { return m_links.integerIs(id, value); };
    const auto shootingMode = m_links.integer(kHvTROVCapability_ShootingMode);
    const auto hdr = m_links.integer(kHvTROVCapability_HDRMode);
    return m_mode.IsModeAboveThree() || m_ulGetSet == 0 || is(kHvTROVCapability_SpotWBMode, 1)
        || (hdr && *hdr != 0) || is(kHvTROVCapability_LiveViewPhotoShootingMode, 1)
        || (shootingMode && isOneOf(kHeldShootingModes, *shootingMode))
        || (is(kHvTROVCapability_LiveViewSelector, 1) && !is(kHvTROVCapability_LiveViewStatus, 0)
            && m_links.hasSibling(kHvTROVCapability_LiveViewStatus))
        || is(kHvTROVCapability_MirrorUpStatus, 1) || is(kHvTROVCapability_SilentMode, 1);
}

bool CHvCapInternalFlashComp::refreshOperations()
{
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (!m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
            m_ulOperations |= hv::kOpSet;
        }
        if (m_ulGetSet == 0) {
            m_ulOperations &= ~hv::kOpSet;
            m_ulVisibility &= ~kVisibilityWithdrawn;
        }
    } else {
        m_ulOperations = builtInBlocksSet() ? (m_ulOperations & ~hv::kOpSet) : (m_ulOperations | hv::kOpSet);
        m_ulVisibility &= ~kVisibilityWithdrawn;
    }
    return operations != m_ulOperations;
}

// The get is the class's own: its refusals carry this unit's places.
int32_t CHvCapInternalFlashComp::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (const auto refused = refuseOwnGet(command, dataType, data, hv::kDataRange)) {
        return *refused;
    }
    const int32_t result = CHvFlashComp::Operation(command, dataType, data, task);
    if (command == hv::kCmdGet && result == hv::kOpDone && refreshOperations()) {
        sendEvent(kEventCapChange);
    }
    return result;
}

bool CHvCapInternalFlashComp::SetDeviceValue(uint32_t)
{
    const int32_t code = m_lCode;
    return ReadValue(nullptr) && tellUpdate(code, 1, refreshOperations(), false);
}

// The configured interval capability's value selects the steps per EV of
// its pairs; false when it cannot be read.
bool CHvCapInternalFlashComp::applyConfiguredInterval()
{
    constexpr const char* kTraceText = "CHvCapInternalFlashComp UpdateObserver.";
    uint32_t stepsPerEv = 0;
    int32_t interval = 0;
    std::vector<uint32_t> matches;
    const ConfiguredInterval found
        = configuredStepsPerEv(&stepsPerEv, &interval, [&matches](uint32_t steps) { matches.push_back(steps); });
    if (found == ConfiguredInterval::None) {
        return true;
    }
    if (found == ConfiguredInterval::Unreadable) {
        m_links.logFailure("UpdateObserver", hvvendor::here(),
            "CHvCapInternalFlashComp UpdateObserver.  GetValFromm_pTransIntegerMap fail");
        return false;
    }
    hvlog::write("%d %d %s %s %d %s ulVal = %d pThisCap.stVIntervalCap.ulCapId = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "UpdateObserver", hvvendor::here(), kTraceText, interval,
        static_cast<int>(m_config.entry().interval));
    for (uint32_t steps : matches) {
        m_ulSteps = static_cast<uint32_t>(steps * (m_lfUpper - m_lfLower)) + 1;
        hvlog::write("%d %d %s %s %d %s m_ulSteps = %d m_dbMax = %lf m_dbMin = %lf it->step = %d ulVal = %d",
            hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "UpdateObserver", hvvendor::here(),
            kTraceText, static_cast<int>(m_ulSteps), m_lfUpper, m_lfLower, static_cast<int>(steps), interval);
    }
    if (matches.empty()) {
        hvlog::write("%d %d %s %s %d %s ulVal = %d", hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(),
            "UpdateObserver", hvvendor::here(), "CHvCapInternalFlashComp UpdateObserver. bFound false", interval);
    }
    return true;
}

bool CHvCapInternalFlashComp::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t steps = m_ulSteps;
    const uint32_t visibility = m_ulVisibility;
    const uint32_t operations = m_ulOperations;
    const int32_t code = m_lCode;
    if (m_links.configured()) {
        if (m_config.entry().capId != ownId() || !applyConfiguredInterval()) {
            return false;
        }
        if (!m_config.UpdateObserver(capabilityId, eventCall, &m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
            m_ulOperations |= hv::kOpSet;
        }
        if (eventCall != 0) {
            ReadValue(nullptr);
        }
        if (m_ulGetSet == 0) {
            m_ulOperations &= ~hv::kOpSet;
            m_ulVisibility &= ~kVisibilityWithdrawn;
        }
    } else {
        if (capabilityId == kHvTROVCapability_ExpCompInterval || capabilityId == kHvTROVCapability_EVInterval) {
            if (auto interval = m_links.integer(capabilityId)) {
                // On Y 40 the EV step's value 2 means thirds too.
                const bool thirds = capabilityId == kHvTROVCapability_EVInterval && m_links.modelBit() == kModelY40
                    && *interval == 2;
                applySteps(thirds ? kThirdSteps : stepsOfInterval(*interval, m_ulStepsPerEv));
            }
        } else if (isOneOf(kStateTriggers, capabilityId)) {
            refreshOperations();
        } else if (!isOneOf(kPassiveTriggers, capabilityId)) {
            return true;
        }
        if (eventCall != 0) {
            ReadValue(nullptr);
        }
    }
    return tellUpdate(
        code, eventCall, visibility != m_ulVisibility || operations != m_ulOperations, steps != m_ulSteps);
}

uint32_t CHvCapInternalFlashComp::intervalId() const
{
    return m_links.hasSibling(kHvTROVCapability_ExpCompInterval) ? kHvTROVCapability_ExpCompInterval
                                                                 : kHvTROVCapability_EVInterval;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/FlashCompensation.def"
#undef HV_CLASS
#undef HV_CAPABILITY
