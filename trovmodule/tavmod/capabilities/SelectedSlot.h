#pragma once
// Which card the camera records to, and whether it is missing, full or
// unusable: computed on every get from other capabilities (through the
// model layer's entry) and the storage information of each card slot.
#include <optional>

#include "CHvCapUnsignedInteger.h"
#include "CHvConfiguredCapability.h"

enum HvSelectedSlot : uint32_t {
    kHvSlotNoCard = 0,
    kHvSlotNoSpace = 1,
    kHvSlotCardError = 2,
    kHvSlotFirst = 3,
    kHvSlotSecond = 4,
    kHvSlotBoth = 5,
    kHvSlotSingle = 6,
    kHvSlotFirstNoSpace = 7,
    kHvSlotSecondNoSpace = 8,
};

// What one computation looks at; an empty value is a capability the entry
// does not name.
struct HvSlotInputs {
    std::optional<uint32_t> liveViewStatus;
    std::optional<uint32_t> liveViewSelector;
    std::optional<uint32_t> activeSlot;
    std::optional<uint32_t> recordDestination;
    uint32_t prohibitions = 0;
    uint32_t remaining = 0;
    uint32_t cards = 0;         // listed card slots (first and second)
    bool firstReadOnly = false;  // the first slot's card is read only
    bool secondReadOnly = false;
    uint32_t readOnlyCards = 0; // listed card slots read only, each listing counted
};

// Whether the movie rules decide, and the state for the inputs; `previous`
// stands where the rules keep it.
bool hvSlotMovieRules(const HvSlotInputs& in);
uint32_t hvSelectedSlot(const HvSlotInputs& in, uint32_t previous);

class CHvCapSelectedSlot : public CHvConfiguredCapability<CHvCapUnsignedInteger> {
public:
    CHvCapSelectedSlot();
    bool initialize() override;
    // Always answers: a missing input counts as absent or 0.
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
    bool SetValue(uint32_t) override { return true; }

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};
