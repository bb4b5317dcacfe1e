/*
 * Builds the default naming settings and converts them to and from JSON, with one nested record
 * per rule. Each read starts from an empty record, lets an ObjectReader fill it and asks ok() once
 * at the end, so a failed read gives no result instead of a half-filled one. The keys of a read
 * and its write must stay identical, odd spelling included, or values written by one are not found
 * by the other.
 */
#include "app/settings/NameConventionModal.h"

namespace solvane::settings {

SerialModal SerialModal::defaults()
{
    // Filled by position: seperator 3, start_number 0, current_number 0, digits 3. All four share
    // one type, so reordering the fields in the struct would move these values without a compile
    // error.
    return SerialModal{3, 0, 0, 3};
}

std::optional<SerialModal> SerialModal::read(const Json& value)
{
    SerialModal r;
    ObjectReader in(value);
    in.optionalInt("seperator", r.seperator);
    in.optionalInt("start_number", r.start_number);
    in.optionalInt("current_number", r.current_number);
    in.optionalInt("digits", r.digits);
    return in.ok() ? std::optional(r) : std::nullopt;
}

Json SerialModal::write() const
{
    Json out = Json::object();
    putOptional(out, "seperator", seperator);
    putOptional(out, "start_number", start_number);
    putOptional(out, "current_number", current_number);
    putOptional(out, "digits", digits);
    return out;
}

DateModal DateModal::defaults()
{
    // lastDate takes the time of this call, so defaults made at two different moments normally
    // compare unequal; compare the other fields when testing for untouched settings.
    return DateModal{3, 0, 3, 1, referenceSecondsNow()};
}

std::optional<DateModal> DateModal::read(const Json& value)
{
    // Starts with empty fields, not with defaults(): nothing here fills a gap with a default
    // value.
    DateModal r;
    ObjectReader in(value);
    in.optionalInt("seperator", r.seperator);
    in.optionalInt("date", r.date);
    in.optionalInt("dateDigits", r.dateDigits);
    in.optionalInt("startDateNumber", r.startDateNumber);
    in.optionalNumber("lastDate", r.lastDate);
    return in.ok() ? std::optional(r) : std::nullopt;
}

Json DateModal::write() const
{
    Json out = Json::object();
    putOptional(out, "seperator", seperator);
    putOptional(out, "date", date);
    putOptional(out, "dateDigits", dateDigits);
    putOptional(out, "startDateNumber", startDateNumber);
    putOptional(out, "lastDate", lastDate);
    return out;
}

IntervalModal IntervalModal::defaults()
{
    return IntervalModal{3, 0, 0};
}

std::optional<IntervalModal> IntervalModal::read(const Json& value)
{
    IntervalModal r;
    ObjectReader in(value);
    in.optionalInt("seperator", r.seperator);
    in.optionalInt("date", r.date);
    in.optionalInt("interval", r.interval);
    return in.ok() ? std::optional(r) : std::nullopt;
}

Json IntervalModal::write() const
{
    Json out = Json::object();
    putOptional(out, "seperator", seperator);
    putOptional(out, "date", date);
    putOptional(out, "interval", interval);
    return out;
}

NameConventionModal NameConventionModal::defaults()
{
    // Rule 0 is selected, yet all three nested records are filled, so each has values whichever
    // type is set later.
    return NameConventionModal{0, SerialModal::defaults(), DateModal::defaults(), IntervalModal::defaults()};
}

std::optional<NameConventionModal> NameConventionModal::read(const Json& value)
{
    NameConventionModal r;
    ObjectReader in(value);
    in.optionalInt("type", r.type);
    // The nested records are read without looking at type, and write() passes on all three in the
    // same way, so the settings of a rule that is not selected survive a round trip.
    in.optionalRecord("Serial", r.Serial, SerialModal::read);
    in.optionalRecord("Date", r.Date, DateModal::read);
    in.optionalRecord("Interval", r.Interval, IntervalModal::read);
    return in.ok() ? std::optional(r) : std::nullopt;
}

Json NameConventionModal::write() const
{
    Json out = Json::object();
    putOptional(out, "type", type);
    putRecord(out, "Serial", Serial);
    putRecord(out, "Date", Date);
    putRecord(out, "Interval", Interval);
    return out;
}

} // namespace solvane::settings
