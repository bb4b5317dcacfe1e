#include "ApplyCommon.h"
#include "DeviceDetails.h"

#include "SettingNumbers.h"

namespace solvane::settingsfile {

bool takePcModeLock(ApplyPort& port)
{
    const auto m = port.model();
    if (!m || m->isPCModeLockCamera != 0)
        return false;
    port.write({bridge::setting::LockCamera, WriteKind::boolean, 1});
    port.readOperations();
    return true;
}

void givePcModeLock(ApplyPort& port, bool taken)
{
    if (taken)
        port.write({bridge::setting::LockCamera, WriteKind::boolean, 0});
}

void setIntervalValuesToRestoreFile(ApplyPort& port)
{
    const auto d = port.model();
    port.editRestore([d](settings::RestoreModal& r) {
        r.isIntervalPerformFocus = d ? d->iSIntervalAutoFoucsEnabled : 0;
        r.isIntervalUntilCancel = d ? d->isIntervalShootingUntilCancel : 0;
        r.isIntervalOnOFF = d ? d->intervalShootOnOffValue : 0;
        r.intervalSecond = d ? d->intervalSecCounter : 1;
        r.intervalMinute = d ? d->intervalMinCounter : 0;
        r.intervalHours = d ? d->intervalHoursCounter : 0;
        r.intervalNoOfShoot = d ? d->numberOfIntervalShoots : 2;
        r.releaseNoOfShoot = d ? d->numberOfReleaseShoots : 2;
        r.releaseSelfTimerSecs = d ? d->numberOfSelfTimerSec : 1;
    });
    port.saveRestore();
}

void finishApply(ApplyPort& port)
{
    port.blockControls(false);
    port.postUpdateUI();
}

} // namespace solvane::settingsfile
