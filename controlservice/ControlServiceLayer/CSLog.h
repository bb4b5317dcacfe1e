#pragma once
// Log lines of the control-service layer: "%d %d %s %s %d ..." (level,
// category, source file, function, line, then the text). Every line goes to
// one sink, the module log file's formatter once it is installed.
#include <cstdarg>

#include "LogCodes.h"

namespace cslog {

inline constexpr const char* kFileEntry = "controlservice/ControlServiceLayer/ControlServiceLayerEntry";
inline constexpr const char* kFileService = "CSLayer.cpp";
inline constexpr const char* kFileInterface = "controlservice/ControlServiceLayer/CHVTrovInterface";
inline constexpr const char* kFileThreads = "controlservice/ControlServiceLayer/CHVThreads";
inline constexpr const char* kFileUtility = "controlservice/ControlServiceLayer/CHVControlServiceUtility";

using Sink = void (*)(const char* format, va_list arguments);
void setSink(Sink sink);

// printf-like; the module's log procedures are handed this function.
void writer(const char* format, ...);
// The module's flush procedure: nothing is buffered here.
void flush(const char* format, ...);

void text(int level, int category, const char* file, const char* function, int line, const char* message);
inline void failure(const char* file, const char* function, int line, const char* message)
{
    text(csl::kLogLevelError, csl::kLogCategoryError, file, function, line, message);
}

} // namespace cslog

#define CSL_FAIL(file, message) cslog::failure(file, __func__, __LINE__, message)
// A failure line with one more conversion after the text.
#define CSL_FAIL_V(file, format, ...)                                                                          \
    cslog::writer("%d %d %s %s %d " format, csl::kLogLevelError, csl::kLogCategoryError, file, __func__, __LINE__, \
                  __VA_ARGS__)
#define CSL_INFO_V(file, format, ...)                                                                          \
    cslog::writer("%d %d %s %s %d " format, csl::kLogLevelInfo, csl::kLogCategoryInfo, file, __func__, __LINE__,   \
                  __VA_ARGS__)
// A line for whoever follows the layer's work closely: answers that the
// layer expects and goes on from are no failures.
#define CSL_DEBUG_V(file, format, ...)                                                                         \
    cslog::writer("%d %d %s %s %d " format, csl::kLogLevelInfo, csl::kLogCategoryDebug, file, __func__, __LINE__,  \
                  __VA_ARGS__)
