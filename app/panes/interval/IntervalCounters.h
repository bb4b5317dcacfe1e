#pragma once
// The interval timer's counters: number of shots and the interval in hours,
// minutes and seconds. Each rule gives the counters after a press, a stepper
// click or typed text; std::nullopt means nothing changes (no write, no undo
// entry).
#include <cstdint>
#include <optional>

namespace interval {

inline constexpr std::int32_t kMinShots = 2;
inline constexpr std::int32_t kMaxShots = 9999;
inline constexpr std::int32_t kMaxHours = 99;

struct IntervalTime {
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 1;
    friend bool operator==(const IntervalTime&, const IntervalTime&) = default;
};

enum class Unit { hours, minutes, seconds };

std::uint32_t totalSeconds(const IntervalTime& t);
// An interval of zero is never kept: it becomes one second.
IntervalTime committed(IntervalTime t);
// The seconds may go down to 0 only while minutes or hours are set.
std::int32_t lowestSeconds(const IntervalTime& t);
// The seconds stepper's minimum: -1 lets a click below zero borrow a minute.
std::int32_t secondStepperMinimum(const IntervalTime& t);

std::optional<std::int32_t> shotsUp(std::int32_t shots);
std::optional<std::int32_t> shotsDown(std::int32_t shots);
// Typed number of shots; a lone 1 is kept while typing (it may become 10...).
std::int32_t typedShots(std::int32_t typed, std::int32_t shots);
// End of typing: fewer than two shots become two.
std::int32_t finishedShots(std::int32_t typed);

// None: the click's guard stops it (no undo entry). Past its guard a click
// counts, though the counters may end as they were (99:59 minute up).
std::optional<IntervalTime> arrowUp(Unit unit, IntervalTime t);
std::optional<IntervalTime> arrowDown(Unit unit, IntervalTime t);
// A stepper's value after its click; 60 and -1 carry into the next unit.
std::optional<IntervalTime> stepped(Unit unit, std::int32_t value, IntervalTime t);
// Typed text of one field, parsed as an integer (empty text is 0).
std::optional<IntervalTime> typed(Unit unit, std::int32_t value, IntervalTime t);

} // namespace interval
