/*
 * Turns one press, stepper click or typed number into the next set of counters, working on copies
 * and touching no state outside its arguments. The carry and borrow helpers move a step across
 * units, and the public rules choose between them by unit and value. Rules that return a time pass
 * it through committed last, so a result of 0:00:00 leaves as 0:00:01. An empty optional means
 * refusal, which callers must keep apart from a result equal to the input.
 */
#include "app/panes/interval/IntervalCounters.h"

#include <algorithm>

namespace interval {
namespace {

bool isZero(const IntervalTime& t) { return t.hours == 0 && t.minutes == 0 && t.seconds == 0; }

// One more second or minute past 59 carries into the unit above.
IntervalTime carrySecondUp(IntervalTime t) {
    // 0:59:59 becomes 1:00:00. At 99:59:59 neither branch applies and the time comes back
    // unchanged instead of wrapping.
    if (t.minutes < 59) {
        ++t.minutes;
        t.seconds = 0;
    } else if (t.hours < kMaxHours) {
        ++t.hours;
        t.minutes = 0;
        t.seconds = 0;
    }
    return t;
}

// Seconds survive the carry: 2:59:30 becomes 3:00:30, and 99:59:30 stays as it is.
IntervalTime carryMinuteUp(IntervalTime t) {
    if (t.hours < kMaxHours) {
        ++t.hours;
        t.minutes = 0;
    }
    return t;
}

// Minutes below zero borrow an hour; an interval that reaches zero keeps 59 s.
IntervalTime minuteDown(IntervalTime t) {
    if (t.minutes == 0 && t.hours > 0) {
        --t.hours;
        t.minutes = 59;
    } else {
        t.minutes = std::max(0, t.minutes - 1);
    }
    // 0:01:00 drops to 0:00:59 here; without this line committed would turn it into 0:00:01.
    if (isZero(t)) t.seconds = 59;
    return t;
}

// A committed time with no seconds has a minute or an hour to borrow from: 1:00:00 becomes
// 0:59:59.
IntervalTime borrowSecond(IntervalTime t) {
    if (t.minutes > 0) {
        --t.minutes;
    } else {
        t.minutes = 59;
        t.hours = std::max(0, t.hours - 1);
    }
    t.seconds = 59;
    return t;
}

} // namespace

std::uint32_t totalSeconds(const IntervalTime& t) {
    // The largest interval, 99:59:59, gives 359999.
    return static_cast<std::uint32_t>(t.hours) * 3600u + static_cast<std::uint32_t>(t.minutes) * 60u
        + static_cast<std::uint32_t>(t.seconds);
}

IntervalTime committed(IntervalTime t) {
    if (isZero(t)) t.seconds = 1;
    return t;
}

std::int32_t lowestSeconds(const IntervalTime& t) { return (t.minutes > 0 || t.hours > 0) ? 0 : 1; }

std::int32_t secondStepperMinimum(const IntervalTime& t) { return (t.minutes > 0 || t.hours > 0) ? -1 : 1; }

std::optional<std::int32_t> shotsUp(std::int32_t shots) {
    if (shots >= kMaxShots) return std::nullopt;
    // The outer bound repairs a count that starts below the range: 0 goes to 2, not to 1.
    return std::max(kMinShots, shots + 1);
}

std::optional<std::int32_t> shotsDown(std::int32_t shots) {
    if (shots <= kMinShots) return std::nullopt;
    return std::min(kMaxShots, shots - 1);
}

std::int32_t typedShots(std::int32_t typed, std::int32_t shots) {
    if (typed == 1) return shots;
    return std::clamp(typed, kMinShots, kMaxShots);
}

std::int32_t finishedShots(std::int32_t typed) { return std::clamp(typed, kMinShots, kMaxShots); }

std::optional<IntervalTime> arrowUp(Unit unit, IntervalTime t) {
    switch (unit) {
    case Unit::hours:
        if (t.hours >= kMaxHours) return std::nullopt;
        ++t.hours;
        break;
    case Unit::minutes:
        // At 59 the carry runs, and at 99:59 it changes nothing yet still returns a value.
        if (t.minutes + 1 >= 60) t = carryMinuteUp(t);
        else ++t.minutes;
        break;
    case Unit::seconds:
        if (t.seconds + 1 >= 60) t = carrySecondUp(t);
        else ++t.seconds;
        break;
    }
    // Past its guard a click counts, though the counters may end as they were.
    return committed(t);
}

std::optional<IntervalTime> arrowDown(Unit unit, IntervalTime t) {
    switch (unit) {
    case Unit::hours:
        if (t.hours == 0) return std::nullopt;
        --t.hours;
        // Only an interval with nothing left gets 59 minutes: 1:00:00 becomes 0:59:00, but 1:00:20
        // becomes 0:00:20.
        if (isZero(t)) t.minutes = 59;
        break;
    case Unit::minutes:
        t = minuteDown(t);
        break;
    case Unit::seconds:
        if (t.seconds == 0) t = borrowSecond(t);
        else if (t.seconds > lowestSeconds(t)) --t.seconds;
        else return std::nullopt;
        break;
    }
    // Past its guard a click counts, though the counters may end as they were.
    return committed(t);
}

std::optional<IntervalTime> stepped(Unit unit, std::int32_t value, IntervalTime t) {
    switch (unit) {
    case Unit::hours:
        t.hours = std::clamp(value, 0, kMaxHours);
        // Seconds are not looked at here, so stepping 1:00:20 down to hour 0 gives 0:59:20.
        if (t.hours == 0 && t.minutes == 0) t.minutes = 59;
        break;
    case Unit::minutes:
        if (value >= 60) {
            t = carryMinuteUp(t);
        } else if (value <= -1) {
            // The stepper's -1 means one below zero, so minuteDown must start from 0 to borrow:
            // 2:00:10 becomes 1:59:10.
            t.minutes = 0;
            t = minuteDown(t);
        } else {
            t.minutes = value;
            if (isZero(t)) t.seconds = 59;
        }
        break;
    case Unit::seconds:
        if (value >= 60) t = carrySecondUp(t);
        else if (value <= -1) t = borrowSecond(t);
        else t.seconds = value;
        break;
    }
    // Past its guard a click counts, though the counters may end as they were.
    return committed(t);
}

std::optional<IntervalTime> typed(Unit unit, std::int32_t value, IntervalTime t) {
    switch (unit) {
    case Unit::hours:
        // Hours out of range are refused, whereas minutes and seconds above 59 are cut to 59.
        if (value < 0 || value > kMaxHours) return std::nullopt;
        t.hours = value;
        break;
    case Unit::minutes:
        if (value < 0) return std::nullopt;
        t.minutes = std::min(value, 59);
        break;
    case Unit::seconds:
        // With no minutes or hours the floor is 1, so a typed 0 falls to the next branch and
        // becomes 1; 75 becomes 59.
        if (value >= lowestSeconds(t)) t.seconds = std::min(value, 59);
        else if (value < 1 && (t.minutes == 0 || t.hours == 0)) t.seconds = 1;
        else return std::nullopt;
        break;
    }
    // A value its row takes counts, though the counters may end as they were.
    return committed(t);
}

} // namespace interval
