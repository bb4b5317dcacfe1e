#pragma once

#include "platform/uitypes/Color.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text built from coloured runs: what the setting cells show as titles.
struct AttributedText {
    struct Run {
        std::string text;
        platform::ui::Color color;
        double pointSize;
        bool semibold;
    };
    std::vector<Run> runs;
    bool hasParagraphStyle = false; // centred, with lineSpacing
    double lineSpacing = 0;
    std::string string() const;
};

namespace AttributedTextBuilder {
AttributedText getTwoAttributedString(const std::string& firstStr, const std::string& secondStr,
                                      const platform::ui::Color& firstColor, long long firstSize,
                                      const platform::ui::Color& secondColor, long long secondSize);
AttributedText getTwoAttributedStringWithLineSpace(const std::string& firstStr, const std::string& secondStr,
                                                   const platform::ui::Color& firstColor, long long firstSize,
                                                   const platform::ui::Color& secondColor, long long secondSize,
                                                   long long lineSpace);
AttributedText setAttributeText(const std::string& str, const platform::ui::Color& color, long long size);
AttributedText getAttributeWithText(const std::string& firstStr, const platform::ui::Color& firstColor,
                                    long long firstSize);
} // namespace AttributedTextBuilder

// Text by user-perceived characters. Positions outside the text are clamped
// to it; a range whose ends are swapped is empty.
namespace StringOperations {
std::size_t length(std::string_view text);
std::string character(std::string_view text, std::size_t i);
std::string substring(std::string_view text, std::size_t from);
std::string substring(std::string_view text, std::size_t lower, std::size_t upper);
// from 0: the characters through the one at `to`, inclusive.
std::string substring(std::string_view text, std::size_t from, std::size_t to, bool inclusive);
std::optional<std::string> between(std::string_view text, std::string_view left, std::string_view right);
std::optional<std::size_t> lastIndexOfCharacter(std::string_view text, std::string_view c);
} // namespace StringOperations

// Calendar days and elapsed units in the user's time zone.
namespace DateOperations {
using Instant = std::chrono::system_clock::time_point;
Instant noon(Instant t);
Instant dayBefore(Instant t);
Instant dayAfter(Instant t);
Instant currentDay(Instant t);
int month(Instant t);
bool isLastDayOfMonth(Instant t);
long long daysBetweenDate(Instant from, Instant toDate);
// Whole units from `from` to `date`: positive when `date` is the later one.
long long years(Instant date, Instant from);
long long months(Instant date, Instant from);
long long weeks(Instant date, Instant from);
long long days(Instant date, Instant from);
long long hours(Instant date, Instant from);
long long minutes(Instant date, Instant from);
long long seconds(Instant date, Instant from);
// "1y", "2M", "3w", "4d", "5h", "6m", "7s" for the first unit above 0; else empty.
std::string offset(Instant date, Instant from);
} // namespace DateOperations
