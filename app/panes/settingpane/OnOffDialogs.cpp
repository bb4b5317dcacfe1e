#include "OnOffDialogs.h"

#include "Constants.h"

#include <array>

namespace solvane::settingpane {

namespace {

using bridge::DeviceDetails;

constexpr std::array kAelControls {
    ValueControl {kOnTag, 1, "IDS_AELONVC_ON"},
    ValueControl {kOffTag, 0, "IDS_AELONVC_OFF"},
};
constexpr std::array kAelReads {ModelRead {16, ValueKind::boolean, &DeviceDetails::aE_LValue, nullptr}};

constexpr std::array kSilentControls {
    ValueControl {kOnTag, 1, "IDS_SILENTMODEVC_ON"},
    ValueControl {kOffTag, 0, "IDS_SILENTMODEVC_OFF"},
};
constexpr std::array kSilentReads {
    ModelRead {50, ValueKind::unsignedInt, &DeviceDetails::photoShootingMode, nullptr}};

const FrameParameters kAel {
    .className = "AELONVC",
    .controls = kAelControls,
    .setting = 16,
    .photoCapability = 0x8106, // kHvTROVCapability_LockExposure
    .movieCapability = 0x8106,
    .kind = ValueKind::boolean,
    .reads = kAelReads,
    .reRead = ReReadWhen::always,
    .undoNotification = Constants::undoAENotif,
    .undoObserverAt = ObserverPlace::viewDidLoad,
    .usage = UsageEvent {kOnOffUsageEvent, 1},
    .titleKey = "IDS_AELONVC_TITLE",
    .closesInMovieMode = false,
    .removesObserversOnDisappear = true,
};

const FrameParameters kSilent {
    .className = "SilentShootingVC",
    .controls = kSilentControls,
    .setting = 50,
    .photoCapability = 0x8346, // kHvTROVCapability_LiveViewPhotoShootingMode
    .movieCapability = 0x8346,
    .kind = ValueKind::unsignedInt,
    .reads = kSilentReads,
    .reRead = ReReadWhen::always,
    .undoNotification = Constants::undoLiveViewPhotoShootingModeNotif,
    .undoObserverAt = ObserverPlace::addNotifications,
    .usage = UsageEvent {kOnOffUsageEvent, 1},
    .titleKey = "IDS_SILENTMODEVC_TITLE",
    .closesInMovieMode = true,
    .removesObserversOnDisappear = false,
};

const std::array<const FrameParameters*, 2> kOnOff {&kAel, &kSilent};

} // namespace

const FrameParameters& aelOnDialog() { return kAel; }
const FrameParameters& silentShootingDialog() { return kSilent; }
std::span<const FrameParameters* const> onOffDialogs() { return kOnOff; }

std::int32_t onOffModelValue(const FrameParameters& p, const bridge::DeviceDetails& model)
{
    return model.*(p.reads.front().value);
}

} // namespace solvane::settingpane
