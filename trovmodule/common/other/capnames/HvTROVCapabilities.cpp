#include "HvTROVCapabilities.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr bool ascending(const HvTROVCapabilityEntry& a, const HvTROVCapabilityEntry& b)
{
    return a.id < b.id;
}

constexpr HvTROVCapabilityEntry kLookupNames[] = {
#define HV_TROV_DIAGNOSTIC_NAMES_ONLY
#define HV_TROV_CAPABILITY(id, name) {id, "kHvTROVCapability_" #name},
#include "HvTROVCapabilities.def"
#undef HV_TROV_CAPABILITY
#undef HV_TROV_DIAGNOSTIC_NAMES_ONLY
};

constexpr HvTROVCapabilityEntry kConstantsInFileOrder[] = {
#define HV_TROV_CAPABILITY(id, name) {id, "kHvTROVCapability_" #name},
#include "HvTROVCapabilities.def"
#undef HV_TROV_CAPABILITY
};

constexpr auto kConstants = [] {
    std::array<HvTROVCapabilityEntry, std::size(kConstantsInFileOrder)> sorted{};
    std::copy(std::begin(kConstantsInFileOrder), std::end(kConstantsInFileOrder), sorted.begin());
    std::sort(sorted.begin(), sorted.end(), ascending);
    return sorted;
}();

// The lookup is a binary search: its part of the data file must stay strictly
// ascending. No identifier may carry two constants.
static_assert(std::adjacent_find(std::begin(kLookupNames), std::end(kLookupNames),
                                 [](const auto& a, const auto& b) { return !ascending(a, b); }) ==
              std::end(kLookupNames));
static_assert(std::adjacent_find(kConstants.begin(), kConstants.end(),
                                 [](const auto& a, const auto& b) { return !ascending(a, b); }) ==
              kConstants.end());

} // namespace

std::span<const HvTROVCapabilityEntry> hvTROVCapabilityTable()
{
    return kConstants;
}

const char* TrovCapabilityConstantName(uint32_t capabilityId)
{
    auto it = std::lower_bound(std::begin(kLookupNames), std::end(kLookupNames), capabilityId,
                               [](const HvTROVCapabilityEntry& e, uint32_t id) { return e.id < id; });
    return it != std::end(kLookupNames) && it->id == capabilityId ? it->name : "";
}
