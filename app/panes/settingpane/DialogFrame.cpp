#include "DialogFrame.h"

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
    return !facts.canSet || (p.closesInMovieMode && facts.movieMode);
}

SettingWrite userWrite(const FrameParameters& p, std::int64_t value, std::function<void()> refresh)
{
    SettingWrite w;
    w.setting = p.setting;
    w.kind = p.kind;
    w.value = value;
    w.undoNotification = std::string(p.undoNotification);
    w.reads.assign(p.reads.begin(), p.reads.end());
    w.reRead = p.reRead;
    if (p.usage && (!p.usage->onValue || *p.usage->onValue == value))
        w.usageEvent = p.usage->event;
    w.refresh = std::move(refresh);
    return w;
}

} // namespace solvane::settingpane
