/*
 * Keeps the process-wide log flush and writer functions; both start as functions that do nothing,
 * and a null resets them to those, so callers can use what they get without a null test.
 */
#include "HvModuleLog.h"

#include <atomic>

namespace {

void silentFlush() {}
void silentWriter(const char*, ...) {}

std::atomic<TrovLogFlushProc> g_flush{&silentFlush};
std::atomic<TrovLogWriter> g_writer{&silentWriter};

} // namespace

namespace hvlog {

void setOutput(TrovLogFlushProc flushProc, TrovLogWriter writerProc)
{
    g_flush.store(flushProc != nullptr ? flushProc : &silentFlush);
    g_writer.store(writerProc != nullptr ? writerProc : &silentWriter);
}

TrovLogWriter writer()
{
    return g_writer.load();
}

TrovLogFlushProc flush()
{
    return g_flush.load();
}

} // namespace hvlog
