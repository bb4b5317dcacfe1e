/*
 * Takes bounds and default from the model configuration at the start, falls back to the row's
 * built-in range, and afterwards reads and writes the value through the camera operations the row
 * names. The row is held by reference and consulted in every method, so it has to outlive the
 * object. The camera's number is kept as an integer beside the range value, and a read sets both.
 */
#include "CHvCapWholeRange.h"

#include "RangeValueData.h"
#include "TrovModelConfig.h"

std::optional<HvWholeRangeBounds> hvConfiguredRange(int32_t modelBit, uint32_t capabilityId)
{
    const auto record = QueryModelConfigValues(modelBit, capabilityId);
    if (!record || record->kind != kRangeValueRange || record->values == nullptr) {
        return std::nullopt;
    }
    const auto* bounds = static_cast<const RangeValueRange*>(record->values);
    // The default travels in a record of the same layout, in its third number; without that record
    // the default is 0.
    const auto* defaults = static_cast<const RangeValueRange*>(record->defaultValue);
    return HvWholeRangeBounds{bounds->highest, bounds->lowest, defaults != nullptr ? defaults->third : 0, bounds->third};
}

bool CHvCapWholeRange::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    auto range = hvConfiguredRange(m_links.modelBit(), ownId());
    // Bounds the wrong way round would make the step count meaningless.
    if (!range || range->upper < range->lower) {
        m_links.logFailure("Initialize", hvvendor::here(), m_range.noRangeText);
        range = m_range.builtIn;
    }
    m_lfUpper = range->upper;
    m_lfLower = range->lower;
    // Both ends count: -5 to 5 gives 11 steps.
    m_ulSteps = static_cast<uint32_t>(range->upper - range->lower + 1);
    m_lfDefault = m_lfValue = range->defaultValue;
    m_lCameraValue = range->defaultValue;
    if (!m_range.startTellsWatchers) {
        return applyConfiguredRules(true);
    }
    // The rules' answer is dropped here, so the result rests on the watchers alone.
    applyConfiguredRules(false);
    return notifySelf(false);
}

bool CHvCapWholeRange::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(m_range.read, command, m_error, "ReadValue", hvvendor::here(), m_range.readFailureText)) {
        return false;
    }
    m_lCameraValue = command.lValue;
    m_lfValue = command.lValue;
    if (m_range.noDefaultText == nullptr) {
        m_lfDefault = command.lDefault;
        return true;
    }
    // The value has already been taken from the camera at this point, so a missing range fails the
    // read but leaves the new value in place.
    const auto range = hvConfiguredRange(m_links.modelBit(), ownId());
    if (!range) {
        return failWith(hv::kErrConfig, hvvendor::here(), "ReadValue", m_range.noDefaultText) == hv::kOpDone;
    }
    m_lfDefault = range->defaultValue;
    return true;
}

bool CHvCapWholeRange::WriteValue(IHvUnknown**)
{
    return writeWholeValue(m_range.write, m_lCameraValue, hvvendor::here(), m_range.writeFailureText);
}

bool CHvCapWholeRange::SetDeviceValue(uint32_t cameraValue)
{
    return takeWholeValue(m_lCameraValue, static_cast<int32_t>(cameraValue));
}

bool CHvCapWholeRange::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (!m_range.ruleRereads) {
        return configuredReportUpdate(capabilityId, eventCall);
    }
    return configuredListUpdate(capabilityId, eventCall, [this] { ReadValue(nullptr); });
}
