#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// The application's log: every diagnostic line goes through here, each at
// its level. By default only warnings and errors are written (to standard
// error); SOLVANE_LOG_LEVEL ("error", "warning", "info" or "debug") sets the
// level in force. Safe to use from any thread.
//
// Beside the levels, the standard-output channel: the plain lines the program
// prints for a user at a terminal (no prefix, no level). They are written at
// every threshold, to standard output, one flushed line each.
namespace solvane::applog {

// `output` is the standard-output channel, not a level of the log: it is
// never filtered and never goes to standard error.
enum class Level { error = 0, warning = 1, info = 2, debug = 3, output = 4 };

// "error", "warning", "info", "debug" (any case); nothing for another text.
std::optional<Level> parseLevel(std::string_view text);
// The level SOLVANE_LOG_LEVEL's value names; warning when unset or unknown.
Level levelFromSetting(const char* value);
// The level in force: set by hand, else from SOLVANE_LOG_LEVEL.
Level threshold();
void setThreshold(Level level);
bool enabled(Level level);

// One line (without its line end) at a level; dropped below the threshold.
void write(Level level, std::string_view line);
inline void error(std::string_view line) { write(Level::error, line); }
inline void warning(std::string_view line) { write(Level::warning, line); }
inline void info(std::string_view line) { write(Level::info, line); }
inline void debug(std::string_view line) { write(Level::debug, line); }

// One plain line (without its line end) on standard output, at every threshold.
inline void print(std::string_view line) { write(Level::output, line); }

// One line for the system log (syslog), where the platform keeps what
// programs report about themselves, whatever the threshold; an error at the
// error priority. Kept lines (tests) get it at info or error level instead.
void toSystemLog(std::string_view line, bool isError = false);

// Where kept lines go (tests), those of the standard-output channel too; an
// empty function restores standard error and standard output.
using Sink = std::function<void(Level, std::string_view line)>;
void setSink(Sink sink);

// A stream for the objects that take an output stream for their lines: each
// line ends at "\n" and is written at debug level unless a level manipulator
// (below) starts it. Each thread builds its own lines.
std::ostream& stream();

// The standard-output channel as a stream: each "\n" ends a line (an empty
// line too, as a terminal shows it); a line is written at the next "\n" or
// flush. Level manipulators write nothing here. Each thread builds its own lines.
std::ostream& output();

// Level manipulators: `out << applog::warn << "text\n"` tags the line on the
// log's stream and writes nothing on any other stream.
std::ostream& err(std::ostream& out);
std::ostream& warn(std::ostream& out);
std::ostream& note(std::ostream& out);

} // namespace solvane::applog
