#include "RecDiagnostic.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace PRQRecDiagnostic {

void logLine(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // One write per line so that lines of several threads do not interleave.
    std::string line(text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace PRQRecDiagnostic
