/*
 * Checks the counting rules behind the shot count and the interval as plain functions, with no
 * dialog, camera or application state. The interval rules run from tables: a row gives a unit, the
 * time before and, for steppers and typed fields, a proposed value, and the outcome is compared as
 * text. An empty optional means the input is refused, while a returned time counts as a change
 * even if it equals the one before. Arrows, steppers and typing treat zero differently, so a row
 * holds for its own table.
 */
#include "app/panes/interval/IntervalCounters.h"

#include <gtest/gtest.h>

#include <string>

using namespace interval;

namespace {

// The numbers are not padded: {0, 1, 0} reads "0:1:0", and the expected texts must be written the
// same way.
std::string shown(const std::optional<IntervalTime>& t) {
    if (!t) return "unchanged";
    return std::to_string(t->hours) + ":" + std::to_string(t->minutes) + ":" + std::to_string(t->seconds);
}

struct Case {
    const char* name;
    std::optional<IntervalTime> (*rule)(Unit, IntervalTime);
    Unit unit;
    IntervalTime before;
    const char* after;
};

// A stepper's or a field's value on one unit.
struct ValueCase {
    const char* name;
    Unit unit;
    std::int32_t value;
    IntervalTime before;
    const char* after;
};

// Both have the signature of Case::rule, so one table can mix up and down rows.
std::optional<IntervalTime> up(Unit u, IntervalTime t) { return arrowUp(u, t); }
std::optional<IntervalTime> down(Unit u, IntervalTime t) { return arrowDown(u, t); }

} // namespace

TEST(IntervalCounters, ShotsArrowsStopAtTheirLimits) {
    EXPECT_EQ(shotsUp(9998), 9999);
    EXPECT_EQ(shotsUp(9999), std::nullopt);
    EXPECT_EQ(shotsDown(3), 2);
    EXPECT_EQ(shotsDown(2), std::nullopt);
    // A count read from a bad record is pulled back into range, not past it.
    EXPECT_EQ(shotsUp(0), 2);
    EXPECT_EQ(shotsDown(12000), 9999);
}

TEST(IntervalCounters, TypedShotsClampExceptALoneOneWhileTyping) {
    EXPECT_EQ(typedShots(0, 40), 2);      // "0" or empty text
    EXPECT_EQ(typedShots(-5, 40), 2);
    EXPECT_EQ(typedShots(1, 40), 40);     // may still become 10..19
    EXPECT_EQ(typedShots(250, 40), 250);
    EXPECT_EQ(typedShots(12345, 40), 9999);
    // With typing over there is no further digit to wait for, so 1 becomes 2 here, where
    // typedShots(1, 40) kept the 40.
    EXPECT_EQ(finishedShots(1), 2);
    EXPECT_EQ(finishedShots(0), 2);
    EXPECT_EQ(finishedShots(17), 17);
}

