#include "HvTROVCapabilities.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr HvTROVCapabilityEntry kCapabilities[] = {
#define HV_TROV_CAPABILITY(id, name) {id, "kHvTROVCapability_" #name},
#include "HvTROVCapabilities.def"
#undef HV_TROV_CAPABILITY
};

// The lookup is a binary search: the data file must stay strictly ascending.
static_assert(std::adjacent_find(std::begin(kCapabilities), std::end(kCapabilities),
                                 [](const auto& a, const auto& b) { return a.id >= b.id; }) ==
              std::end(kCapabilities));

} // namespace

std::span<const HvTROVCapabilityEntry> hvTROVCapabilityTable()
{
    return kCapabilities;
}

const char* TrovCapabilityConstantName(uint32_t capabilityId)
{
    auto it = std::lower_bound(std::begin(kCapabilities), std::end(kCapabilities), capabilityId,
                               [](const HvTROVCapabilityEntry& e, uint32_t id) { return e.id < id; });
    return it != std::end(kCapabilities) && it->id == capabilityId ? it->name : "";
}
