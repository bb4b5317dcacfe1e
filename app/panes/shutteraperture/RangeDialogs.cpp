/*
 * Fills the frame's parameters for a setting whose value is an enumeration index.
 */
#include "app/panes/shutteraperture/RangeDialogs.h"

#include "app/model/AppSettings.h"

namespace solvane::shutteraperture {

settingpane::FrameParameters enumDialogRow(std::string_view className, std::string_view titleKey,
    std::span<const camera::ModelRead> reads, std::string_view undoNotification)
{
    settingpane::FrameParameters p;
    p.className = className;
    p.titleKey = titleKey;
    // The first read decides which setting the whole row is for, so `reads` must not be empty and
    // that setting must have a table row, which is dereferenced without a check.
    p.setting = reads.front().setting;
    const bridge::SettingRow& row = *bridge::findSetting(p.setting);
    p.photoCapability = row.still;
    p.movieCapability = row.movie;
    p.kind = camera::ValueKind::enumIndex;
    p.reads = reads;
    p.reRead = camera::ReReadWhen::always;
    p.undoNotification = undoNotification;
    p.undoObserverAt = settingpane::ObserverPlace::viewDidLoad;
    return p;
}

} // namespace solvane::shutteraperture
