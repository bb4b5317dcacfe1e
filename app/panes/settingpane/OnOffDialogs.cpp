#include "app/panes/settingpane/OnOffDialogs.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/shared/Constants.h"

#include <array>

namespace solvane::settingpane {

namespace {

constexpr std::array kAelControls {
    ValueControl {kOnTag, 1},
    ValueControl {kOffTag, 0},
};
constexpr std::array kAelReads {modelRead(bridge::setting::LockExposure)};

constexpr std::array kSilentControls {
    ValueControl {kOnTag, 1},
    ValueControl {kOffTag, 0},
};
constexpr std::array kSilentReads {modelRead(bridge::setting::LiveViewPhotoShootingMode)};

// What the two dialogs share: ON writes 1 and is counted, the value is read
// back after every write, and the setting's one capability serves both sides.
constexpr FrameParameters onOffRow(std::string_view className, std::span<const ValueControl> controls,
    std::span<const camera::ModelRead> reads, std::string_view undoNotification, std::string_view titleKey)
{
    FrameParameters p;
    p.className = className;
    p.titleKey = titleKey;
    p.controls = controls;
    p.setting = reads.front().setting;
    p.photoCapability = p.movieCapability = bridge::findSetting(p.setting)->still;
    p.kind = reads.front().kind;
    p.reads = reads;
    p.reRead = camera::ReReadWhen::always;
    p.undoNotification = undoNotification;
    p.usage = UsageEvent {kOnOffUsageEvent, 1};
    return p;
}

FrameParameters aelRow()
{
    FrameParameters p = onOffRow("AELONVC", kAelControls, kAelReads, Constants::undoAENotif, "IDS_AELONVC_TITLE");
    p.undoObserverAt = ObserverPlace::viewDidLoad;
    return p;
}

// The dialog closes in movie mode and keeps its observers until it is released.
FrameParameters silentRow()
{
    FrameParameters p
        = onOffRow("SilentShootingVC", kSilentControls, kSilentReads,
        Constants::undoLiveViewPhotoShootingModeNotif, "IDS_SILENTMODEVC_TITLE");
    p.undoObserverAt = ObserverPlace::addNotifications;
    p.closesInMovieMode = true;
    p.removesObserversOnDisappear = false;
    return p;
}

const FrameParameters kAel = aelRow();
const FrameParameters kSilent = silentRow();

const std::array<const FrameParameters*, 2> kOnOff {&kAel, &kSilent};

} // namespace

const FrameParameters& aelOnDialog()
{
    return kAel;
}
const FrameParameters& silentShootingDialog()
{
    return kSilent;
}
std::span<const FrameParameters* const> onOffDialogs()
{
    return kOnOff;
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
