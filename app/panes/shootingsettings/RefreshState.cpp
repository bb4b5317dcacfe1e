/*
 * Works in two steps: refreshFlags derives the flags without touching the model, and
 * applyRefreshFlags writes back the self-timer and interval flags. An unset flag means no answer
 * and leaves the model's value alone; isBulbShoot is only reported.
 */
#include "app/panes/shootingsettings/RefreshState.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include "app/shared/ValueLabels.h"

namespace solvane::shootingsettings {

RefreshFlags refreshFlags(const bridge::DeviceDetails* d)
{
    RefreshFlags f;
    if (!d)
        return f;
    // Bulb or Time being found is enough for an answer, even when the list of speeds is empty.
    const bool shutterKnown = (d->exposure().shutterSettingsArray && !d->exposure().shutterSettingsArray->empty())
        || d->exposure().isTimeFound || d->exposure().isBulbFound;
    if (shutterKnown)
        f.isBulbShoot
            = d->exposure().isBulbFound && d->exposure().shutterBulbIndex == d->exposure().shutterSettingCurrentIndex;
    if (d->release().releaseModeSettingsArray && !d->release().releaseModeSettingsArray->empty())
        f.isSelfTimeOnOff = bridge::DeviceDetails::titleAt(
                                d->release().releaseModeSettingsArray, d->release().releaseModeSettingCurrentIndex)
                == ReleaseModeType::Self_Timer
            ? 1
            : 0;
    // Works one way: HDR forces the interval flag to 0, and without HDR it stays unset, so a
    // running value is not overwritten.
    if (d->colour().hDrMode != 0)
        f.intervalShootOnOffValue = 0;
    return f;
}

void applyRefreshFlags(bridge::DeviceDetails& camera, const RefreshFlags& f, const PositionCodes& codes)
{
    // A default Slot is {-1, -1}, the mark of a cell the layout lacks.
    const auto has = [&codes](CellId c) { return codes.of(c) != Slot {}; };
    // The comparison comes before edit(), so a refresh that changes nothing never asks for a
    // writable model.
    if (has(CellId::ReleaseMode) && f.isSelfTimeOnOff && camera.release().isSelfTimeOnOff != *f.isSelfTimeOnOff)
        camera.edit().release().isSelfTimeOnOff = *f.isSelfTimeOnOff;
    if (has(CellId::IntervalTimer) && f.intervalShootOnOffValue
        && camera.interval().intervalShootOnOffValue != *f.intervalShootOnOffValue)
        camera.edit().interval().intervalShootOnOffValue = *f.intervalShootOnOffValue;
}

} // namespace solvane::shootingsettings
