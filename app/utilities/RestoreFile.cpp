/*
 * Puts the current options into the held restore record, then writes it; the options stay in the
 * record if the write fails.
 */
#include "app/utilities/RestoreFile.h"

#include "app/settings/SettingsStore.h"

namespace solvane::utilities {

bool writeRestoreFile(AppState& app)
{
    if (!app.restoreSetting)
        return false;
    app.restoreSetting->Options = app.OptionObj;
    if (!settings::restoreStore().createWriteFile(*app.restoreSetting))
        return false;
    *app.console << "Restore File Saved\n";
    return true;
}

} // namespace solvane::utilities
