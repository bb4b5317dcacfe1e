/*
 * Holds the opening and closing steps of an apply pass. The result of takePcModeLock must be kept
 * until the end and handed to givePcModeLock, which decides by it alone.
 */
#include "app/settingsfile/apply/ApplyCommon.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include "app/model/SettingNumbers.h"

namespace solvane::settingsfile {

bool takePcModeLock(ApplyPort& port)
{
    const auto m = port.model();
    if (!m || m->release().isPCModeLockCamera != 0)
        return false;
    // Read back at once: the model shows the lock as the camera holds it.
    port.write({bridge::setting::LockCamera, WriteKind::boolean, 1, true});
    port.readOperations();
    return true;
}

void givePcModeLock(ApplyPort& port, bool taken)
{
    // A lock found already set stays: with isPCModeLockCamera at 1, takePcModeLock returned false
    // and nothing is written here.
    if (taken)
        port.write({bridge::setting::LockCamera, WriteKind::boolean, 0, true});
}

void setIntervalValuesToRestoreFile(ApplyPort& port)
{
    // One copy of the model feeds all nine fields, and the lambda's own shared pointer keeps it
    // alive during the edit.
    const auto d = port.model();
    port.editRestore([d](settings::RestoreModal& r) {
        r.isIntervalPerformFocus = d ? d->interval().iSIntervalAutoFoucsEnabled : 0;
        r.isIntervalUntilCancel = d ? d->interval().isIntervalShootingUntilCancel : 0;
        r.isIntervalOnOFF = d ? d->interval().intervalShootOnOffValue : 0;
        // Without a camera the record becomes 0 h 0 min 1 s with 2 shots, not an interval of zero
        // length.
        r.intervalSecond = d ? d->interval().intervalSecCounter : 1;
        r.intervalMinute = d ? d->interval().intervalMinCounter : 0;
        r.intervalHours = d ? d->interval().intervalHoursCounter : 0;
        r.intervalNoOfShoot = d ? d->interval().numberOfIntervalShoots : 2;
        r.releaseNoOfShoot = d ? d->release().numberOfReleaseShoots : 2;
        r.releaseSelfTimerSecs = d ? d->release().numberOfSelfTimerSec : 1;
    });
    port.saveRestore();
}

void finishApply(ApplyPort& port)
{
    port.blockControls(false);
    port.postUpdateUI();
}

} // namespace solvane::settingsfile
