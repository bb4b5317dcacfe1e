/*
 * Builds the base name for a saved image from the stored naming settings and keeps the date rule's
 * daily counter. createImageFileName picks a naming type, formats date and time with the
 * application's clock, joins the parts with the rule's separator and passes the result through
 * safeBaseName. The counter depends on order: checkdate compares the stored last use with today
 * and goes back to 1 on another day, so it has to run before stampDateRuleLastUse writes the
 * present moment. Both change the options held in the application state.
 */
#include "app/utilities/Utilities.h"

#include "app/settings/SettingsJson.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace solvane::utilities {
namespace {

// The stored setting is an index into this table, so the rows must keep their order.
constexpr std::array<const char*, 15> kDatePatterns = {"yyyy_mm_dd", "yyyy-mm-dd", "yyyymmdd", "yy_mm_dd",
    "yy-mm-dd", "yymmdd", "mm_dd_yyyy", "mm-dd-yyyy", "mmddyyyy", "mm_dd_yy", "mm-dd-yy", "mmddyy", "mm_dd", "mm-dd",
    "mmdd"};
constexpr std::array<const char*, 6> kTimePatterns = {"hh_mm_ss", "hh-mm-ss", "hhmmss", "hh_mm", "hh-mm", "hhmm"};

std::string replaceAll(std::string text, char from, char to)
{
    for (char& c : text)
        if (c == from)
            c = to;
    return text;
}

std::tm localTime(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

std::tm localTime(const AppState& app)
{
    return localTime(std::chrono::system_clock::to_time_t(app.clock()));
}

double referenceSeconds(std::chrono::system_clock::time_point at)
{
    return std::chrono::duration<double>(at.time_since_epoch()).count() - settings::kReferenceDateOffset;
}

// Returns a pointer into the held options, so what checkdate and stampDateRuleLastUse write
// through it lands there; null when any level is absent.
settings::DateModal* dateRule(AppState& app)
{
    if (!app.OptionObj || !app.OptionObj->Transfer.name_convention || !app.OptionObj->Transfer.name_convention->Date)
        return nullptr;
    return &*app.OptionObj->Transfer.name_convention->Date;
}

// A counter zero-padded to `width` digits, the sign counting toward the width.
std::string padded(std::int64_t value, std::int64_t width)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", static_cast<int>(width), static_cast<long long>(value));
    return buf;
}

bool isWidth(const std::optional<std::int64_t>& w)
{
    return w && *w >= 2 && *w <= 8;
}

std::string textOrEmpty(const std::optional<std::string>& s)
{
    return s ? *s : std::string();
}

} // namespace

std::string Utilities::convertDateFormatIntoDefault(std::int64_t Index)
{
    // Rows outside the table (a hand-edited file) take row 0.
    if (Index < 0 || Index >= static_cast<std::int64_t>(kDatePatterns.size()))
        Index = 0;
    return kDatePatterns[static_cast<std::size_t>(Index)];
}

std::string Utilities::convertTimeFormatIntoDefault(std::int64_t Index)
{
    if (Index < 0 || Index >= static_cast<std::int64_t>(kTimePatterns.size()))
        Index = 0;
    return kTimePatterns[static_cast<std::size_t>(Index)];
}

std::string Utilities::formatDateRow(const AppState& app, std::int64_t row)
{
    // The table's mm would print the minutes, so row 0 becomes "yyyy_MM_dd": 5 March 2024 gives
    // "2024_03_05".
    return formatDate(replaceAll(convertDateFormatIntoDefault(row), 'm', 'M'), localTime(app));
}

std::string Utilities::formatTimeRow(const AppState& app, std::int64_t row)
{
    // Just the h changes, because formatDate knows H for hours and copies h as plain text; mm
    // stays the minutes.
    return formatDate(replaceAll(convertTimeFormatIntoDefault(row), 'h', 'H'), localTime(app));
}

std::string Utilities::separatorText(const std::optional<std::int64_t>& code)
{
    if (!code)
        return "_";
    switch (*code) {
    case 1: return "-";
    case 2: return " ";
    case 3: return "";
    default: return "_";
    }
}

// Reads the pattern as runs of one repeated character, where the run's length is the minimum width
// of the number: "d" gives "5" and "dd" gives "05". Characters without a meaning here are copied
// through unchanged.
std::string Utilities::formatDate(std::string_view pattern, const std::tm& local)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        char buf[16];
        switch (c) {
        case 'y':
            // Two letters take the last two digits, so 2024 gives "24"; padding alone would leave
            // all four, as a width never cuts a number.
            if (run == 2)
                std::snprintf(buf, sizeof buf, "%02d", (local.tm_year + 1900) % 100);
            else
                std::snprintf(buf, sizeof buf, "%0*d", static_cast<int>(run), local.tm_year + 1900);
            break;
        case 'M': std::snprintf(buf, sizeof buf, "%0*d", static_cast<int>(run), local.tm_mon + 1); break;
        case 'd': std::snprintf(buf, sizeof buf, "%0*d", static_cast<int>(run), local.tm_mday); break;
        case 'H': std::snprintf(buf, sizeof buf, "%0*d", static_cast<int>(run), local.tm_hour); break;
        case 'm': std::snprintf(buf, sizeof buf, "%0*d", static_cast<int>(run), local.tm_min); break;
        case 's': std::snprintf(buf, sizeof buf, "%0*d", static_cast<int>(run), local.tm_sec); break;
        default: out.append(run, c); i += run; continue;
        }
        out += buf;
        i += run;
    }
    return out;
}

