// The factory's class table, built at compile time from the family tables
// of HvClassList.def. A create function that no library of the build
// defines is a null weak reference: the factory answers that class as
// unknown, so a test or build without a subsystem needs no table of its own.
#include "HvClassTable.h"

#include <algorithm>
#include <array>
#include <cstddef>

#define HV_FAMILY_BEGIN(family)
#define HV_FAMILY_END(family)
#define HV_CLASS(id, subsystem, name) IHvUnknown* create##name() __attribute__((weak));
#define HV_CAPABILITY(id, subsystem, name, capabilityId, base, visibility, operations, resourceId) \
    HV_CLASS(id, subsystem, name)
#include "HvClassList.def"
#undef HV_FAMILY_BEGIN
#undef HV_FAMILY_END
#undef HV_CLASS
#undef HV_CAPABILITY

namespace {

template <std::size_t N>
constexpr bool strictlyAscending(const HvClassEntry (&rows)[N])
{
    for (std::size_t i = 1; i < N; ++i) {
        if (rows[i - 1].classId >= rows[i].classId) {
            return false;
        }
    }
    return true;
}

#define HV_FAMILY_BEGIN(family) constexpr HvClassEntry kFamily##family[] = {
#define HV_FAMILY_END(family) \
    }                         \
    ;                         \
    static_assert(strictlyAscending(kFamily##family), "rows of " #family " must ascend by class identifier");
#define HV_CLASS(id, subsystem, name) {id, subsystem, #name, &create##name, nullptr},
#define HV_CAPABILITY(id, subsystem, name, capabilityId, base, visibility, operations, resourceId) \
    {id, subsystem, #name, &create##name, &kHvClass##name},
#include "HvClassList.def"
#undef HV_FAMILY_BEGIN
#undef HV_FAMILY_END
#undef HV_CLASS
#undef HV_CAPABILITY

#define HV_FAMILY_BEGIN(family) std::span<const HvClassEntry>(kFamily##family),
#define HV_FAMILY_END(family)
#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, capabilityId, base, visibility, operations, resourceId)
constexpr std::span<const HvClassEntry> kFamilies[] = {
#include "HvClassList.def"
};
#undef HV_FAMILY_BEGIN
#undef HV_FAMILY_END
#undef HV_CLASS
#undef HV_CAPABILITY

constexpr std::size_t classCount()
{
    std::size_t count = 0;
    for (auto family : kFamilies) {
        count += family.size();
    }
    return count;
}

constexpr std::array<HvClassEntry, classCount()> mergedTable()
{
    std::array<HvClassEntry, classCount()> table{};
    std::size_t next = 0;
    for (auto family : kFamilies) {
        for (const HvClassEntry& row : family) {
            table[next++] = row;
        }
    }
    std::sort(table.begin(), table.end(),
              [](const HvClassEntry& a, const HvClassEntry& b) { return a.classId < b.classId; });
    return table;
}

constexpr auto kClassTable = mergedTable();

// One row per identifier across all families: the lookup is a binary search.
static_assert(std::adjacent_find(kClassTable.begin(), kClassTable.end(), [](const HvClassEntry& a, const HvClassEntry& b) {
                  return a.classId == b.classId;
              }) == kClassTable.end(),
              "a class identifier appears in two rows");

} // namespace

std::span<const HvClassEntry> hvClassTable()
{
    return kClassTable;
}

const HvClassEntry* hvFindClass(int32_t classId)
{
    auto it = std::lower_bound(kClassTable.begin(), kClassTable.end(), classId,
                               [](const HvClassEntry& e, int32_t id) { return e.classId < id; });
    return it != kClassTable.end() && it->classId == classId ? &*it : nullptr;
}
