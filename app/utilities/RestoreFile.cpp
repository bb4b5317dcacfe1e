#include "app/utilities/RestoreFile.h"

#include "app/settings/SettingsStore.h"
#include "app/shared/AppLog.h"

namespace solvane::utilities {

bool writeRestoreFile(AppState& app)
{
    if (!app.restoreSetting)
        return false;
    app.restoreSetting->Options = app.OptionObj;
    if (!settings::restoreStore().createWriteFile(*app.restoreSetting))
        return false;
    applog::debug("Restore File Saved");
    return true;
}

} // namespace solvane::utilities
