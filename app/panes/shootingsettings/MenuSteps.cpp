#include "app/panes/shootingsettings/MenuSteps.h"
#include "app/panes/shootingsettings/CellBuilder.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/panes/settingpane/KeyedReads.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/shared/Constants.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace solvane::shootingsettings {

namespace {

using bridge::DeviceDetails;
namespace setting = bridge::setting;

constexpr MenuShortcut kShortcuts[] = {
#define MENU_SHORTCUT(notification, cell, action) {Constants::notification, CellId::cell, ShortcutAction::action},
#include "app/panes/shootingsettings/MenuShortcuts.def"
#undef MENU_SHORTCUT
};
static_assert(std::size(kShortcuts) == 20);

// Usage counts the pane makes itself; the facade counts ISO and aperture.
constexpr std::int32_t kExposureCompUsage = 11508;
constexpr std::int32_t kFlashCompUsage = 11509;
constexpr std::int32_t kAELockOnUsage = 11512;

// A user change of `number` read back by its table row's kind.
camera::SettingWrite userWrite(std::int32_t number, camera::ValueKind kind, std::int64_t value,
    std::string_view undo)
{
    camera::SettingWrite w;
    w.setting = number;
    w.kind = kind;
    w.value = value;
    w.undoNotification = std::string(undo);
    w.reads = {settingpane::modelRead(number)};
    return w;
}

MenuStep listStep(std::int32_t number, const std::shared_ptr<bridge::TitleList>& list,
    std::int32_t current, bool forward, std::string_view undo)
{
    if (!list || list->empty())
        return {};
    // Past an end the position goes all the same: the camera refuses it, the
    // read-back shows the value kept, and the undo entry stays.
    const std::int64_t target = std::int64_t(current) + (forward ? 1 : -1);
    return userWrite(number, camera::ValueKind::enumIndex, target, undo);
}

std::optional<std::int32_t> rowIndex(const bridge::KeyedEntry& row)
{
    const auto it = row.find(std::string(Constants::shutterIndexKey));
    if (it == row.end() || it->second.empty())
        return std::nullopt;
    char* end = nullptr;
    const long v = std::strtol(it->second.c_str(), &end, 10);
    if (*end != '\0')
        return std::nullopt;
    return std::int32_t(v);
}

MenuStep shutterStep(const DeviceDetails& d, bool forward, const GridContext& ctx)
{
    if (!ctx.flickerValue || *ctx.flickerValue != Constants::Flicker_Shutter_Error_Str)
        return FlickerStep {forward ? 0u : 1u};
    if (!d.exposure().shutterSettingsArray || d.exposure().shutterSettingsArray->empty())
        return {};
    const auto& e = d.exposure();
    const std::int32_t c = e.shutterSettingCurrentIndex;
    std::optional<std::int64_t> target;
    if (c == e.shutterTimeIndex) {
        // From Time's index as it is stored, found or not, the camera's list
        // goes on at its neighbours, Bulb's stored index skipped forward. Past
        // an end the index goes all the same: the camera refuses it.
        target = std::int64_t(c) + (forward ? 1 : -1);
        if (forward && *target == e.shutterBulbIndex)
            ++*target;
    } else if (forward) {
        // The nearest regular speed above, nothing past the last row: Bulb
        // and Time have no rows and are passed over.
        for (const auto& row : *e.shutterSettingsArray)
            if (const auto index = rowIndex(row); index && *index > c && (!target || *index < *target))
                target = *index;
    } else if (c > 0) {
        // One back; a step onto Bulb or Time, or onto no row, lands on the
        // first row's speed.
        const std::int32_t back = c - 1;
        const bool special
            = (e.isBulbFound && back == e.shutterBulbIndex) || (e.isTimeFound && back == e.shutterTimeIndex);
        bool hasRow = false;
        for (const auto& row : *e.shutterSettingsArray)
            hasRow = hasRow || rowIndex(row) == back;
        if (!special && hasRow)
            target = back;
        else if (const auto first = rowIndex(e.shutterSettingsArray->front()))
            target = *first;
    }
    if (!target)
        return {};
    camera::SettingWrite w;
    w.setting = setting::ShutterSpeed;
    w.kind = camera::ValueKind::enumIndex;
    w.value = *target;
    w.undoNotification = std::string(Constants::undoShutterNotif);
    w.reads = {{setting::ShutterSpeed, camera::ValueKind::enumIndex, bridge::fields::shutterSettingCurrentIndex,
        nullptr}};
    // The list comes back with the index, as a dialog's write reads it.
    w.readAfter = settingpane::shutterListReadAfter;
    w.usageEvent = kShutterStepUsage;
    w.countsBeforeWrite = true;
    return w;
}

MenuStep rangeStep(const bridge::HvTROVRange& r, std::int32_t number, bool forward, std::string_view undo,
    std::int32_t usage)
{
    if (r.ulSteps <= 0)
        return {};
    // Past an end the index goes all the same: the camera refuses it, the
    // read-back shows the value kept, and the entry and count stay.
    const std::int64_t target = std::int64_t(r.ulValueIndex) + (forward ? 1 : -1);
    camera::SettingWrite w = userWrite(number, camera::ValueKind::rangeIndex, target, undo);
    w.usageEvent = usage;
    // Counted before the write, whatever the camera then answers.
    w.countsBeforeWrite = true;
    return w;
}

} // namespace

std::span<const MenuShortcut> menuShortcuts() { return kShortcuts; }

panes::KeyEquivalent menuShortcutKey(CellId cell, ShortcutAction action)
{
    std::string key(cellRow(cell).letter);
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    switch (action) {
    case ShortcutAction::open: return {key, panes::kOption};
    case ShortcutAction::forward: return {key, 0};
    case ShortcutAction::back: return {key, panes::kShift};
    }
    return {key, 0};
}

std::optional<panes::KeyEquivalent> menuShortcutKey(std::string_view notification)
{
    for (const MenuShortcut& s : kShortcuts)
        if (s.notification == notification)
            return menuShortcutKey(s.cell, s.action);
    return std::nullopt;
}

MenuStep menuStep(CellId cell, bool forward, const GridContext& ctx)
{
    const DeviceDetails* d = ctx.camera;
    if (!d)
        return {};
    switch (cell) {
    case CellId::ISO:
        return listStep(setting::Sensitivity, d->exposure().isoSettingsArray, d->exposure().isoSettingCurrentIndex,
            forward, Constants::undoNotif);
    case CellId::Aperture:
        return listStep(setting::Aperture, d->exposure().apertureSettingsArray,
            d->exposure().apertureSettingCurrentIndex, forward, Constants::undoApNotif);
    case CellId::ShutterSpeed:
        return shutterStep(*d, forward, ctx);
    case CellId::ExposureCompensation:
        return rangeStep(d->exposure().exposureComp, setting::ExposureComp, forward, Constants::undoExAdjNotif,
            kExposureCompUsage);
    case CellId::FlashCompensation:
        return rangeStep(d->exposure().internalFlashComp, setting::InternalFlashComp, forward,
            Constants::undoExFlashNotif, kFlashCompUsage);
    case CellId::AELock: {
        camera::SettingWrite w
            = userWrite(setting::LockExposure, camera::ValueKind::boolean, forward ? 1 : 0, Constants::undoAENotif);
        if (forward)
            w.usageEvent = kAELockOnUsage;
        // The lock's step posts no notification.
        w.postUpdate = false;
        return w;
    }
    default:
        return {};
    }
}

} // namespace solvane::shootingsettings
