#include "RefreshState.h"
#include "DeviceDetails.h"

#include "ValueLabels.h"

namespace solvane::shootingsettings {

RefreshFlags refreshFlags(const bridge::DeviceDetails* d)
{
    RefreshFlags f;
    if (!d)
        return f;
    const bool shutterKnown = (d->shutterSettingsArray && !d->shutterSettingsArray->empty()) || d->isTimeFound
        || d->isBulbFound;
    if (shutterKnown)
        f.isBulbShoot = d->isBulbFound && d->shutterBulbIndex == d->shutterSettingCurrentIndex;
    if (d->releaseModeSettingsArray && !d->releaseModeSettingsArray->empty())
        f.isSelfTimeOnOff = bridge::DeviceDetails::titleAt(d->releaseModeSettingsArray, d->releaseModeSettingCurrentIndex)
                == ReleaseModeType::Self_Timer
            ? 1
            : 0;
    if (d->hDrMode != 0)
        f.intervalShootOnOffValue = 0;
    return f;
}

void applyRefreshFlags(bridge::DeviceDetails& camera, const RefreshFlags& f)
{
    if (f.isSelfTimeOnOff && camera.isSelfTimeOnOff != *f.isSelfTimeOnOff)
        camera.edit().isSelfTimeOnOff = *f.isSelfTimeOnOff;
    if (f.intervalShootOnOffValue && camera.intervalShootOnOffValue != *f.intervalShootOnOffValue)
        camera.edit().intervalShootOnOffValue = *f.intervalShootOnOffValue;
}

} // namespace solvane::shootingsettings
