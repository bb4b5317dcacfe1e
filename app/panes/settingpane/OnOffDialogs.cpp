#include "app/panes/settingpane/OnOffDialogs.h"
#include "app/panes/settingpane/ModelReads.h"

#include <array>

namespace solvane::settingpane {

namespace {

namespace setting = bridge::setting;

// The mode an on/off dialog belongs to: the refresh closes it in the other.
enum class Mode { both, still, movie };
// Whether its observers go when it disappears or stay until it is released.
enum class Disappear { removed, kept };

struct OnOffCell {
    ObserverPlace observer;
    Disappear disappear;
    Mode mode;
    std::string_view className;
    std::int32_t setting;
    std::string_view titleKey;
};

// The grid's cells that open an on/off dialog, in the table's order: the
// kind's form opens the row, the cell's class, setting and title close it.
constexpr OnOffCell kCells[] = {
#define GRID_CELL(cell, titleKey, movieTitleKey, value, icon, shortcut, tips, letter, number, other, shape, dialog,    \
    kind)                                                                                                              \
    ON_OFF_CELL_##kind(dialog, number, titleKey)
#define ON_OFF_CELL_OWN_DIALOG(dialog, number, titleKey)
#define ON_OFF_CELL_ON_OFF_DIALOG(observer, disappear, mode)                                                           \
    {ObserverPlace::observer, Disappear::disappear, Mode::mode, ON_OFF_CELL_CLOSE
#define ON_OFF_CELL_CLOSE(dialog, number, titleKey) #dialog, number, titleKey},
#include "app/panes/settingpane/GridCells.def"
#undef ON_OFF_CELL_CLOSE
#undef ON_OFF_CELL_ON_OFF_DIALOG
#undef ON_OFF_CELL_OWN_DIALOG
};
constexpr std::size_t kCount = std::size(kCells);

// An on/off dialog writes 1 or 0 to a setting the table undoes. Walked by
// reference, not through findSetting's pointer: the sanitizers' null checks
// make a pointer test no constant expression.
constexpr bool isOnOffSetting(std::int32_t number)
{
    for (const bridge::SettingRow& row : bridge::kAppSettings)
        if (row.number == number)
            return !row.undoNotification.empty()
                && (row.kind == bridge::SettingKind::Bool || row.kind == bridge::SettingKind::Unsigned);
    return false;
}

constexpr bool cellsAreOnOffSettings()
{
    for (const OnOffCell& c : kCells)
        if (!isOnOffSetting(c.setting))
            return false;
    return true;
}
static_assert(cellsAreOnOffSettings(), "GridCells.def: an ON_OFF_DIALOG cell names an undone Bool or Unsigned setting");

constexpr std::array kOnOffControls {
    ValueControl {kOnTag, 1},
    ValueControl {kOffTag, 0},
};

// Each dialog's one read: its setting as the table gives it.
constexpr std::array<std::array<camera::ModelRead, 1>, kCount> kReads = [] {
    std::array<std::array<camera::ModelRead, 1>, kCount> reads {};
    for (std::size_t i = 0; i < kCount; ++i)
        reads[i][0] = modelRead(kCells[i].setting);
    return reads;
}();

// What the dialogs share: ON writes 1 and is counted, the value is read back
// after every write.
FrameParameters onOffRow(const OnOffCell& c, std::span<const camera::ModelRead> reads)
{
    FrameParameters p = settingRow(c.className, reads, c.titleKey);
    p.controls = kOnOffControls;
    p.reRead = camera::ReReadWhen::always;
    p.undoNotification = bridge::findSetting(c.setting)->undoNotification;
    p.undoObserverAt = c.observer;
    p.usage = UsageEvent {kOnOffUsageEvent, 1};
    p.closesInMovieMode = c.mode == Mode::still;
    p.closesInStillMode = c.mode == Mode::movie;
    p.removesObserversOnDisappear = c.disappear == Disappear::removed;
    return p;
}

struct Rows {
    std::array<FrameParameters, kCount> frames;
    std::array<const FrameParameters*, kCount> pointers;
};

const Rows& rows()
{
    static const Rows r = [] {
        Rows out;
        for (std::size_t i = 0; i < kCount; ++i) {
            out.frames[i] = onOffRow(kCells[i], kReads[i]);
            out.pointers[i] = &out.frames[i];
        }
        return out;
    }();
    return r;
}

} // namespace

const FrameParameters* onOffDialog(std::string_view className)
{
    for (const FrameParameters& p : rows().frames)
        if (p.className == className)
            return &p;
    return nullptr;
}

std::span<const FrameParameters* const> onOffDialogs()
{
    return rows().pointers;
}

const FrameParameters& aelOnDialog()
{
    return *onOffDialog("AELONVC");
}

const FrameParameters& silentShootingDialog()
{
    return *onOffDialog("SilentShootingVC");
}

OnOffKeys onOffKeys(const FrameParameters& p)
{
    constexpr std::string_view kTitle = "_TITLE";
    std::string_view stem = p.titleKey;
    if (stem.size() >= kTitle.size() && stem.substr(stem.size() - kTitle.size()) == kTitle)
        stem.remove_suffix(kTitle.size());
    return {std::string(stem) + "_ON", std::string(stem) + "_OFF"};
}

std::int32_t onOffModelValue(const FrameParameters& p, const bridge::DeviceDetails& model)
{
    return p.reads.front().value(model);
}

} // namespace solvane::settingpane
