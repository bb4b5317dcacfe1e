#include "HvModuleLog.h"

#include <atomic>

namespace {

void silentWriter(const char*, ...) {}

std::atomic<HvTROVLogProc> g_flush{&silentWriter};
std::atomic<HvTROVLogProc> g_writer{&silentWriter};

} // namespace

namespace hvlog {

void setOutput(HvTROVLogProc flushProc, HvTROVLogProc writerProc)
{
    g_flush.store(flushProc != nullptr ? flushProc : &silentWriter);
    g_writer.store(writerProc != nullptr ? writerProc : &silentWriter);
}

HvTROVLogProc writer()
{
    return g_writer.load();
}

HvTROVLogProc flush()
{
    return g_flush.load();
}

} // namespace hvlog
