#include "ContinuousShooting.h"

#include <algorithm>

#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kBuiltInLimit = 0xFFFF;

} // namespace

CHvCapContinuousShootingNum::CHvCapContinuousShootingNum()
    : CHvVendorCapability(kHvClassCHvCapContinuousShootingNum)
{
    m_value = m_defaultValue = kBuiltInLimit;
}

bool CHvCapContinuousShootingNum::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        if (!initConfiguration()) {
            return false;
        }
        if (!m_links.bindEventSink(manager.get(), m_error, " Error in  getting kHvTROVCapability_EventProc. ")) {
            return false;
        }
        auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
        const auto* range = record && record->kind == kRangeValueRange
            ? static_cast<const RangeValueRange*>(record->values)
            : nullptr;
        if (range == nullptr) {
            return failWith(kErrConfigRecord, hvvendor::here(), "Initialize",
                       " Error in  getting config file value for kHvTROVCapability_ContinuousShootingNum. ")
                == hv::kOpDone;
        }
        const auto* defaults = static_cast<const RangeValueRange*>(record->defaultValue);
        m_ulUpperLimit = static_cast<uint32_t>(range->highest);
        m_value = m_defaultValue = defaults != nullptr ? static_cast<uint32_t>(defaults->third) : 0;
        applyConfiguredRules(false);
        return true;
    }
    if (!m_links.bindSiblings(manager.get(),
            {{kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true,
                 " Error in  getting kHvTROVCapability_SpotWBMode. "},
                {kHvTROVCapability_MirrorUpStatus}},
            this, m_error)) {
        return false;
    }
    if (!m_links.bindEventSink(manager.get(), m_error, " Error in  getting kHvTROVCapability_EventProc. ")) {
        return false;
    }
    applyIdentity();
    m_ulUpperLimit = kBuiltInLimit;
    return UpdateObserver(kHvTROVCapability_SpotWBMode, false);
}

bool CHvCapContinuousShootingNum::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetContinuousShootingNum, command, m_error, "ReadValue", hvvendor::here(),
            " Error in  GetContinuousShootingNum(). ")) {
        return false;
    }
    m_value = std::min(static_cast<uint32_t>(command.lValue), m_ulUpperLimit);
    return true;
}

bool CHvCapContinuousShootingNum::WriteValue(IHvUnknown**)
{
    if (m_value > m_ulUpperLimit) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue",
                   " Error in  setting value. Value is greater thean maximum value.")
            == hv::kOpDone;
    }
    DevCommand command {};
    command.lValue = static_cast<int32_t>(m_value);
    if (!m_links.call(&IHvQK2DeviceControl::SetContinuousShootingNum, command, m_error, "WriteValue", hvvendor::here(),
            " Error in  SetContinuousShootingNum().")) {
        return false;
    }
    // The camera may take another count than asked: read it back.
    DevCommand taken {};
    if (!m_links.call(&IHvQK2DeviceControl::GetContinuousShootingNum, taken, m_error, "WriteValue", hvvendor::here(),
            " Error in  GetContinuousShootingNum().")) {
        return false;
    }
    if (static_cast<uint32_t>(taken.lValue) != m_value) {
        m_value = std::min(static_cast<uint32_t>(taken.lValue), m_ulUpperLimit);
        sendEvent(kEventValueOnly);
    }
    return true;
}

bool CHvCapContinuousShootingNum::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
    } else {
        if (capabilityId != kHvTROVCapability_MirrorUpStatus && capabilityId != kHvTROVCapability_SpotWBMode) {
            return true;
        }
        const bool readOnly = m_links.integerIs(kHvTROVCapability_SpotWBMode, 1)
            || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
        m_ulOperations = readOnly ? (m_ulOperations & ~hv::kOpSet) : (m_ulOperations | hv::kOpSet);
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0, kEventCapChange);
    return true;
}

CHvCapShootingLimit::CHvCapShootingLimit()
    : CHvVendorCapability(kHvClassCHvCapShootingLimit)
{
}

