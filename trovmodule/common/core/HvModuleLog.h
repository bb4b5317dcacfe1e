#pragma once
// The module's log output: a flush procedure and a printf-like writer that
// the client registers; both do nothing until then.
#include "HvTROVSdk.h"

namespace hvlog {

inline constexpr const char* kUnitEntry = "trovmodule/common/other/Entry";
inline constexpr const char* kUnitObjectUtility = "trovmodule/common/other/hvobjectutility";
inline constexpr const char* kUnitCapability = "trovmodule/common/capability/hvcapability";
inline constexpr const char* kUnitCapabilityBasic = "trovmodule/common/capability/hvcapabilitybasic";

// Levels: errors and warnings, information (steps done, values read), and the
// trace of single steps that a session repeats many times.
inline constexpr int kLevelError = 1;
inline constexpr int kLevelInfo = 2;
inline constexpr int kLevelTrace = 3;
inline constexpr int kCategoryFailure = 2;
inline constexpr int kCategoryDevice = 5;
inline constexpr int kCategoryStep = 5;
inline constexpr int kCategoryInfo = 6;

void setOutput(HvTROVLogProc flush, HvTROVLogProc writer);
HvTROVLogProc writer();
HvTROVLogProc flush();

// Writes one line with a format of its own ("%d %d %s %s %d ..." first).
template <class... Args>
void write(const char* format, Args... args)
{
    writer()(format, args...);
}

// The common line: level, category, unit, function, line, text.
inline void text(int level, int category, const char* unit, const char* function, int line, const char* message)
{
    write("%d %d %s %s %d %s", level, category, unit, function, line, message);
}

inline void failure(const char* unit, const char* function, int line, const char* message)
{
    text(kLevelError, kCategoryFailure, unit, function, line, message);
}

} // namespace hvlog
