#pragma once
// A colour temperature offered by step (stills and movies): 2500 to 10000 K
// in 751 steps on built-in models, or the configured range. Get and set
// count steps from the lower bound themselves and truncate, where the range
// type takes the nearest step; setting by value is not offered.
#include <cstdint>
#include <memory>

#include "HvInterfaces.h"
#include "HvTrovConstants.h"
#include "HvVendorLinks.h"

#include "RangeValueData.h"
#include "TrovModelConfig.h"

namespace hvvendor {

// The configured range record of a capability, or null.
inline const RangeValueRange* configuredRangeOf(
    const std::unique_ptr<RangeValueResult>& result, const RangeValueRange** defaults)
{
    if (!result || result->kind != kRangeValueRange || result->values == nullptr) {
        return nullptr;
    }
    *defaults = static_cast<const RangeValueRange*>(result->defaultValue);
    return static_cast<const RangeValueRange*>(result->values);
}

} // namespace hvvendor

template <class Base> class HvKelvinSteps : public Base {
public:
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override
    {
        const bool get = command == hv::kCmdGet;
        if ((!get && command != hv::kCmdSet) || (this->m_ulOperations & (get ? hv::kOpGet : hv::kOpSet)) == 0) {
            return this->failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
        }
        auto* record = static_cast<tagHvTROVRange*>(data);
        if (get) {
            if (dataType != hv::kDataRange || record == nullptr) {
                return this->failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
            }
            return this->get(record, task);
        }
        if (dataType == hv::kDataUInt32Value) {
            return set(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data)), task);
        }
        if (dataType == hv::kDataRange && record != nullptr) {
            return set(record->ulValueIndex, task);
        }
        return this->failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
    }

protected:
    using Base::Base;

    static constexpr int32_t kBuiltInLower = 2500;
    static constexpr int32_t kBuiltInUpper = 10000;
    static constexpr uint32_t kBuiltInSteps = 751;
    static constexpr int32_t kBuiltInDefault = 5000;

    void useBuiltInKelvinRange()
    {
        this->m_lfLower = kBuiltInLower;
        this->m_lfUpper = kBuiltInUpper;
        this->m_ulSteps = kBuiltInSteps;
        this->m_lfDefault = this->m_lfValue = kBuiltInDefault;
        this->m_lCameraValue = kBuiltInDefault;
    }

    // The configured range (upper, lower, step; the default from the second
    // list); false when the record is missing or names no steps.
    bool useConfiguredKelvinRange()
    {
        const RangeValueRange* defaults = nullptr;
        auto result = QueryModelConfigValues(this->m_links.modelBit(), this->ownId());
        const RangeValueRange* range = hvvendor::configuredRangeOf(result, &defaults);
        // A step of zero or a reversed range names no steps.
        if (range == nullptr || range->third <= 0 || range->highest < range->lowest) {
            return false;
        }
        this->m_lfUpper = range->highest;
        this->m_lfLower = range->lowest;
        this->m_ulSteps = static_cast<uint32_t>((range->highest - range->lowest) / range->third + 1);
        this->m_lfDefault = this->m_lfValue = defaults != nullptr ? defaults->third : range->lowest;
        this->m_lCameraValue = static_cast<int32_t>(this->m_lfValue);
        return true;
    }

    // The rest of Initialize on the configuration path: the range, a first
    // read and the configured rules; a missing range logs `missingText`
    // and fails with kind 6.
    bool initializeConfiguredKelvin(const char* missingText)
    {
        if (!useConfiguredKelvinRange()) {
            this->failWith(hvvendor::kErrConfigRecord, hvvendor::here(), "Initialize", missingText);
            return false;
        }
        return this->ReadValue(nullptr) && this->applyConfiguredRules(true) && this->notifySelf(false);
    }

private:
    // Steps counted from the lower bound and truncated: 5005 K is step 250.
    uint32_t stepOf(double value) const
    {
        const uint32_t steps = this->m_ulSteps;
        if (steps < 2 || this->m_lfUpper <= this->m_lfLower || value <= this->m_lfLower) {
            return 0;
        }
        const double step = (value - this->m_lfLower) * (steps - 1) / (this->m_lfUpper - this->m_lfLower);
        return step >= steps - 1 ? steps - 1 : static_cast<uint32_t>(step);
    }

    int32_t get(tagHvTROVRange* record, IHvUnknown** task)
    {
        const double before = this->m_lfValue;
        if (!this->ReadValue(task) && this->m_error.GetErrorKind() != hv::kErrBusy) {
            return hv::kOpFailed;
        }
        record->lfLower = this->m_lfLower;
        record->lfUpper = this->m_lfUpper;
        record->ulSteps = this->m_ulSteps;
        record->ulValueIndex = stepOf(this->m_lfValue);
        record->ulDefaultIndex = stepOf(this->m_lfDefault);
        return this->m_lfValue == before || this->notifySelf(true) ? hv::kOpDone : hv::kOpFailed;
    }

    int32_t set(uint32_t index, IHvUnknown** task)
    {
        const uint32_t steps = this->m_ulSteps;
        if (steps == 0 || index > steps - 1) {
            return this->failWith(hv::kErrRange, hvvendor::here(), "Operation", nullptr);
        }
        const double lower = this->m_lfLower;
        const double next = steps < 2 ? lower : lower + index * (this->m_lfUpper - lower) / (steps - 1);
        if (next == this->m_lfValue) {
            return hv::kOpDone;
        }
        if (auto failed = this->storeAndWrite(this->m_lfValue, next, task)) {
            return *failed;
        }
        return this->notifySelf(true) ? hv::kOpDone : hv::kOpFailed;
    }
};
