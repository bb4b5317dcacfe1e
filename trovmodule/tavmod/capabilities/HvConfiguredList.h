#pragma once
// The model layer's plain value list of a capability (a list record) and
// the first value of its default list.
#include <cstdint>
#include <optional>
#include <vector>

struct HvConfiguredList {
    std::vector<uint32_t> values;
    std::optional<uint32_t> defaultValue;
};

// Empty when the model layer names no list, or an empty one unless
// `emptyIsAList`.
std::optional<HvConfiguredList> hvConfiguredList(int32_t modelBit, uint32_t capabilityId, bool emptyIsAList = false);