void Utilities::checkdate(AppState& app)
{
    constexpr std::string_view kDay = "yyyy-MM-dd";
    settings::DateModal* rule = dateRule(app);
    const std::string today = formatDate(kDay, localTime(app));
    // Starting from today makes a missing rule or a missing last use count as the same day, which
    // leaves the counter alone.
    std::string last = today;
    if (rule && rule->lastDate) {
        // A moment no calendar holds (a hand-edited file) is not today.
        const double unix = std::floor(*rule->lastDate + settings::kReferenceDateOffset);
        // The limit keeps the cast to time_t within range; NaN fails the comparison too and gives
        // the empty text, which never equals a date.
        last = std::fabs(unix) < 1e12 ? formatDate(kDay, localTime(static_cast<std::time_t>(unix))) : std::string();
    }
    if (last == today) {
        *app.console << "Both dates are same or first is less than scecond\n";
        return;
    }
    *app.console << "Both dates are NOt\n";
    // Reached for an earlier and a later last use alike, since just the day texts are compared.
    if (rule)
        rule->startDateNumber = 1;
}

void Utilities::stampDateRuleLastUse(AppState& app)
{
    if (settings::DateModal* rule = dateRule(app))
        rule->lastDate = referenceSeconds(app.clock());
}

std::string Utilities::safeBaseName(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    // The unsigned type matters: as signed char, the bytes of non-ASCII letters would be negative,
    // fall below 0x20 and be replaced.
    for (unsigned char c : name)
        out += (c == '/' || c < 0x20 || c == 0x7f) ? '_' : static_cast<char>(c);
    // Searching again from the same place is enough, because the inserted underscore parts the
    // dots on either side: "..." becomes "_." and "...." becomes "__".
    for (std::size_t at = out.find(".."); at != std::string::npos; at = out.find("..", at))
        out.replace(at, 2, "_");
    if (out.size() > kMaxBaseNameBytes) {
        std::size_t cut = kMaxBaseNameBytes;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to a
        // character's first byte and a character that would be split is dropped whole.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        out.resize(cut);
    }
    if (out == ".")
        out = "_";
    return out;
}

std::string Utilities::createImageFileName(const AppState& app)
{
    using settings::NameConventionModal;
    const settings::TransferModal* transfer = app.OptionObj ? &app.OptionObj->Transfer : nullptr;
    const NameConventionModal* nc = transfer && transfer->name_convention ? &*transfer->name_convention : nullptr;
    if (!nc || !nc->type)
        return {};
    const std::string prefix = transfer ? textOrEmpty(transfer->prefix) : std::string();
    const std::string suffix = transfer ? textOrEmpty(transfer->suffix) : std::string();
    auto prefixPart = [&](const std::string& sep) { return prefix.empty() ? std::string() : prefix + sep; };
    auto suffixPart = [&](const std::string& sep) { return suffix.empty() ? std::string() : sep + suffix; };

    std::string result;
    switch (*nc->type) {
    case 0: {
        const settings::SerialModal serial = nc->Serial.value_or(settings::SerialModal{});
        const std::string sep = separatorText(serial.seperator);
        // With prefix A, suffix B, separator "_", 4 digits and start number 2 the name is
        // "A_0002_B". An absent or out-of-range digit count leaves the number out.
        const std::string number = isWidth(serial.digits) ? padded(serial.start_number.value_or(2), *serial.digits) : "";
        result = prefixPart(sep) + number + suffixPart(sep);
        break;
    }
    case 1: {
        const settings::DateModal date = nc->Date.value_or(settings::DateModal{});
        const std::string dateText = formatDateRow(app, date.date.value_or(0));
        *app.console << dateText << "\n";
        const std::string sep = separatorText(date.seperator);
        // Without a stored width or number the counter is "00". With separator "-", width 3 and
        // number 1, row 0 gives "2024_03_05-001"; the separator does not change the pattern's own
        // underscores.
        const std::int64_t width = date.dateDigits.value_or(2);
        const std::string counter
            = (width >= 2 && width <= 8) ? sep + padded(date.startDateNumber.value_or(0), width) : std::string();
        result = prefixPart(sep) + dateText + counter + suffixPart(sep);
        break;
    }
    case 2: {
        const settings::IntervalModal interval = nc->Interval.value_or(settings::IntervalModal{});
        const std::string sep = separatorText(interval.seperator);
        const std::string dateText = formatDateRow(app, interval.date.value_or(0));
        *app.console << dateText << "\n";
        const std::string timeText = formatTimeRow(app, interval.interval.value_or(0));
        *app.console << timeText << "\n";
        result = prefixPart(sep) + dateText + sep + timeText + suffixPart(sep);
        break;
    }
    case 3: {
        const auto media = app.saveMediaIndex();
        const std::string& camera = app.cameraImageName;
        if (!camera.empty() && media != 1) {
            // Cuts at the first dot, and the first byte is dropped below: "DSC_0001.JPG" gives
            // "SC_0001".
            std::string name = camera.substr(0, camera.find('.'));
            // A name that starts with "." has no first letter to drop; it falls back like an empty one.
            if (!name.empty()) {
                result = name.substr(1);
                break;
            }
        }
        result = prefix + suffix;
        if (result.empty())
            result = "Img";
        break;
    }
    case 4:
        result = prefix + suffix;
        break;
    default:
        return {};
    }
    return safeBaseName(result);
}

} // namespace solvane::utilities
