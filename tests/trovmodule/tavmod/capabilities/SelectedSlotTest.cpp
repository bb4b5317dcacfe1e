// The selected slot's rules, case by case as the camera's states combine.
#include <gtest/gtest.h>

#include "SelectedSlot.h"

namespace {

struct Case {
    const char* what;
    HvSlotInputs in;
    uint32_t previous;
    uint32_t expected;
};

HvSlotInputs still(std::optional<uint32_t> active, uint32_t cards, uint32_t remaining, bool firstRO = false,
                   bool secondRO = false)
{
    HvSlotInputs in;
    in.activeSlot = active;
    in.cards = cards;
    in.remaining = remaining;
    in.firstReadOnly = firstRO;
    in.secondReadOnly = secondRO;
    return in;
}

HvSlotInputs movie(uint32_t cards, std::optional<uint32_t> destination, std::optional<uint32_t> active,
                   uint32_t prohibitions)
{
    HvSlotInputs in;
    in.liveViewStatus = 1;
    in.liveViewSelector = 1;
    in.cards = cards;
    in.recordDestination = destination;
    in.activeSlot = active;
    in.prohibitions = prohibitions;
    return in;
}

TEST(SelectedSlot, RulesForStillsAndMovies)
{
    HvSlotInputs selectorWithoutLiveView = movie(2, 1, std::nullopt, 0x8);
    selectorWithoutLiveView.liveViewStatus = 0;
    selectorWithoutLiveView.remaining = 5;
    const Case cases[] = {
        {"still, two cards, no active slot", still(std::nullopt, 2, 5), 0, kHvSlotSingle},
        {"still, two cards, no active slot, full", still(std::nullopt, 2, 0), 0, kHvSlotNoSpace},
        {"still, active 2, full, second read only", still(2, 2, 0, false, true), 0, kHvSlotCardError},
        {"still, active 2, full, second writable", still(2, 2, 0), 0, kHvSlotSecondNoSpace},
        {"still, active 3, full, both read only", still(3, 2, 0, true, true), 0, kHvSlotCardError},
        {"still, active 3, full, one read only", still(3, 2, 0, true, false), 0, kHvSlotNoSpace},
        {"still, no card", still(1, 0, 5), 4, kHvSlotNoCard},
        {"movie, two cards, destination 1, no space", movie(2, 1, std::nullopt, 0x8), 0, kHvSlotFirstNoSpace},
        {"movie, no card, no space", movie(0, std::nullopt, std::nullopt, 0x8), 0, kHvSlotNoSpace},
        {"movie, two cards, nothing to tell", movie(2, std::nullopt, std::nullopt, 0), 5, 5},
        {"movie, one card, card error", movie(1, std::nullopt, 2, 0x800), 0, kHvSlotCardError},
        {"movie, one card, no card bit", movie(1, std::nullopt, 1, 0x1), 0, kHvSlotNoCard},
        {"movie selector with live view off: still rules", selectorWithoutLiveView, 0, kHvSlotSingle},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hvSelectedSlot(c.in, c.previous), c.expected) << c.what;
    }
}

} // namespace
