#include "CHvReadOnlyCommonConfig.h"

#include <algorithm>

#include "CHvReadOnlyTavmod.h"
#include "HvComPtr.h"
#include "HvModuleLog.h"
#include "HvTrovConstants.h"
#include "TrovModelConfig.h"

namespace {

constexpr uint32_t kLensType = 0x825C;
constexpr uint32_t kNotChangeable = 0x20;
constexpr const char* kUnit = hvlog::kUnitCapabilityBasic;

template <class Map>
void releaseAll(Map& map)
{
    for (auto& [id, pointer] : map) {
        if (pointer != nullptr) {
            pointer->Release();
        }
    }
    map.clear();
}

template <class Map, class T>
void storeInterface(Map& map, uint32_t id, T* pointer)
{
    auto [it, inserted] = map.emplace(id, pointer);
    if (!inserted) {
        if (it->second != nullptr) {
            it->second->Release();
        }
        it->second = pointer;
    }
}

} // namespace

CHvReadOnlyCommonConfig::~CHvReadOnlyCommonConfig()
{
    clearMaps();
    if (m_pObjectControl != nullptr) {
        m_pObjectControl->Release();
    }
}

void CHvReadOnlyCommonConfig::clearMaps()
{
    releaseAll(m_integers);
    releaseAll(m_booleans);
    releaseAll(m_booleansEx);
    releaseAll(m_floats);
    releaseAll(m_generics);
    releaseAll(m_genericsEx);
}

bool CHvReadOnlyCommonConfig::Initialize(CHvParent& parent, CHvError& ownerError, IHvIDObserver* observer,
                                         uint32_t capId, uint32_t* operations, uint32_t* resourceId,
                                         std::string* description)
{
    m_pParent = &parent;
    const uint32_t codes[3] = {0x1119E0, 0x1119E8, 0x1119F0};
    auto manager = HvComPtr<IHvCapabilityManager>::adopt(
        hvBindReadOnlyOwner(parent, ownerError, m_error, &m_pFacade, &m_pObjectControl, codes));
    if (!manager) {
        return false;
    }

    m_entry.capId = 0;
    const std::vector<TrovCapabilityEntry>* list = GetModelCapabilityList();
    const TrovCapabilityEntry* found = nullptr;
    if (list != nullptr) {
        auto it = std::find_if(list->begin(), list->end(),
                               [capId](const TrovCapabilityEntry& e) { return e.capId == capId; });
        found = it != list->end() ? &*it : nullptr;
    }
    if (found == nullptr) {
        hvlog::write("%d %d %s %s %d Main Cap id %d not found in list", hvlog::kLevelError, hvlog::kCategoryFailure,
                     kUnit, "Initialize", __LINE__, capId);
        return false;
    }
    m_entry = *found;

    for (const TrovObserverRule& rule : m_entry.observerRules) {
        IHvUnknown* observed = manager->FindCapability(rule.observedCapId);
        if (observed == nullptr) {
            hvlog::write("%d %d %s %s %d Observer CapId = %d not exists for Main Cap id %d", hvlog::kLevelError,
                         hvlog::kCategoryFailure, kUnit, "Initialize", __LINE__, rule.observedCapId, capId);
            m_error.SetError(hv::kErrUnexpected, 0x111A0E, 0);
            return false;
        }
        uint32_t id = rule.observedCapId;
        void* p = nullptr;
        if (observed->QueryInterface(hv::kIID_TransInteger, &p) == hv::kHvOk) {
            auto* v = static_cast<IHvTransInteger*>(p);
            storeInterface(m_integers, id, v);
            m_lastIntegers[id] = static_cast<int32_t>(v->GetValue());
        } else if (observed->QueryInterface(hv::kIID_TransBoolean, &p) == hv::kHvOk) {
            auto* v = static_cast<IHvTransBoolean*>(p);
            storeInterface(m_booleans, id, v);
            m_lastBooleans[id] = v->GetValue();
        } else if (observed->QueryInterface(hv::kIID_TransFloat, &p) == hv::kHvOk) {
            auto* v = static_cast<IHvTransFloat*>(p);
            storeInterface(m_floats, id, v);
            m_lastFloats[id] = v->GetValue() != 0.0;
        } else if (observed->QueryInterface(hv::kIID_TransBooleanEx, &p) == hv::kHvOk) {
            auto* v = static_cast<IHvTransBooleanEx*>(p);
            storeInterface(m_booleansEx, id, v);
            m_lastBooleansEx[id] = v->GetValue();
        } else if (observed->QueryInterface(hv::kIID_TransGenericEx, &p) == hv::kHvOk) {
            storeInterface(m_genericsEx, id, static_cast<IHvTransGenericEx*>(p));
        } else if (observed->QueryInterface(hv::kIID_TransGeneric, &p) == hv::kHvOk) {
            storeInterface(m_generics, id, static_cast<IHvTransGeneric*>(p));
        } else {
            hvlog::write("%d %d %s %s %d Observer CapId = %d queryinterface not exists for Main Cap id %d",
                         hvlog::kLevelError, hvlog::kCategoryFailure, kUnit, "Initialize", __LINE__, id, capId);
            m_error.SetError(hv::kErrUnexpected, 0x111A25, 0);
            return false;
        }
        if (rule.applicable) {
            if (auto subject = hvQuery<IHvIDObserverSubject>(observed, hv::kIID_IDObserverSubject)) {
                subject->Detach(observer);
                subject->Attach(observer);
            }
        }
    }
    for (uint32_t id : m_entry.detachCapIds) {
        if (auto subject = hvQuery<IHvIDObserverSubject>(manager->FindCapability(id), hv::kIID_IDObserverSubject)) {
            subject->Detach(observer);
        }
    }
    *operations = m_entry.defaultOperation;
    *resourceId = m_entry.descriptionId;
    *description = m_entry.description;
    m_ulConfiguredOperations = m_entry.defaultOperation;
    return true;
}

