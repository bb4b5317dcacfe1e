#include "CSLog.h"

#include <atomic>

namespace cslog {
namespace {

std::atomic<Sink> g_sink{nullptr};

} // namespace

void setSink(Sink sink)
{
    g_sink.store(sink);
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
