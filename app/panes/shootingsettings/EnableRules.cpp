/*
 * Decides whether a grid cell may be used, from a table of rules expanded from GridCells.def and
 * indexed by CellId. cellEnabled turns away a missing camera and NoCode, and a busy application
 * disables the cell whatever its rule. Otherwise the rule's shape picks the test: a permission
 * asked through GridContext, camera state, or both. The predicates read that state from the model
 * and keep nothing between calls, so an answer holds only for the moment it is asked.
 */
#include "app/panes/shootingsettings/EnableRules.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include "app/model/SettingNumbers.h"
#include "app/shared/ValueLabels.h"

namespace solvane::shootingsettings {

namespace {

using bridge::DeviceDetails;
namespace setting = bridge::setting;

enum class Shape { plain, either, hlg, aeLock, bracketing, interval, focusShift };

// `other` matters to two shapes only: `either` accepts permission for one of the two numbers,
// `hlg` swaps it in for `number`.
struct Rule {
    CellId cell;
    std::int32_t number;
    std::int32_t other;
    Shape shape;
};

// One rule per cell, in the order of CellId.
constexpr Rule kRules[] = {
#define GRID_CELL(cell, titleKey, movieTitleKey, value, icon, shortcut, tips, letter, number, other, shape, dialog,    \
    kind)                                                                                                              \
    {CellId::cell, number, other, Shape::shape},
#include "app/panes/settingpane/GridCells.def"
#undef GRID_CELL
};

constexpr std::int32_t kLensTypeWithoutAELock = 7;

} // namespace

bool exposureModeIsPSAM(const DeviceDetails* d)
{
    // No exposure modes: not even a user mode counts.
    if (!d || !d->exposure().exposureSettingsArray || d->exposure().exposureSettingsArray->empty())
        return false;
    const std::string mode = DeviceDetails::titleAt(d->exposure().exposureSettingsArray, d->exposure().exposureSettingCurrentIndex);
    if (mode == ExposureModeType::Program || mode == ExposureModeType::AperturePriority
        || mode == ExposureModeType::SpeedPriority || mode == ExposureModeType::Manual)
        return true;
    // Reached when the title is none of the four: a user mode counts by the mode it is built on,
    // so UserMode_Manual gives true. A raw value without an enumerator gives false.
    const auto user = enumFromRaw<eHvUserMode>(d->exposure().userModeValue);
    return user
        && (*user == eHvUserMode::UserMode_Program || *user == eHvUserMode::UserMode_SpeedPriority
            || *user == eHvUserMode::UserMode_AperturePriority || *user == eHvUserMode::UserMode_Manual);
}

bool pixelShiftOn(const DeviceDetails* d)
{
    // Index 0 is the off entry. A missing or empty list also means off, whatever index is stored.
    return d && d->pixelShift().pixelShiftShootingModeArray && !d->pixelShift().pixelShiftShootingModeArray->empty()
        && d->pixelShift().pixelShiftShootingModeCurrentIndex != 0;
}

bool selfTimerOn(const DeviceDetails* d)
{
    return d && DeviceDetails::titleAt(d->release().releaseModeSettingsArray, d->release().releaseModeSettingCurrentIndex)
        == ReleaseModeType::Self_Timer;
}

bool bulbOrTime(const DeviceDetails* d)
{
    // The found flags come first because a stored index means something only when the list held
    // that entry; otherwise it could equal the current index by chance.
    return d
        && ((d->exposure().isBulbFound && d->exposure().shutterBulbIndex == d->exposure().shutterSettingCurrentIndex)
            || (d->exposure().isTimeFound && d->exposure().shutterTimeIndex == d->exposure().shutterSettingCurrentIndex));
}

bool checkisCameraLocked(const DeviceDetails* d)
{
    return !d || d->release().isPCModeLockCamera != 1;
}

std::int64_t checkisSpecicalShootingMode(const DeviceDetails* d)
{
    return d ? d->specialShooting().specialShootingModeCurrentIndex : 0;
}

bool cellEnabled(CellId cell, const GridContext& ctx)
{
    const DeviceDetails* d = ctx.camera;
    if (!d || cell == CellId::NoCode)
        return false;
    {
        // NoCode equals kCellCount, one past the last rule, so the early return above is what
        // keeps this index in range.
        const Rule& r = kRules[std::size_t(cell)];
        if (r.shape == Shape::either) {
            // Both are asked, busy or not, as the camera's list is searched for each.
            const bool first = ctx.allowsSet(r.number);
            const bool second = ctx.allowsSet(r.other);
            return !ctx.busy() && (first || second);
        }
        if (ctx.busy())
            return false;
        switch (r.shape) {
        case Shape::plain:
        case Shape::either:
            return ctx.allowsSet(r.number);
        case Shape::hlg:
            // One permission is asked, not both: the number follows the look profiles that apply
            // now.
            return ctx.allowsSet(ctx.hlgApplies ? r.other : r.number);
        case Shape::aeLock:
            return ctx.allowsSet(r.number) && d->focus().lensType != kLensTypeWithoutAELock;
        case Shape::bracketing:
            return exposureModeIsPSAM(d) && !pixelShiftOn(d) && ctx.allowsSet(r.number);
        case Shape::interval:
            // The one shape that asks no permission: camera state alone decides, and each
            // condition can disable the cell by itself.
            return d->colour().hDrMode == 0 && d->release().mirrorUpStatus != 1 && d->bracketing().enableBracketing != 1 && !selfTimerOn(d)
                && !pixelShiftOn(d);
        case Shape::focusShift:
            // Asks for the start operation, where the other shapes ask for set.
            return ctx.allows(r.number, kOperationStart) && !bulbOrTime(d)
                && d->bracketing().enableBracketing != 1 && !selfTimerOn(d);
        }
    }
    return false;
}

} // namespace solvane::shootingsettings
