#pragma once
// The configured rules of one capability of the connected camera model, as
// the model-layer configuration reader hands them out (one per capability
// block, in file order). Copied whole by value.
#include <cstdint>
#include <string>
#include <vector>

// One configured label of an enumeration value, with an optional condition.
struct TrovResourceString {
    int32_t marker = 0;          // -1: preferred by the movie variant
    uint32_t resourceValue = 0;  // the camera value that the text labels
    uint32_t conditionCapId = 0; // 0: no condition
    int32_t conditionValue = 0;
    std::string text;
};

struct TrovValueFlag {
    int32_t value = 0;
    bool flag = false;
};

struct TrovValueCombination {
    std::vector<int32_t> values; // one per capability id of the rule (+ from, to)
    bool flag = false;
};

struct TrovObserverRule {
    uint32_t observedCapId = 0;
    bool applicable = false;
    bool enumChange = false;
    bool operationCheck = false;
    std::vector<TrovValueFlag> valueOperationMap;
    std::vector<TrovValueFlag> enumChangeMap;
};

struct TrovCombineRule {
    std::vector<uint32_t> capIds;
    bool applicable = false;
    bool enumChange = false;
    bool operationCheck = false;
    std::vector<TrovValueCombination> valueOperationMap;
    std::vector<TrovValueCombination> enumChangeMap;
    std::vector<TrovValueCombination> resourceConversion;
};

struct TrovEnumObserverRule {
    uint32_t capId = 0;
    std::vector<TrovValueFlag> valueOperationMap;
};

struct TrovIntervalPair {
    uint32_t first = 0;
    int32_t second = 0;
};

struct TrovCapabilityEntry {
    uint32_t capId = 0;
    uint32_t descriptionId = 0;
    uint32_t descriptionValue = 0;
    uint32_t defaultOperation = 0;
    uint32_t allowedOperation = 0;
    uint32_t deviceCommand = 0;
    uint32_t deviceType = 0;
    uint32_t deviceParam1 = 0;
    uint32_t deviceParam2 = 0;
    uint32_t deviceParam3 = 0;
    std::string description;
    std::vector<TrovResourceString> resourceStrings;
    std::vector<TrovObserverRule> observerRules;
    std::vector<TrovCombineRule> combineRules;
    std::vector<TrovEnumObserverRule> enumObserverRules;
    std::vector<uint32_t> updateCapIds;
    std::vector<uint32_t> detachCapIds;
    uint32_t interval = 0;
    std::vector<TrovIntervalPair> intervalPairs;
};
