#include "app/menu/UndoRedo.h"
#include "app/camera/CameraWriter.h"
#include "app/bridge/CapabilityReads.h"
#include "app/bridge/HalvoUIManager.h"
#include "app/model/AppSettings.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/PixelShiftDetails.h"

#include "app/utilities/LookProfileLists.h"
#include "app/utilities/StateChecks.h"

#include "app/shared/Constants.h"
#include "app/shared/NumberCasts.h"
#include "app/shared/ValueLabels.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <climits>
#include <type_traits>
#include <memory>
#include <optional>
#include <vector>

namespace solvane::menu {

namespace {

using bridge::DeviceDetails;
using utilities::ChangeRecord;
using Ui = bridge::HalvoUIManager;
namespace setting = bridge::setting;

// An entry's value in the type its row stores. The write road registers
// every value as a 32-bit number, so numbers convert between their kinds;
// anything else reads as the fallback.
template <class T> T valueAs(const std::any& v, T fallback)
{
    if (const T* p = std::any_cast<T>(&v))
        return *p;
    if constexpr (std::is_arithmetic_v<T>) {
        if (const auto* i = std::any_cast<std::int32_t>(&v))
            return static_cast<T>(*i);
        if (const auto* l = std::any_cast<std::int64_t>(&v); l && *l >= INT32_MIN && *l <= INT32_MAX)
            return static_cast<T>(*l);
        if (const auto* b = std::any_cast<bool>(&v))
            return static_cast<T>(*b ? 1 : 0);
    }
    return fallback;
}

// For the rows with a fallback of their own: only a signed 32-bit number is taken.
std::int32_t exactInt32(const std::any& v, std::int32_t fallback)
{
    const auto* p = std::any_cast<std::int32_t>(&v);
    return p ? *p : fallback;
}

std::int64_t secondsOf(const std::any& v)
{
    if (const auto* p = std::any_cast<std::int64_t>(&v))
        return *p;
    return valueAs<std::int32_t>(v, 0);
}

// What a write road step read, applied on the main thread to the model.
using Apply = std::function<void(DeviceDetails&)>;

// The reads of one step, made on the road's queue into values held aside.
struct Reads {
    camera::CameraWriter& camera;
    std::vector<Apply> applies;
    // Applied once the look-profile dropdown is chosen from the list it replaces.
    std::vector<Apply> afterDropdown;
    // The list read last: its setting number, the index it gave, its titles.
    struct ListRead {
        std::int32_t setting;
        std::int32_t index;
        std::shared_ptr<bridge::TitleList> titles;
    };
    std::optional<ListRead> lastList;

    std::pair<std::int32_t, std::shared_ptr<bridge::TitleList>> titles(std::int32_t n)
    {
        auto list = std::make_shared<bridge::TitleList>();
        const std::int32_t index = camera.getEnumCapability(n, list.get());
        lastList = ListRead {n, index, list};
        return {index, std::move(list)};
    }
    // The setting's list as just read by the row's own read, else read now.
    std::pair<std::int32_t, std::shared_ptr<bridge::TitleList>> ownTitles(std::int32_t n)
    {
        if (lastList && lastList->setting == n)
            return {lastList->index, lastList->titles};
        return titles(n);
    }
    // The bridge table's reader shape, for settings read by their table row.
    void enumeration(std::int32_t n, bridge::IndexField index, bridge::ListField list)
    {
        auto [i, l] = titles(n);
        applies.push_back([index, list, i, l](DeviceDetails& d) {
            if (index)
                index(d) = i;
            if (list)
                list(d) = l;
        });
    }
    void store(bridge::IndexField field, std::int32_t v)
    {
        applies.push_back([field, v](DeviceDetails& d) { field(d) = v; });
    }
    void unsignedValue(std::int32_t n, bridge::IndexField f) { store(f, camera.getUnsignedIntCapability(n)); }
    void boolValue(std::int32_t n, bridge::IndexField f) { store(f, camera.getBoolCapability(n)); }
    void integerValue(std::int32_t n, bridge::IndexField f) { store(f, camera.getUnsignedIntCapability(n)); }
    void range(std::int32_t n, bridge::RangeField f)
    {
        const bridge::HvTROVRange r = camera.getRangeCapability(n);
        applies.push_back([f, r](DeviceDetails& d) { f(d) = r; });
    }

