/*
 * Declares plain value records, three of them nested in a fourth, that share one pattern:
 * defaults() builds, read() parses or returns nothing, write() produces JSON. Optional fields keep
 * "no value" apart from 0, and the defaulted comparisons respect that: an empty field does not
 * equal a stored 0. The field order matters, because defaults() fills the records by position.
 */
#pragma once

#include "app/settings/SettingsJson.h"

#include <cstdint>
#include <optional>

// The naming rule of captured files with the settings of each rule; the
// counters in it advance as files are saved.
namespace solvane::settings {

using OptInt = std::optional<std::int64_t>;

struct SerialModal {
    OptInt seperator;
    OptInt start_number;
    OptInt current_number;
    OptInt digits;

    static SerialModal defaults();
    static std::optional<SerialModal> read(const Json& value);
    Json write() const;
    bool operator==(const SerialModal&) const = default;
};

struct DateModal {
    OptInt seperator;
    OptInt date;
    OptInt dateDigits;
    OptInt startDateNumber;
    // A double, unlike the other fields, so it can hold fractions of a second; operator== compares
    // it exactly.
    std::optional<double> lastDate; // seconds since 2001-01-01 UTC

    static DateModal defaults();
    static std::optional<DateModal> read(const Json& value);
    Json write() const;
    bool operator==(const DateModal&) const = default;
};

struct IntervalModal {
    OptInt seperator;
    OptInt date;
    OptInt interval;

    static IntervalModal defaults();
    static std::optional<IntervalModal> read(const Json& value);
    Json write() const;
    bool operator==(const IntervalModal&) const = default;
};

struct NameConventionModal {
    // The read function adds no range check of its own, so code that switches on this value needs
    // a branch for empty and for unexpected numbers.
    OptInt type;
    std::optional<SerialModal> Serial;
    std::optional<DateModal> Date;
    std::optional<IntervalModal> Interval;

    static NameConventionModal defaults();
    static std::optional<NameConventionModal> read(const Json& value);
    Json write() const;
    bool operator==(const NameConventionModal&) const = default;
};

} // namespace solvane::settings
