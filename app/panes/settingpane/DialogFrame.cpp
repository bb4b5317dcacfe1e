#include "app/panes/settingpane/DialogFrame.h"
#include "app/model/AppSettings.h"

namespace solvane::settingpane {

std::string layoutName(const FrameParameters& p, bool isView150)
{
    std::string name(p.className);
    if (isView150)
        name += "150";
    return name;
}

std::optional<std::int64_t> valueForTag(const FrameParameters& p, std::int64_t tag)
{
    for (const ValueControl& c : p.controls) {
        if (c.tag == tag)
            return c.value;
    }
    return std::nullopt;
}

bool closesOnRefresh(const FrameParameters& p, const RefreshFacts& facts)
{
    if (!facts.hasModel)
        return false;
    if (p.closesOnlyOutsideMovieMode)
        return !facts.movieMode;
    const bool wrongMode = facts.movieMode ? p.closesInMovieMode : p.closesInStillMode;
    return wrongMode || (p.closesWhenNotSettable && !facts.canSet);
}

FrameParameters settingRow(
    std::string_view className, std::span<const camera::ModelRead> reads, std::string_view titleKey, std::size_t writtenAt)
{
    FrameParameters p;
    p.className = className;
    p.titleKey = titleKey;
    p.reads = reads;
    p.setting = reads[writtenAt].setting;
    p.kind = reads[writtenAt].kind;
    if (const bridge::SettingRow* row = bridge::findSetting(p.setting)) {
        p.photoCapability = row->still;
        // A setting without a movie capability serves both sides with its still one.
        p.movieCapability = row->movie != bridge::settingcap::none ? row->movie : row->still;
    }
    return p;
}

FrameParameters listDialogRow(std::string_view className, std::span<const camera::ModelRead> reads,
    std::string_view titleKey, std::string_view undoNotification, std::size_t writtenAt)
{
    FrameParameters p = settingRow(className, reads, titleKey, writtenAt);
    p.reRead = camera::ReReadWhen::afterAcceptedWrite;
    p.undoNotification = undoNotification;
    p.undoObserverAt = ObserverPlace::addNotifications;
    return p;
}

camera::SettingWrite userWrite(const FrameParameters& p, std::int64_t value, std::function<void()> refresh)
{
    camera::SettingWrite w;
    w.setting = p.setting;
    w.kind = p.kind;
    w.value = value;
    w.undoNotification = std::string(p.undoNotification);
    w.reads.assign(p.reads.begin(), p.reads.end());
    w.reRead = p.reRead;
    if (p.usage && (!p.usage->onValue || *p.usage->onValue == value))
        w.usageEvent = p.usage->event;
    w.countsBeforeWrite = p.usage && p.usage->beforeWrite;
    if (p.readAfter)
        w.readAfter = p.readAfter;
    w.refresh = std::move(refresh);
    return w;
}

} // namespace solvane::settingpane
