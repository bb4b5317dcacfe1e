/*
 * Names the sound files, plays them through the application's services unless muted, and checks
 * texts for plain letters and digits.
 */
#include "app/utilities/Sounds.h"

namespace solvane::utilities {

std::string soundFileName(const AppState& app, const char* suffix)
{
    const std::int64_t set = app.OptionObj ? app.OptionObj->Enviormental.Notification_Sound.value_or(1) : 1;
    // Set 2 with the suffix "_error.mp3" gives "2_error.mp3".
    return std::to_string(set) + suffix;
}

void playSound(const AppState& app, const std::string& file)
{
    if (!app.restoreSetting || app.restoreSetting->isMute)
        return;
    app.services().playSound(file);
}

bool isValid(std::string_view textStr)
{
    for (char c : textStr)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace solvane::utilities