CHvReadOnlyCommonConfig::Kind CHvReadOnlyCommonConfig::kindOf(uint32_t capId, bool withGeneric) const
{
    if (m_integers.count(capId) != 0) {
        return Kind::integer;
    }
    if (m_booleans.count(capId) != 0) {
        return Kind::boolean;
    }
    if (m_floats.count(capId) != 0) {
        return Kind::floating;
    }
    if (m_booleansEx.count(capId) != 0) {
        return Kind::booleanEx;
    }
    if (withGeneric && m_genericsEx.count(capId) != 0) {
        return Kind::genericEx;
    }
    if (withGeneric && m_generics.count(capId) != 0) {
        return Kind::generic;
    }
    return Kind::none;
}

std::optional<bool> CHvReadOnlyCommonConfig::matchValue(uint32_t capId, int32_t value, bool lensBitTest)
{
    switch (kindOf(capId, false)) {
    case Kind::integer: {
        IHvTransInteger* v = m_integers[capId];
        if (v == nullptr) {
            return std::nullopt;
        }
        auto current = static_cast<int32_t>(v->GetValue());
        if (capId == kLensType && lensBitTest) {
            return (current & value) != 0;
        }
        return current == value;
    }
    case Kind::boolean: {
        IHvTransBoolean* v = m_booleans[capId];
        return v != nullptr ? std::optional<bool>((v->GetValue() ? 1 : 0) == value) : std::nullopt;
    }
    case Kind::floating: {
        IHvTransFloat* v = m_floats[capId];
        return v != nullptr ? std::optional<bool>(v->GetValue() == static_cast<double>(value)) : std::nullopt;
    }
    case Kind::booleanEx: {
        IHvTransBooleanEx* v = m_booleansEx[capId];
        return v != nullptr ? std::optional<bool>((v->GetValue() ? 1 : 0) == value) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

bool CHvReadOnlyCommonConfig::conditionHolds(uint32_t capId, int32_t wanted, bool lensBitTest)
{
    if (capId == 0) {
        return false;
    }
    if (kindOf(capId, false) == Kind::integer && capId != kLensType && m_integers[capId] != nullptr) {
        hvlog::write("%d %d %s %s %d m_pTransIntegerMap[m_ulCapId]->GetValue() = %d", hvlog::kLevelError,
                     hvlog::kCategoryFailure, kUnit, "CheckVal", __LINE__,
                     static_cast<int32_t>(m_integers[capId]->GetValue()));
    }
    return matchValue(capId, wanted, lensBitTest).value_or(false);
}

void CHvReadOnlyCommonConfig::beginEvaluation(uint32_t* visibility, uint32_t operationBits)
{
    m_bOperationRule = false;
    m_ulWorkingVisibility = *visibility & ~kNotChangeable;
    m_ulConfiguredOperations |= operationBits;
}

void CHvReadOnlyCommonConfig::evaluateOperationRules(uint32_t operationBits, bool lensBitTest)
{
    for (const TrovObserverRule& rule : m_entry.observerRules) {
        if (!rule.operationCheck) {
            continue;
        }
        m_bOperationRule = true;
        if (kindOf(rule.observedCapId, false) == Kind::none) {
            continue;
        }
        for (const TrovValueFlag& pair : rule.valueOperationMap) {
            if (matchValue(rule.observedCapId, pair.value, lensBitTest).value_or(false)) {
                if (!pair.flag) {
                    m_ulWorkingVisibility |= kNotChangeable;
                    m_ulConfiguredOperations &= ~operationBits;
                }
                break;
            }
        }
    }
}

void CHvReadOnlyCommonConfig::evaluateEnumerationRule(const TrovObserverRule& rule)
{
    m_bEnumMatch = true;
    uint32_t id = rule.observedCapId;
    auto mapHolds = [&rule](int32_t stored) {
        if (rule.enumChangeMap.empty()) {
            return true;
        }
        return std::any_of(rule.enumChangeMap.begin(), rule.enumChangeMap.end(),
                           [stored](const TrovValueFlag& p) { return p.flag && p.value == stored; });
    };
    switch (kindOf(id, true)) {
    case Kind::integer:
    case Kind::boolean:
    case Kind::booleanEx: {
        int32_t current = 0;
        int32_t* last = nullptr;
        int32_t lastValue = 0;
        if (m_integers.count(id) != 0) {
            if (m_integers[id] == nullptr) {
                return;
            }
            current = static_cast<int32_t>(m_integers[id]->GetValue());
            last = &m_lastIntegers[id];
            lastValue = *last;
        } else if (m_booleans.count(id) != 0) {
            current = m_booleans[id] != nullptr && m_booleans[id]->GetValue() ? 1 : 0;
            lastValue = m_lastBooleans[id] ? 1 : 0;
        } else {
            current = m_booleansEx[id] != nullptr && m_booleansEx[id]->GetValue() ? 1 : 0;
            lastValue = m_lastBooleansEx[id] ? 1 : 0;
        }
        if (current == lastValue) {
            return;
        }
        if (last != nullptr) {
            *last = current;
        } else if (m_booleans.count(id) != 0) {
            m_lastBooleans[id] = current != 0;
        } else {
            m_lastBooleansEx[id] = current != 0;
        }
        if (mapHolds(current)) {
            m_bEnumRefresh = true;
        }
        return;
    }
    case Kind::floating: {
        if (m_floats[id] == nullptr) {
            return;
        }
        double current = m_floats[id]->GetValue();
        double stored = m_lastFloats[id] ? 1.0 : 0.0;
        if (current == stored) {
            return;
        }
        m_lastFloats[id] = current != 0.0;
        if (mapHolds(m_lastFloats[id] ? 1 : 0)) {
            m_bEnumRefresh = true;
        }
        return;
    }
    case Kind::genericEx:
    case Kind::generic:
        if (rule.enumChangeMap.empty()) {
            m_bEnumRefresh = true;
        }
        return;
    case Kind::none:
        return;
    }
}

bool CHvReadOnlyCommonConfig::combinationMatches(const TrovCombineRule& rule, const TrovValueCombination& combination,
                                                 std::optional<int32_t> ownValue, const char* logFunction)
{
    for (size_t i = 0; i < rule.capIds.size(); ++i) {
        uint32_t id = rule.capIds[i];
        // A combination shorter than the rule's ids cannot match.
        if (i >= combination.values.size()) {
            return false;
        }
        int32_t wanted = combination.values[i];
        if (ownValue && id == m_entry.capId) {
            if (*ownValue != wanted) {
                return false;
            }
            continue;
        }
        // Only the operation rules' evaluation reports the LensType it compares.
        if (logFunction != nullptr && id == kLensType && m_integers.count(id) != 0 && m_integers[id] != nullptr) {
            hvlog::write("%d %d %s %s %d observer combine kHvTROVCapability_LensType it->ulCapId = %d, GetValue = %d",
                         hvlog::kLevelError, hvlog::kCategoryFailure, kUnit, logFunction, __LINE__, id,
                         static_cast<int32_t>(m_integers[id]->GetValue()));
        }
        std::optional<bool> match = matchValue(id, wanted, true);
        if (match.has_value() && !*match) {
            return false;
        }
    }
    return true;
}

void CHvReadOnlyCommonConfig::evaluateCombineRules(uint32_t operationBits, const char* function)
{
    for (const TrovCombineRule& rule : m_entry.combineRules) {
        if (!rule.applicable || !rule.operationCheck) {
            continue;
        }
        m_bOperationRule = true;
        for (const TrovValueCombination& combination : rule.valueOperationMap) {
            if (combinationMatches(rule, combination, std::nullopt, function)) {
                if (!combination.flag) {
                    m_ulWorkingVisibility |= kNotChangeable;
                    m_ulConfiguredOperations &= ~operationBits;
                }
                break;
            }
        }
    }
}

bool CHvReadOnlyCommonConfig::finish(uint32_t* operations, uint32_t* visibility) const
{
    if (m_bOperationRule) {
        *operations = m_ulConfiguredOperations;
        *visibility = m_ulWorkingVisibility;
    }
    return m_bOperationRule;
}

bool CHvReadOnlyCommonConfig::UpdateObserver(uint32_t changedCapId, int32_t, uint32_t* operations,
                                             uint32_t* visibility, uint32_t operationBits)
{
    beginEvaluation(visibility, operationBits);
    // The refresh flag, once set, stays: only the match answers for this change.
    m_bEnumMatch = false;
    evaluateOperationRules(operationBits, true);
    for (const TrovObserverRule& rule : m_entry.observerRules) {
        if (rule.observedCapId == changedCapId && rule.enumChange) {
            evaluateEnumerationRule(rule);
        }
    }
    evaluateCombineRules(operationBits, "UpdateObserver");
    return finish(operations, visibility);
}

bool CHvReadOnlyCommonConfig::SetUpReadOnly(uint32_t* operations, uint32_t* visibility, uint32_t operationBits)
{
    beginEvaluation(visibility, operationBits);
    evaluateOperationRules(operationBits, false);
    evaluateCombineRules(operationBits, "SetUpReadOnly");
    return finish(operations, visibility);
}

bool CHvReadOnlyCommonConfig::UpdateObserverForFirstValue(uint32_t* operations, uint32_t* visibility,
                                                          uint32_t operationBits)
{
    if (m_entry.updateCapIds.empty()) {
        return true;
    }
    return UpdateObserver(m_entry.updateCapIds.front(), 0, operations, visibility, operationBits);
}

bool CHvReadOnlyCommonConfig::MatchCombineCondition(int32_t value)
{
    for (const TrovCombineRule& rule : m_entry.combineRules) {
        if (!rule.applicable || !rule.enumChange ||
            std::find(rule.capIds.begin(), rule.capIds.end(), m_entry.capId) == rule.capIds.end()) {
            continue;
        }
        for (const TrovValueCombination& combination : rule.enumChangeMap) {
            if (combinationMatches(rule, combination, value, nullptr)) {
                if (!combination.flag) {
                    return true;
                }
                break;
            }
        }
    }
    return false;
}

int32_t CHvReadOnlyCommonConfig::getConvertedValue(int32_t value)
{
    for (const TrovCombineRule& rule : m_entry.combineRules) {
        if (!rule.applicable || rule.resourceConversion.empty()) {
            continue;
        }
        hvlog::write("%d %d %s %s %d CapId = %d found combine caplist", hvlog::kLevelError, hvlog::kCategoryFailure,
                     kUnit, "getConvertedValue", __LINE__, m_entry.capId);
        size_t n = rule.capIds.size();
        if (rule.resourceConversion.front().values.size() != n + 2) {
            hvlog::write("%d %d %s %s %d CapId = %d Mismatch in EnumListResourceChange", hvlog::kLevelError,
                         hvlog::kCategoryFailure, kUnit, "getConvertedValue", __LINE__, m_entry.capId);
            return value;
        }
        for (const TrovValueCombination& conversion : rule.resourceConversion) {
            if (conversion.values.size() != n + 2 || conversion.values[n] != value) {
                continue;
            }
            bool holds = true;
            for (size_t i = 0; i < n && holds; ++i) {
                uint32_t id = rule.capIds[i];
                int32_t wanted = conversion.values[i];
                if (m_integers.count(id) != 0 && m_integers[id] != nullptr) {
                    hvlog::write("%d %d %s %s %d CapId = %d current value = %d", hvlog::kLevelError,
                                 hvlog::kCategoryFailure, kUnit, "getConvertedValue", __LINE__, id,
                                 static_cast<int32_t>(m_integers[id]->GetValue()));
                }
                std::optional<bool> match = matchValue(id, wanted, true);
                if (match.has_value() && !*match) {
                    holds = false;
                } else if (match.value_or(false) && kindOf(id, false) == Kind::integer) {
                    if (id == kLensType) {
                        hvlog::write("%d %d %s %s %d LensType lValue = %d bConditionMatched", hvlog::kLevelError,
                                     hvlog::kCategoryFailure, kUnit, "getConvertedValue", __LINE__, wanted);
                    } else {
                        hvlog::write("%d %d %s %s %d CapId = %d lValue = %d bConditionMatched", hvlog::kLevelError,
                                     hvlog::kCategoryFailure, kUnit, "getConvertedValue", __LINE__, id, wanted);
                    }
                }
            }
            if (holds) {
                int32_t converted = conversion.values[n + 1];
                hvlog::write("%d %d %s %s %d CapId = %d EnumListResourceChange val %d changed to val = %d",
                             hvlog::kLevelError, hvlog::kCategoryFailure, kUnit, "getConvertedValue", __LINE__,
                             m_entry.capId, value, converted);
                return converted;
            }
        }
    }
    return value;
}

bool CHvReadOnlyCommonConfig::HasResourceConversionList() const
{
    return std::any_of(m_entry.combineRules.begin(), m_entry.combineRules.end(),
                       [](const TrovCombineRule& r) { return !r.resourceConversion.empty(); });
}

bool CHvReadOnlyCommonConfig::HasValueOperationMap() const
{
    return std::any_of(m_entry.observerRules.begin(), m_entry.observerRules.end(),
                       [](const TrovObserverRule& r) { return !r.valueOperationMap.empty(); });
}

bool CHvReadOnlyCommonConfig::QueryObserverValue(uint32_t capId, int32_t* value)
{
    auto it = m_integers.find(capId);
    if (it == m_integers.end() || it->second == nullptr) {
        return false;
    }
    *value = static_cast<int32_t>(it->second->GetValue());
    return true;
}

bool CHvReadOnlyCommonConfig::QueryObserverFlag(uint32_t capId, bool* value)
{
    auto it = m_booleans.find(capId);
    if (it == m_booleans.end() || it->second == nullptr) {
        return false;
    }
    *value = it->second->GetValue();
    return true;
}

bool CHvReadOnlyCommonConfig::QueryObserverFlagSecond(uint32_t capId, bool* value)
{
    auto it = m_booleansEx.find(capId);
    if (it == m_booleansEx.end() || it->second == nullptr) {
        return false;
    }
    *value = it->second->GetValue();
    return true;
}

bool CHvReadOnlyCommonConfig::ForwardObserverRecord(uint32_t capId, void* record, uint32_t* sizeField)
{
    auto it = m_genericsEx.find(capId);
    return it != m_genericsEx.end() && it->second != nullptr && it->second->GetValue(record, sizeField);
}

bool CHvReadOnlyCommonConfig::ForwardObserverGenericRecord(uint32_t capId, void* record, uint32_t* sizeField)
{
    auto it = m_generics.find(capId);
    return it != m_generics.end() && it->second != nullptr && it->second->GetValue(record, sizeField);
}
