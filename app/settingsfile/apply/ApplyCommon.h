#pragma once

#include "app/settingsfile/apply/ApplyPort.h"

// The steps both apply passes share.
namespace solvane::settingsfile {

// Locks the camera for the computer when it is not locked (0); true when
// this pass took the lock, so that it gives it back at the end.
bool takePcModeLock(ApplyPort& port);
void givePcModeLock(ApplyPort& port, bool taken);
// The interval-timer and release values of the model into the restore
// record (its defaults without a camera), then "restore.json" written.
void setIntervalValuesToRestoreFile(ApplyPort& port);
// Controls shown again, then "UpdateUINotif".
void finishApply(ApplyPort& port);

} // namespace solvane::settingsfile
