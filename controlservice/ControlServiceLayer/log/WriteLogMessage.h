#pragma once
// The layer's printf-like log procedure and the line formatter behind it.
// Formats start with "%d %d %s %s %d" (level, category, source file,
// function, line); WriteLogMessage is also handed to the module as its log
// writer, so it must accept whatever format the module passes.
#include <cstdarg>
#include <cstdint>
#include <string>

#include "LogCodes.h"

// Formats the line and appends it to the module log when the logging level
// is at least the message level.
void WriteLogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for an argument list (the layer's log sink).
void WriteLogMessageV(const char* format, va_list args);
// The module's second log procedure: its debug lines have no destination.
void WriteModuleDebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace csl {

inline constexpr size_t kLogLineCapacity = 2048;
// Once the line is longer than this, the rest of the format is dropped.
inline constexpr size_t kLogLineCutoff = kLogLineCapacity - 1 - 256;

// "WARNING", "ERROR", ... for 1 to 8; empty for any other number.
const char* logCategoryName(int category);

struct LogLine {
    int32_t level = 0;
    std::string text;  // the finished line, "\r\n" included
};

// Builds the line; false when the format does not begin with the five
// conversions "%d %d %s %s %d" (no argument is then read past them).
bool formatLogLine(LogLine& out, const char* format, va_list args);
// The same for a format given here (for the layer's own fixed lines).
bool formatLogLineV(LogLine& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace csl