// "unchanged": the guard stops the click, no undo entry; a time that equals
// the one before is a click past its guard that still counts.
TEST(IntervalCounters, ArrowsCarryAndStopAtTheLimits) {
    // The rows down from one hour differ: {1, 0, 0} would end at zero and gets 59 minutes instead,
    // while {1, 0, 30} still has its 30 seconds and simply loses the hour.
    const Case cases[] = {
        {"hour up", up, Unit::hours, {98, 0, 1}, "99:0:1"},
        {"hour up at limit", up, Unit::hours, {99, 0, 1}, "unchanged"},
        {"minute up carries", up, Unit::minutes, {0, 59, 10}, "1:0:10"},
        {"minute up at limit counts", up, Unit::minutes, {99, 59, 10}, "99:59:10"},
        {"second up carries", up, Unit::seconds, {0, 0, 59}, "0:1:0"},
        {"second up carries twice", up, Unit::seconds, {0, 59, 59}, "1:0:0"},
        {"second up at limit counts", up, Unit::seconds, {99, 59, 59}, "99:59:59"},
        {"hour down to zero", down, Unit::hours, {1, 0, 0}, "0:59:0"},
        {"hour down keeps seconds", down, Unit::hours, {1, 0, 30}, "0:0:30"},
        {"hour down at zero", down, Unit::hours, {0, 5, 0}, "unchanged"},
        {"minute down borrows", down, Unit::minutes, {1, 0, 20}, "0:59:20"},
        {"minute down to zero", down, Unit::minutes, {0, 1, 0}, "0:0:59"},
        {"minute down at zero counts", down, Unit::minutes, {0, 0, 20}, "0:0:20"},
        {"second down", down, Unit::seconds, {0, 0, 2}, "0:0:1"},
        {"second down at one", down, Unit::seconds, {0, 0, 1}, "unchanged"},
        {"second down borrows minute", down, Unit::seconds, {0, 1, 0}, "0:0:59"},
        {"second down borrows hour", down, Unit::seconds, {1, 0, 0}, "0:59:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.rule(c.unit, c.before)), c.after) << c.name;
}

TEST(IntervalCounters, SteppersCarryAtSixtyAndMinusOne) {
    // The value is the stepper's raw reading, which leaves 0 to 59 by one to ask for a carry:
    // minutes 60 on {3, 59, 0} give 4:0:0, and -1 on {3, 0, 5} gives 2:59:5.
    const ValueCase cases[] = {
        {"hours to zero ignores seconds", Unit::hours, 0, {1, 0, 30}, "0:59:30"},
        {"hours set", Unit::hours, 7, {1, 5, 0}, "7:5:0"},
        {"minutes past 59", Unit::minutes, 60, {3, 59, 0}, "4:0:0"},
        {"minutes past 59 at 99 hours counts", Unit::minutes, 60, {99, 59, 0}, "99:59:0"},
        {"minutes below zero", Unit::minutes, -1, {3, 0, 5}, "2:59:5"},
        {"minutes below zero at zero hours counts", Unit::minutes, -1, {0, 0, 5}, "0:0:5"},
        {"minutes to zero of a zero interval", Unit::minutes, 0, {0, 1, 0}, "0:0:59"},
        {"seconds past 59", Unit::seconds, 60, {0, 0, 59}, "0:1:0"},
        {"seconds below zero", Unit::seconds, -1, {0, 1, 0}, "0:0:59"},
        {"seconds set", Unit::seconds, 42, {0, 1, 0}, "0:1:42"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(stepped(c.unit, c.value, c.before)), c.after) << c.name;
    // A bare second cannot step to zero, so the minimum is 1; with a minute to borrow from it is
    // -1, the reading that stepped() turns into 59.
    EXPECT_EQ(secondStepperMinimum({0, 0, 1}), 1);
    EXPECT_EQ(secondStepperMinimum({0, 1, 0}), -1);
}

TEST(IntervalCounters, TypedFieldsClampOrKeepTheCounter) {
    // Typing does not carry: hours past 99 are refused, minutes and seconds past 59 are cut to 59,
    // and an entry that would leave all three at zero gives one second.
    const ValueCase cases[] = {
        {"hours", Unit::hours, 12, {0, 0, 1}, "12:0:1"},
        {"hours out of range", Unit::hours, 100, {2, 0, 1}, "unchanged"},
        // A value in range counts though it leaves the counters as they were.
        {"the same hours again", Unit::hours, 2, {2, 0, 1}, "2:0:1"},
        {"the same seconds again", Unit::seconds, 1, {0, 0, 1}, "0:0:1"},
        {"hours to a zero interval", Unit::hours, 0, {3, 0, 0}, "0:0:1"},
        {"minutes", Unit::minutes, 30, {0, 0, 1}, "0:30:1"},
        {"minutes clamp", Unit::minutes, 75, {0, 0, 1}, "0:59:1"},
        {"minutes to a zero interval", Unit::minutes, 0, {0, 4, 0}, "0:0:1"},
        {"seconds", Unit::seconds, 45, {0, 0, 1}, "0:0:45"},
        {"seconds clamp", Unit::seconds, 99, {0, 0, 1}, "0:0:59"},
        {"seconds zero alone", Unit::seconds, 0, {0, 0, 8}, "0:0:1"},
        {"seconds zero with minutes", Unit::seconds, 0, {0, 2, 8}, "0:2:0"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(typed(c.unit, c.value, c.before)), c.after) << c.name;
}

TEST(IntervalCounters, TotalAndCommit) {
    // 99 * 3600 + 59 * 60 + 59 = 359999.
    EXPECT_EQ(totalSeconds({99, 59, 59}), 359999u);
    EXPECT_EQ(totalSeconds({1, 2, 3}), 3723u);
    EXPECT_EQ(committed({0, 0, 0}), (IntervalTime{0, 0, 1}));
    EXPECT_EQ(committed({0, 3, 0}), (IntervalTime{0, 3, 0}));
}