    // A setting's own fields: by its undo row when it has one, else by its table row.
    void readSetting(std::int32_t n);
    void readRow(const UndoRow& row);
    void readExtra(const UndoRow& row, std::int32_t skinToneIndex);
    // Everything a row reads back after its write, each setting once.
    void readBack(const UndoRow& row, std::int32_t skinToneIndex);
};

// The groups whose read takes in the row's own setting, in the group's order.
bool groupReadsOwnSetting(ReadExtra extra)
{
    return extra == ReadExtra::shutterList || extra == ReadExtra::isoGroup || extra == ReadExtra::lookProfiles;
}

void Reads::readBack(const UndoRow& row, std::int32_t skinToneIndex)
{
    if (!groupReadsOwnSetting(row.extra))
        readRow(row);
    for (std::int32_t also : row.alsoRead)
        if (also != setting::none)
            readSetting(also);
    readExtra(row, skinToneIndex);
}

void Reads::readSetting(std::int32_t n)
{
    if (const UndoRow* row = findUndoRow(n))
        readRow(*row);
    else
        bridge::readSettingFields(n, *this);
}

void Reads::readRow(const UndoRow& row)
{
    switch (row.reapply) {
    case Reapply::enumIndex:
        enumeration(row.setting, row.field, row.list);
        break;
    case Reapply::boolean:
        boolValue(row.setting, row.field);
        break;
    case Reapply::unsignedInt:
    case Reapply::saveDestination:
        unsignedValue(row.setting, row.field);
        break;
    case Reapply::rangeStep:
    case Reapply::rangeValue:
        if (row.range)
            range(row.setting, row.range);
        break;
    default:
        break;
    }
}

void Reads::readExtra(const UndoRow& row, std::int32_t skinToneIndex)
{
    switch (row.extra) {
    case ReadExtra::none:
    case ReadExtra::bracketingShots: // rebuilt from the model on the main thread
        break;
    case ReadExtra::userMode: {
        auto [i, l] = ownTitles(setting::ExposureMode);
        const std::string label = DeviceDetails::titleAt(l, i);
        const std::pair<std::string_view, std::int32_t> users[] = {{ExposureModeType::UserMode1, setting::UserMode1},
            {ExposureModeType::UserMode2, setting::UserMode2}, {ExposureModeType::UserMode3, setting::UserMode3}};
        std::int32_t value = -1;
        for (const auto& [mode, n] : users)
            if (label == mode)
                value = camera.getUnsignedIntCapability(n);
        store(bridge::fields::userModeValue, value);
        break;
    }
    case ReadExtra::shutterList: {
        auto [i, l] = titles(setting::ShutterSpeed);
        applies.push_back([i, l](DeviceDetails& d) {
            auto& e = d.exposure();
            e.shutterSettingCurrentIndex = i;
            Ui::markSpecial(*l, "Bulb", e.isBulbFound, e.shutterBulbIndex);
            Ui::markSpecial(*l, "Time", e.isTimeFound, e.shutterTimeIndex);
            e.shutterSettingsArray = std::make_shared<bridge::KeyedList>(
                Ui::displayList(*l, bridge::kShutterIndexKey, bridge::kShutterValueKey, {"Bulb", "Time"}));
        });
        break;
    }
    case ReadExtra::isoGroup: {
        enumeration(setting::Sensitivity, bridge::fields::isoSettingCurrentIndex, bridge::fields::isoSettingsArray);
        bridge::readSettingFields(setting::ISOAutoHiLimit, *this);
        auto [fi, fl] = titles(setting::FlashISOAutoHighLimit);
        auto [li, ll] = titles(setting::ISOAutoShutterTime);
        applies.push_back([fi, fl, li, ll](DeviceDetails& d) {
            auto& e = d.exposure();
            e.iSOFlashUpperSensitivityAutoHiLimitCurrentIndex = fi;
            Ui::markSpecial(*fl, "NoneFlash", e.isISOFlashUpperSensitivityNoFlashFound,
                e.iSOFlashUpperSensitivityNoFlashIndex);
            e.iSOFlashUpperSensitivityAutoHiLimitArray = std::make_shared<bridge::KeyedList>(
                Ui::displayList(*fl, bridge::kISONoFlashIndexKey, bridge::kISONoFlashValueKey, {"NoneFlash"}));
            e.iSOLowSpeedShutterLimitCurrentIndex = li;
            Ui::markSpecial(*ll, " Auto", e.isISOLowSpeedShutterLimitAutoFound, e.iSOLowSpeedShutterLimitAutoIndex);
            e.iSOLowSpeedShutterLimitArray = std::make_shared<bridge::KeyedList>(
                Ui::displayList(*ll, bridge::kISOLowerAutoIndexKey, bridge::kISOLowerAutoValueKey, {" Auto"}));
            const auto count = static_cast<std::int32_t>(e.iSOFlashUpperSensitivityAutoHiLimitArray->size());
            if (e.iSOFlashUpperSensitivityAutoHiLimitPreviousIndex >= count)
                e.iSOFlashUpperSensitivityAutoHiLimitPreviousIndex = 0;
        });
        break;
    }
    case ReadExtra::lookProfiles: {
        auto [hi, hl] = titles(setting::LookProfileHlg);
        auto [pi, pl] = titles(setting::LookProfile);
        auto [si, sl] = titles(setting::SameAsPhotoLookProfile);
        // The previous index is set once the dropdown is rebuilt (main thread).
        applies.push_back([=](DeviceDetails& d) {
            d.colour().lookProfileHlgCurrentIndex = hi;
            d.colour().lookProfileHlgArray = hl;
            d.colour().lookProfileCurrentIndex = pi;
            d.movie().sameAsPhoto_lookProfileCurrentIndex = si;
            d.movie().sameAsPhoto_lookProfileArray = sl;
        });
        afterDropdown.push_back([pl](DeviceDetails& d) { d.colour().lookProfileArray = pl; });
        break;
    }
    case ReadExtra::skinToneSet: {
        std::int32_t index = skinToneIndex;
        // The mode's own row: the index its read-back has just given.
        if (row.setting == setting::SkinToneBalance && lastList && lastList->setting == row.setting)
            index = lastList->index;
        if (index > 0) {
            const bridge::HVSkinToneBalanceDataSet set
                = camera.getSkinToneBalanceDataSet(static_cast<std::uint32_t>(index));
            applies.push_back([set](DeviceDetails& d) { d.colour().skinToneBalanceDataSet = set; });
        }
        break;
    }
    case ReadExtra::shotCountTitle: {
        auto [i, l] = ownTitles(row.setting);
        store(row.extraField, bridge::leadingNumber(l, i));
        break;
    }
    case ReadExtra::pixelInterval: {
        const bridge::HvTROVRange r = camera.getRangeCapability(setting::PixelShiftShootingInterval);
        applies.push_back([r](DeviceDetails& d) {
            d.pixelShift().pixelShiftShootingInterval = r;
            d.pixelShift().pixelShootinSecCounter = clampedCast<std::int32_t>(r.currValue);
        });
        break;
    }
    }
}

// The camera write of a row; false when the row writes nothing now.
void writeRow(camera::CameraWriter& camera, const UndoRow& row, const std::any& value)
{
    using camera::ValueKind;
    switch (row.reapply) {
    case Reapply::enumIndex:
        camera::writeValue(camera, row.setting, ValueKind::enumIndex, valueAs<std::int32_t>(value, 0));
        break;
    case Reapply::boolean:
        camera::writeValue(camera, row.setting, ValueKind::boolean, valueAs<std::int32_t>(value, 0) != 0);
        break;
    case Reapply::unsignedInt:
        camera::writeValue(camera, row.setting, ValueKind::unsignedInt,
            static_cast<std::uint32_t>(valueAs<std::int32_t>(value, 0)));
        break;
    case Reapply::saveDestination: {
        // -1 is the model's "unreadable", never a destination.
        const std::int32_t v = valueAs<std::int32_t>(value, -1);
        if (v >= 0)
            camera::writeValue(camera, row.setting, ValueKind::unsignedInt, v);
        break;
    }
    case Reapply::rangeStep: {
        // The pixel-shift seconds are 0 for anything but a 32-bit number.
        const bool seconds = row.extra == ReadExtra::pixelInterval;
        camera::writeValue(camera, row.setting, ValueKind::rangeIndex,
            seconds ? exactInt32(value, 0) : valueAs<std::int32_t>(value, 0));
        break;
    }
    case Reapply::rangeValue:
        camera::writeRangeValue(camera, row.setting, valueAs<double>(value, 0.0));
        break;
    case Reapply::skinToneSet:
        if (const auto* set = std::any_cast<bridge::HVSkinToneBalanceDataSet>(&value))
            camera::writeSkinTone(camera, *set);
        break;
    default:
        break;
    }
}

bool onRoad(Reapply r)
{
    switch (r) {
    case Reapply::modelValue:
    case Reapply::intervalTime:
    case Reapply::bulbTime:
        return false;
    default:
        return true;
    }
}

} // namespace

void UndoHost::post(std::string_view name, const void* object)
{
    platform::NotificationCenter::defaultCenter().post(std::string(name), object);
}

void UndoHost::onMain(std::function<void()> task)
{
    platform::RunLoop::main().post(std::move(task));
}

UndoRedo::UndoRedo(utilities::AppState& app, UndoHost& host, camera::CameraLink& camera)
    : app_(app)
    , host_(host)
    , camera_(camera)
{
}

void UndoRedo::undo()
{
    command(app_.undoRedo.takeUndo(), Target::redoList);
}

void UndoRedo::redo()
{
    command(app_.undoRedo.takeRedo(), Target::undoList);
}

void UndoRedo::command(std::optional<utilities::UndoEntry> entry, Target capturedTo)
{
    // The entry left its list already: taking and removing is one step under
    // the lists' lock, so a registration from a queue cannot shift it.
    if (!entry)
        return;
    const auto* record = std::get_if<ChangeRecord>(&*entry);
    if (!record)
        return;
    capture(*record, capturedTo);
    reapply(*record);
}

std::optional<std::any> UndoRedo::presentValue(std::int32_t settingNumber) const
{
    const UndoRow* row = findUndoRow(settingNumber);
    if (!row)
        return std::nullopt;
    const utilities::AppState& app = app_;
    const DeviceDetails* d = app.connectedDeviceDetails.get();
    const auto* restore = app.restoreSetting ? &*app.restoreSetting : nullptr;
    switch (row->capture) {
    case Capture::modelInt:
        return d ? row->field(*d) : row->fallback;
    case Capture::rangeIndex:
        return d ? (row->range(*d)).ulValueIndex : 0;
    case Capture::rangeValue:
        return d ? (row->range(*d)).currValue : 0.0;
    case Capture::skinToneSet:
        if (d)
            return d->colour().skinToneBalanceDataSet.value();
        return std::int32_t {0};
    case Capture::transferFolder:
        if (const auto folder = app.services().transferLocation())
            return *folder;
        return std::int32_t {0};
    case Capture::bulbSeconds:
        return static_cast<std::int64_t>(app.bulbShootDuration);
    case Capture::intervalSeconds:
        return static_cast<std::int64_t>(app.intervalShootDuration);
    case Capture::photoTransfer:
        return restore ? restore->isPhotoSettingRAWDataPCtransfer : false;
    case Capture::movieTransfer:
        return restore ? restore->isVideoSettingVideoDataPCtransfer : false;
    }
    return std::nullopt;
}

void UndoRedo::capture(const ChangeRecord& entry, Target to)
{
    const UndoRow* row = findUndoRow(entry.Cap);
    auto value = presentValue(entry.Cap);
    if (!row || !value)
        return;
    const std::string name(row->notification);
    if (to == Target::redoList)
        app_.undoRedo.registerRedo(entry.Cap, std::move(*value), name);
    else
        app_.undoRedo.registerUndoRedo(entry.Cap, std::move(*value), name);
}

// The row's notification (with the entry when its pane takes it); the road
// posts "UpdateUINotif" after its steps, the main thread's rows post it here.
// The setting's own notification goes first, once the read-back is in the
// model; the entry it carries is valid only while that post runs.
static void notify(UndoHost& host, const UndoRow& row, const ChangeRecord& entry, bool postUpdate)
{
    host.post(row.notification, row.postsEntry ? &entry : nullptr);
    if (postUpdate)
        host.post(Constants::updateUINotif, nullptr);
}

void UndoRedo::reapply(const ChangeRecord& entry)
{
    const UndoRow* row = findUndoRow(entry.Cap);
    if (!row)
        return;
    if (onRoad(row->reapply))
        reapplyOnRoad(*row, entry);
    else
        reapplyOnMain(*row, entry);
}

void UndoRedo::reapplyOnMain(const UndoRow& row, const ChangeRecord& entry)
{
    auto& app = app_;
    if (auto d = app.connectedDeviceDetails) {
        auto& m = d->edit();
        switch (row.reapply) {
        case Reapply::modelValue:
            row.field(m) = exactInt32(entry.Value, row.fallback);
            break;
        case Reapply::intervalTime: {
            const std::int64_t s = secondsOf(entry.Value);
            const auto c = utilities::secondsToHoursMinutesSeconds(s);
            m.interval().intervalHoursCounter = static_cast<std::int32_t>(c.hours);
            m.interval().intervalMinCounter = static_cast<std::int32_t>(c.minutes);
            m.interval().intervalSecCounter = static_cast<std::int32_t>(c.seconds);
            // The interval the next capture reads, so that redo is undo's inverse.
            if (s >= 0 && s <= UINT32_MAX)
                app.intervalShootDuration = static_cast<std::uint32_t>(s);
            break;
        }
        case Reapply::bulbTime: {
            // The hours are dropped: a bulb time stays under one hour.
            const auto c = utilities::secondsToHoursMinutesSeconds(secondsOf(entry.Value));
            m.exposure().bulbMinuteCounter = static_cast<std::int32_t>(c.minutes);
            m.exposure().bulbSecondCounter = static_cast<std::int32_t>(c.seconds);
            break;
        }
        default:
            break;
        }
    }
    // The restore record and the release's bulb time take it with or without
    // a camera model: the next bulb release and the next capture see what the
    // dialog shows, so that redo is undo's inverse.
    if (row.reapply == Reapply::bulbTime) {
        const auto c = utilities::secondsToHoursMinutesSeconds(secondsOf(entry.Value));
        if (app.restoreSetting) {
            app.restoreSetting->bulbMinute = c.minutes;
            app.restoreSetting->bulbSecond = c.seconds;
        }
        app.bulbShootDuration = static_cast<std::uint32_t>(c.minutes * 60 + c.seconds);
    }
    auto kept = std::make_shared<const ChangeRecord>(entry);
    host_.onMain([&host = host_, &row, kept] { notify(host, row, *kept, true); });
}

void UndoRedo::reapplyOnRoad(const UndoRow& row, const ChangeRecord& entry)
{
    auto& app = app_;
    auto kept = std::make_shared<const ChangeRecord>(entry);

    // The application's side of the three rows that live partly outside the camera.
    std::string folder;
    bool movieFolderUsed = false;
    switch (row.reapply) {
    case Reapply::transferFolder: {
        // No folder (or not a text) falls back to the Pictures folder: the
        // application never goes on without a place for its pictures.
        folder = valueAs<std::string>(entry.Value, "");
        if (folder.empty())
            folder = app.picturesFolder;
        host_.setTransferLocation(folder);
        if (app.restoreSetting) {
            app.restoreSetting->saveFolderPath = folder;
            movieFolderUsed = app.restoreSetting->isVideoSettingVideoDataPCtransfer;
        }
        break;
    }
    case Reapply::photoTransfer:
        if (app.restoreSetting)
            app.restoreSetting->isPhotoSettingRAWDataPCtransfer = valueAs<bool>(entry.Value, false);
        break;
    case Reapply::movieTransfer:
        if (app.restoreSetting)
            app.restoreSetting->isVideoSettingVideoDataPCtransfer = valueAs<bool>(entry.Value, false);
        movieFolderUsed = app.restoreSetting && app.restoreSetting->isVideoSettingVideoDataPCtransfer;
        folder = app.services().transferLocation().value_or("");
        break;
    default:
        break;
    }
    // These rows rewrite "restore.json" once the module has the folders, or
    // the camera its transfer status, and before their notifications.
    const bool savesRestore = row.reapply == Reapply::transferFolder || row.reapply == Reapply::photoTransfer
        || row.reapply == Reapply::movieTransfer;

    const std::int32_t modelSkinToneIndex
        = app.connectedDeviceDetails ? app.connectedDeviceDetails->colour().skinToneBalanceCurrentIndex : 0;
    // What is read lands only in the model of the camera it was read from.
    std::weak_ptr<bridge::DeviceDetails> target = app.connectedDeviceDetails;
    const bool queued = camera_.submit(camera::Step {row.setting,
        [&app, &host = host_, &row, kept, folder, movieFolderUsed, modelSkinToneIndex, target, savesRestore](
            camera::CameraWriter& camera) -> std::function<void()> {
            Reads reads {camera, {}, {}, {}};
            switch (row.reapply) {
            case Reapply::transferFolder:
            case Reapply::movieTransfer:
                camera::writeSaveFolder(camera, folder, movieFolderUsed);
                break;
            case Reapply::photoTransfer:
                // The camera's status is the switch's opposite.
                camera::writeValue(camera, row.setting, camera::ValueKind::boolean, !valueAs<bool>(kept->Value, false));
                break;
            default:
                writeRow(camera, row, kept->Value);
                reads.readBack(row, modelSkinToneIndex);
                break;
            }
            return [&app, &host, &row, kept, target, savesRestore, applies = std::move(reads.applies),
                       late = std::move(reads.afterDropdown)] {
                if (savesRestore)
                    host.saveRestoreJsonFile();
                if (auto d = target.lock(); d && d == app.connectedDeviceDetails) {
                    const std::int32_t lookBefore = d->colour().lookProfileCurrentIndex;
                    for (const Apply& a : applies)
                        a(d->edit());
                    if (row.extra == ReadExtra::lookProfiles) {
                        if (d->colour().lookProfileCurrentIndex != lookBefore)
                            app.isLookProfileChanged = true;
                        // The dropdown compares with the previous index as it stood before the read.
                        utilities::setLookProfileDefaultDropdown(
                            app, host.movieMode(), *d);
                        d->edit().colour().lookProfilePerviousIndex = d->colour().lookProfileCurrentIndex;
                    }
                    for (const Apply& a : late)
                        a(d->edit());
                    if (row.extra == ReadExtra::bracketingShots)
                        host.rebuildBracketingShots(d);
                    if (row.reapply == Reapply::saveDestination && app.restoreSetting
                        && d->image().saveMediaCurrentIndex >= 0)
                        app.restoreSetting->saveDestinationSetting = d->image().saveMediaCurrentIndex;
                    if (row.reapply == Reapply::saveDestination)
                        host.setSaveMediaInVideo();
                }
                notify(host, row, *kept, false);
            };
        }});
    if (!queued) {
        // No camera: nothing is written or read, the panes still hear of it;
        // the module still takes the save folders.
        if (row.reapply == Reapply::transferFolder || row.reapply == Reapply::movieTransfer)
            host_.setSavePath(folder, folder, movieFolderUsed);
        host_.onMain([&host = host_, &row, kept, savesRestore] {
            if (savesRestore)
                host.saveRestoreJsonFile();
            notify(host, row, *kept, true);
        });
    }
}

} // namespace solvane::menu
