#include "CSLog.h"

#include <atomic>

#include "CHVLogFileReadWrite.h"
#include "WriteLogMessage.h"

namespace cslog {
namespace {

// The module log file, through the same formatter and level filter as the
// module's own lines.
void fileSink(const char* format, va_list arguments)
{
    csl::LogLine line;
    if (!csl::formatLogLine(line, format, arguments)) {
        return;
    }
    CHVLogFileReadWrite::withInstance(
        [&line](CHVLogFileReadWrite& log) {
            if (log.GetLogLevel() >= line.level) {
                log.AppendLogText(line.text);
            }
        },
        false);
}

std::atomic<Sink> g_sink{&fileSink};

} // namespace

void setSink(Sink sink)
{
    g_sink.store(sink != nullptr ? sink : &fileSink);
}

void writer(const char* format, ...)
{
    Sink sink = g_sink.load();
    if (sink == nullptr || format == nullptr) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    sink(format, arguments);
    va_end(arguments);
}

void flush(const char*, ...) {}

void text(int level, int category, const char* file, const char* function, int line, const char* message)
{
    writer("%d %d %s %s %d %s", level, category, file, function, line, message);
}

} // namespace cslog
