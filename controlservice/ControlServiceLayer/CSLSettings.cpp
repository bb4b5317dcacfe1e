#include "CSLSettings.h"

#include <cstdlib>
#include <cstring>

namespace csl {
namespace {

uint32_t fromEnvironment(const char* name, uint32_t fallback)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char* end = nullptr;
    unsigned long value = std::strtoul(text, &end, 10);
    if (*end != '\0' || value > 600000) {
        return fallback;
    }
    return static_cast<uint32_t>(value);
}

Settings load()
{
    Settings s;
    const char* realtime = std::getenv("SOLVANE_CSL_REALTIME");
    s.realtime = realtime == nullptr || std::strcmp(realtime, "0") != 0;
    s.threadStopMs = fromEnvironment("SOLVANE_CSL_THREAD_STOP_MS", s.threadStopMs);
    s.prefetchStopMs = fromEnvironment("SOLVANE_CSL_THREAD_STOP_MS", s.prefetchStopMs);
    s.idleMs = fromEnvironment("SOLVANE_CSL_IDLE_MS", s.idleMs);
    s.liveViewPassMs = fromEnvironment("SOLVANE_CSL_LIVEVIEW_PASS_MS", s.liveViewPassMs);
    s.sourceFreeWaitMs = fromEnvironment("SOLVANE_CSL_SOURCE_FREE_WAIT_MS", s.sourceFreeWaitMs);
    s.bulbSecondMs = fromEnvironment("SOLVANE_CSL_BULB_SECOND_MS", s.bulbSecondMs);
    return s;
}

} // namespace

Settings& settings()
{
    static Settings instance = load();
    return instance;
}

void reloadSettings()
{
    settings() = load();
}

} // namespace csl
