#include "app/panes/settingpane/ListDialogs.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/model/AppSettings.h"

#include <array>

namespace solvane::settingpane {

namespace {

enum class Disappear { removed, kept };
enum class Settable { closes, stays };
enum class Load { refreshes, queues };

// A row's reads, in their order.
template <std::int32_t... Settings>
constexpr std::array<camera::ModelRead, sizeof...(Settings)> kReads {modelRead(Settings)...};

FrameParameters listRow(std::string_view className, std::span<const camera::ModelRead> reads, std::size_t writtenAt,
    std::string_view titleKey, ObserverPlace observer, Disappear disappear, Settable settable, Load load)
{
    const bridge::SettingRow* row = bridge::findSetting(reads[writtenAt].setting);
    FrameParameters p = listDialogRow(
        className, reads, titleKey, row ? row->undoNotification : std::string_view {}, writtenAt);
    p.undoObserverAt = observer;
    p.removesObserversOnDisappear = disappear == Disappear::removed;
    p.closesWhenNotSettable = settable == Settable::closes;
    p.loadQueuesUpdate = load == Load::queues;
    return p;
}

// A list dialog's setting is one the table undoes. Walked by reference, as
// the on/off rows' check is, so that it stays a constant expression.
constexpr bool isUndoneSetting(std::int32_t number)
{
    for (const bridge::SettingRow& row : bridge::kAppSettings)
        if (row.number == number)
            return !row.undoNotification.empty();
    return false;
}

namespace rows {
using namespace bridge::setting;

#define LIST_DIALOG_READS(accessor, className, titleKey, observer, disappear, settable, load, written, ...)          \
    static_assert(isUndoneSetting(kReads<__VA_ARGS__>[written].setting),                                               \
        "ListDialogs.def: " #accessor " writes a setting the table undoes");                                          \
    const FrameParameters accessor = listRow(#className, kReads<__VA_ARGS__>, written, titleKey,                       \
        ObserverPlace::observer, Disappear::disappear, Settable::settable, Load::load);
#define LIST_DIALOG(accessor, className, titleKey, observer, disappear, settable, load, ...)                          \
    LIST_DIALOG_READS(accessor, className, titleKey, observer, disappear, settable, load, 0, __VA_ARGS__)
#include "app/panes/settingpane/ListDialogs.def"

} // namespace rows

} // namespace

#define LIST_DIALOG(accessor, ...)                                                                                     \
    const FrameParameters& accessor() { return rows::accessor; }
#define LIST_DIALOG_READS LIST_DIALOG
#include "app/panes/settingpane/ListDialogs.def"

} // namespace solvane::settingpane
