#pragma once
// Applies the configured rules of one capability of the connected model:
// initial operations and description, observed capabilities, operation
// rules that make the owner not changeable, enumeration-change rules,
// combined exclusions and value conversions. Embedded in its owner.
#include <map>
#include <optional>
#include <string>

#include "CHvError.h"
#include "CHvParent.h"
#include "HvInterfaces.h"

class IHvQK2DeviceControl;
#include "TrovCapabilityEntry.h"

class CHvReadOnlyCommonConfig {
public:
    CHvReadOnlyCommonConfig() = default;
    CHvReadOnlyCommonConfig(const CHvReadOnlyCommonConfig&) = delete;
    CHvReadOnlyCommonConfig& operator=(const CHvReadOnlyCommonConfig&) = delete;
    ~CHvReadOnlyCommonConfig();

    bool Initialize(CHvParent& parent, CHvError& ownerError, IHvIDObserver* observer, uint32_t capId,
                    uint32_t* operations, uint32_t* resourceId, std::string* description);
    bool UpdateObserver(uint32_t changedCapId, int32_t flag, uint32_t* operations, uint32_t* visibility,
                        uint32_t operationBits);
    bool SetUpReadOnly(uint32_t* operations, uint32_t* visibility, uint32_t operationBits);
    bool UpdateObserverForFirstValue(uint32_t* operations, uint32_t* visibility, uint32_t operationBits);
    bool MatchCombineCondition(int32_t value);
    int32_t getConvertedValue(int32_t value);
    bool HasResourceConversionList() const;
    // Whether an observer rule carries a value-operation map.
    bool HasValueOperationMap() const;
    bool QueryObserverValue(uint32_t capId, int32_t* value);
    bool QueryObserverFlag(uint32_t capId, bool* value);
    bool QueryObserverFlagSecond(uint32_t capId, bool* value);
    bool ForwardObserverRecord(uint32_t capId, void* record, uint32_t* sizeField);
    bool ForwardObserverGenericRecord(uint32_t capId, void* record, uint32_t* sizeField);

    // Whether an observed capability's value matches v (LensType by bit test
    // when asked); empty when the id is in none of the compared maps.
    std::optional<bool> matchValue(uint32_t capId, int32_t value, bool lensBitTest);
    // The condition test of a configured text (the packed-string CheckVal).
    bool conditionHolds(uint32_t capId, int32_t wanted, bool lensBitTest);

    const TrovCapabilityEntry& entry() const { return m_entry; }
    bool enumerationMatched() const { return m_bEnumMatch; }
    bool enumerationRefresh() const { return m_bEnumRefresh; }
    // The refresh flag stays set once raised, so only together with this
    // update's match does it say that this change alters the owner's list.
    bool listChangeAsked() const { return m_bEnumMatch && m_bEnumRefresh; }
    CHvError& error() { return m_error; }
    IHvQK2DeviceControl* facade() const { return m_pFacade; }

private:
    enum class Kind { none, integer, boolean, floating, booleanEx, genericEx, generic };
    Kind kindOf(uint32_t capId, bool withGeneric) const;
    void beginEvaluation(uint32_t* visibility, uint32_t operationBits);
    void evaluateOperationRules(uint32_t operationBits, bool lensBitTest);
    void evaluateCombineRules(uint32_t operationBits, const char* function);
    void evaluateEnumerationRule(const TrovObserverRule& rule);
    bool finish(uint32_t* operations, uint32_t* visibility) const;
    bool combinationMatches(const TrovCombineRule& rule, const TrovValueCombination& combination,
                            std::optional<int32_t> ownValue, const char* logFunction);
    void clearMaps();

    TrovCapabilityEntry m_entry;
    bool m_bEnumMatch = false;
    bool m_bEnumRefresh = false;
    std::map<uint32_t, IHvTransInteger*> m_integers;
    std::map<uint32_t, IHvTransBoolean*> m_booleans;
    std::map<uint32_t, IHvTransBooleanEx*> m_booleansEx;
    std::map<uint32_t, IHvTransFloat*> m_floats;
    std::map<uint32_t, IHvTransGeneric*> m_generics;
    std::map<uint32_t, IHvTransGenericEx*> m_genericsEx;
    std::map<uint32_t, int32_t> m_lastIntegers;
    std::map<uint32_t, bool> m_lastBooleans;
    std::map<uint32_t, bool> m_lastBooleansEx;
    std::map<uint32_t, bool> m_lastFloats;
    uint32_t m_ulWorkingVisibility = 0;
    uint32_t m_ulConfiguredOperations = 0;
    bool m_bOperationRule = false;
    IHvQK2DeviceControl* m_pFacade = nullptr; // held without a count
    IHvIDControl* m_pObjectControl = nullptr; // counted
    CHvParent* m_pParent = nullptr;
    CHvError m_error;
};
