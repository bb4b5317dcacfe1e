/*
 * Keeps one process-wide lookup behind a mutex that stays locked while the lookup runs, so a
 * lookup must not call either function here.
 */
#include "app/settings/SettingsTexts.h"

#include <mutex>

namespace solvane::settings {
namespace {
std::mutex gLookupMutex;
TextLookup gLookup;
} // namespace

void setTextLookup(TextLookup lookup)
{
    std::lock_guard lock(gLookupMutex);
    gLookup = std::move(lookup);
}

std::string localizedText(std::string_view key)
{
    std::lock_guard lock(gLookupMutex);
    if (gLookup) {
        std::string text = gLookup(key);
        // An empty result counts as a missing key.
        if (!text.empty())
            return text;
    }
    return std::string(key);
}

} // namespace solvane::settings
