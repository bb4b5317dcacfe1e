#pragma once

// The module's log lines as a test's writer receives them, formatted: level,
// category, then the rest of the line.

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace logcapture {

inline std::vector<std::string>& lines()
{
    static std::vector<std::string> kept;
    return kept;
}

// Every conversion of the format is whole: a writer formats it with the C
// library, for which a lone length modifier is undefined.
inline bool wellFormed(const char* format)
{
    for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p, '%')) {
        ++p;
        if (*p == '%') {
            ++p;
            continue;
        }
        p += std::strspn(p, "-+ #0");
        p += std::strspn(p, "0123456789*");
        if (*p == '.')
            p += 1 + std::strspn(p + 1, "0123456789*");
        p += std::strspn(p, "hlLqjzt");
        if (*p == '\0' || !std::strchr("diouxXeEfFgGaAcspn", *p))
            return false;
    }
    return true;
}

inline void write(const char* format, ...)
{
    EXPECT_TRUE(wellFormed(format)) << "the module logged an incomplete format: \"" << format << '"';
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

// How many lines hold the text.
inline long count(const std::string& text)
{
    long found = 0;
    for (const std::string& line : lines())
        found += line.find(text) != std::string::npos ? 1 : 0;
    return found;
}

} // namespace logcapture
