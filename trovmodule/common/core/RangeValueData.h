#pragma once
// The value data of a range-value lookup (RangeValueResult::values and
// ::defaultValue point to one of these, chosen by the result's kind). The
// data belong to the configuration and live as long as it does.
#include <cstdint>
#include <string>
#include <vector>

enum RangeValueKind : int32_t {
    kRangeValueRange = 5,        // RangeValueRange
    kRangeValueEnum = 6,         // RangeValueIntList
    kRangeValueString = 7,       // RangeValueStringList
    kRangeValueFloat = 8,        // RangeValueFloatList
    kRangeValueEnumEV = 9,       // RangeValueEvList
    kRangeValueNamedEnumEV = 10, // RangeValueNamedEnumEV
    kRangeValueNamedEnum = 11,   // RangeValueNamedEnum
    kRangeValueEnumSpotWB = 12,  // RangeValueSpotWBList
    kRangeValueInt = 13,         // RangeValueIntList
};

// As a default, `third` holds the default value and the others are 0.
struct RangeValueRange {
    int32_t highest = 0;
    int32_t lowest = 0;
    int32_t third = 0;
};

struct RangeValueEV {
    int32_t value = 0;
    int32_t ev = 0;  // the EV number, or the support number of a named list
};

struct RangeValueSpotWB {
    int32_t value = 0;
    uint8_t flag = 0;
};

using RangeValueIntList = std::vector<int32_t>;
using RangeValueStringList = std::vector<std::string>;
using RangeValueFloatList = std::vector<float>;
using RangeValueEvList = std::vector<RangeValueEV>;
using RangeValueSpotWBList = std::vector<RangeValueSpotWB>;

struct RangeValueNamedEnumEV {
    std::string name;
    RangeValueEvList values;  // (value, support) pairs
};

struct RangeValueNamedEnum {
    std::string name;
    RangeValueIntList values;
};
