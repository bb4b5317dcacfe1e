#pragma once

// The controller's log: every line goes to the procedure that command 25
// installs (a procedure that does nothing until then), as
// "%d %d %s %s %d ..." with level, category, unit, function and line first.

#include "DcTypes.h"

namespace dclog {

constexpr int kError = 1;
constexpr int kInfo = 2;

constexpr int kCatError = 1;
constexpr int kCatFailure = 2;
constexpr int kCatDriver = 3;
constexpr int kCatSession = 5;
constexpr int kCatConfig = 6;
constexpr int kCatEvent = 7;
constexpr int kCatConversion = 8;

void setProc(DcLogProc proc);
DcLogProc proc();

template <class... Args>
void format(const char* fmt, int level, int category, const char* unit, const char* function, int line,
            Args... args)
{
    proc()(fmt, level, category, unit, function, line, args...);
}

inline void text(int level, int category, const char* unit, const char* function, int line, const char* message)
{
    format("%d %d %s %s %d %s", level, category, unit, function, line, message);
}

inline void error(const char* unit, const char* function, int line, const char* message)
{
    text(kError, kCatFailure, unit, function, line, message);
}

// A step of a session that went as it should.
inline void info(const char* unit, const char* function, int line, const char* message)
{
    text(kInfo, kCatSession, unit, function, line, message);
}

} // namespace dclog
