#include "app/utilities/RestoreFile.h"

#include "app/settings/SettingsStore.h"

namespace solvane::utilities {

bool writeRestoreFile(AppState& app)
{
    if (!app.restoreSetting)
        return false;
    app.restoreSetting->Options = app.OptionObj;
    return settings::restoreStore().createWriteFile(*app.restoreSetting);
}

} // namespace solvane::utilities
