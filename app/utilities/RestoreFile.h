#pragma once

#include "app/utilities/AppState.h"

namespace solvane::utilities {

// Writes the restore record, with the options it carries, to "restore.json".
// False without a record or when the write failed; a failed write keeps the
// held record and the old file, so the user's state is not thrown away.
bool writeRestoreFile(AppState& app);

} // namespace solvane::utilities
