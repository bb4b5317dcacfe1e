#pragma once
// A model-layer entry whose one rule watches another capability: its
// values that take the set away, and those that change the value list.
#include <cstdint>
#include <utility>
#include <vector>

#include "TrovCapabilityEntry.h"

namespace vendortest {

// A rule that only names a capability the entry observes, for its value.
inline TrovObserverRule observing(uint32_t capId)
{
    TrovObserverRule rule;
    rule.observedCapId = capId;
    return rule;
}

// A rule that takes the operation bit away for the given values of another
// capability, and changes no list.
inline TrovObserverRule setRule(uint32_t watched, std::vector<TrovValueFlag> setMap)
{
    return {watched, true, false, true, std::move(setMap), {}};
}

inline TrovCapabilityEntry entryWatching(uint32_t capId, uint32_t operations, uint32_t watched,
    std::vector<TrovValueFlag> setMap, std::vector<TrovValueFlag> listMap = {})
{
    TrovCapabilityEntry e;
    e.capId = capId;
    e.defaultOperation = operations;
    e.description = "configured";
    TrovObserverRule rule;
    rule.observedCapId = watched;
    rule.applicable = true;
    rule.operationCheck = !setMap.empty();
    rule.valueOperationMap = std::move(setMap);
    rule.enumChange = !listMap.empty();
    rule.enumChangeMap = std::move(listMap);
    e.observerRules.push_back(std::move(rule));
    // Its start runs the rule for the watched capability, whichever list the class starts from.
    e.updateCapIds = {watched};
    return e;
}

} // namespace vendortest
