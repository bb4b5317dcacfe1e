#include "HvConfiguredList.h"

#include "RangeValueData.h"
#include "TrovModelConfig.h"

std::optional<HvConfiguredList> hvConfiguredList(int32_t modelBit, uint32_t capabilityId, bool emptyIsAList)
{
    auto configured = QueryModelConfigValues(modelBit, capabilityId);
    const auto* values = configured && configured->kind == kRangeValueEnum
                             ? static_cast<const RangeValueIntList*>(configured->values)
                             : nullptr;
    if (values == nullptr || (values->empty() && !emptyIsAList)) {
        return std::nullopt;
    }
    HvConfiguredList list;
    list.values.assign(values->begin(), values->end());
    const auto* defaults = static_cast<const RangeValueIntList*>(configured->defaultValue);
    if (defaults != nullptr && !defaults->empty()) {
        list.defaultValue = static_cast<uint32_t>(defaults->front());
    }
    return list;
}