bool CHvCapShootingLimit::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        return ReadValue(nullptr) && applyConfiguredRules(true);
    }
    static constexpr NamedSibling kRequired[] = {
        {kHvTROVCapability_CompressionLevel, " Error in getting kHvTROVCapability_CompressionLevel. "},
        {kHvTROVCapability_SpotWBMode, " Error in getting kHvTROVCapability_SpotWBMode. "},
        {kHvTROVCapability_MovRecInCardStatus, " Error in getting kHvTROVCapability_MovRecInCardStatus. "},
    };
    if (!m_links.bindNamedSiblings(manager.get(), kRequired, this, m_error)) {
        return false;
    }
    if (!m_links.bindSiblings(manager.get(), {{kHvTROVCapability_MirrorUpStatus}}, this, m_error)) {
        return false;
    }
    if (!m_links.bindEventSink(manager.get(), m_error, " Error in getting kHvTROVCapability_EventProc. ")) {
        return false;
    }
    if (!ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

bool CHvCapShootingLimit::prepare(DevCommand& command, const char* method, uint32_t place)
{
    auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
    const auto* range
        = record && record->kind == kRangeValueRange ? static_cast<const RangeValueRange*>(record->values) : nullptr;
    if (range == nullptr) {
        return failWith(kErrConfigRecord, place, method,
                   " Error in getting config file values for kHvTROVCapability_ShootingLimit. ")
            == hv::kOpDone;
    }
    const auto* defaults = static_cast<const RangeValueRange*>(record->defaultValue);
    m_lfUpper = range->highest;
    m_lfLower = range->lowest;
    command.lDefault = defaults != nullptr ? defaults->third : 0;
    command.lMinimum = range->lowest;
    command.lMaximum = range->highest;
    return true;
}

bool CHvCapShootingLimit::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!prepare(command, "ReadValue", hvvendor::here())
        || !m_links.call(&IHvQK2DeviceControl::GetShootingLimit, command, m_error, "ReadValue", hvvendor::here(),
            " Error in GetShootingLimit(). ")) {
        return false;
    }
    // Neither the value nor the default is shown above the configured bound.
    m_lValue = std::min<int32_t>(command.lValue, static_cast<int32_t>(m_lfUpper));
    m_lfValue = m_lValue;
    m_lfDefault = std::min<double>(command.lDefault, m_lfUpper);
    m_ulSteps = static_cast<uint32_t>(m_lfUpper - m_lfLower + 1);
    return true;
}

bool CHvCapShootingLimit::WriteValue(IHvUnknown**)
{
    DevCommand command {};
    if (!prepare(command, "WriteValue", hvvendor::here())) {
        return false;
    }
    m_lValue = static_cast<int32_t>(m_lfValue);
    command.lValue = m_lValue;
    return m_links.call(&IHvQK2DeviceControl::SetShootingLimit, command, m_error, "WriteValue", hvvendor::here(),
        " Error in SetShootingLimit(). ");
}

bool CHvCapShootingLimit::SetDeviceValue(uint32_t value)
{
    const auto next = static_cast<int32_t>(value);
    if (next == m_lValue) {
        return true;
    }
    m_lValue = next;
    m_lfValue = next;
    return notifySelf(true);
}

// The image quality changes how many frames fit: read the limit again.
bool CHvCapShootingLimit::reread(bool eventCall)
{
    const int32_t value = m_lValue;
    const uint32_t steps = m_ulSteps;
    if (!ReadValue(nullptr)) {
        return false;
    }
    if (value == m_lValue && steps == m_ulSteps) {
        return true;
    }
    if (!notifySelf(eventCall)) {
        return false;
    }
    if (eventCall) {
        sendEvent(kEventCapChange);
    }
    return true;
}

bool CHvCapShootingLimit::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        if (m_config.enumerationMatched() && m_config.enumerationRefresh() && !reread(eventCall != 0)) {
            return false;
        }
    } else if (capabilityId == kHvTROVCapability_CompressionLevel) {
        if (!reread(eventCall != 0)) {
            return false;
        }
    } else if (capabilityId == kHvTROVCapability_MovRecInCardStatus || capabilityId == kHvTROVCapability_SpotWBMode
        || capabilityId == kHvTROVCapability_MirrorUpStatus) {
        const bool readOnly = m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1)
            || m_links.integerIs(kHvTROVCapability_SpotWBMode, 1)
            || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
        m_ulOperations = readOnly ? (m_ulOperations & ~hv::kOpSet) : (m_ulOperations | hv::kOpSet);
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ContinuousShooting.def"
#undef HV_CLASS
#undef HV_CAPABILITY
