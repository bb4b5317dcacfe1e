/*
 * Builds the settings from their defaults and overrides three of them from the environment; text
 * that does not parse completely leaves the default.
 */
#include "SavingSettings.h"

#include <cerrno>
#include <cstdlib>

namespace csl {

namespace {

template <typename T>
void fromEnv(const char* name, T& value)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return;
    char* end = nullptr;
    errno = 0;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    // The end check refuses "100ms", and the sign check is needed because strtoull accepts "-1"
    // and wraps it. T(~T(0)) is the largest value of an unsigned T, 4294967295 for uint32_t.
    if (errno == 0 && *end == '\0' && text[0] != '-' && parsed <= static_cast<unsigned long long>(T(~T(0))))
        value = static_cast<T>(parsed);
}

SavingSettings fromEnvironment()
{
    SavingSettings settings;
    fromEnv("SOLVANE_CSL_FOLDER_WAIT_MS", settings.folderWaitStepMs);
    fromEnv("SOLVANE_CSL_FOLDER_WAIT_ATTEMPTS", settings.folderWaitAttempts);
    fromEnv("SOLVANE_CSL_MIN_FREE_BYTES", settings.minFreeBytes);
    return settings;
}

} // namespace

SavingSettings& SavingSettings::global()
{
    static SavingSettings settings = fromEnvironment();
    return settings;
}

void SavingSettings::reload()
{
    // Assigns into the same object, so references obtained earlier see the new values and changes
    // made in code are lost.
    global() = fromEnvironment();
}

} // namespace csl
