#pragma once

// The module's log lines as a test's writer receives them, formatted: level,
// category, then the rest of the line.

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace logcapture {

inline std::vector<std::string>& lines()
{
    static std::vector<std::string> kept;
    return kept;
}

inline void write(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    char line[2048];
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    lines().emplace_back(line);
}

// A writer that keeps nothing.
inline void drop(const char*, ...) {}

// A line with the text, written at that level and category ("1 2 ").
inline bool loggedAt(const std::string& levelAndCategory, const std::string& text)
{
    for (const std::string& line : lines())
        if (line.rfind(levelAndCategory, 0) == 0 && line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace logcapture
