#pragma once

#include "app/panes/settingpane/DialogFrame.h"

// The two on/off dialogs, AE lock and silent shooting, as frame rows. The
// layout gives ON the tag 100 and OFF the tag 101.
namespace solvane::settingpane {

inline constexpr std::int64_t kOnTag = 100;
inline constexpr std::int64_t kOffTag = 101;
// Counted on ON by both dialogs.
inline constexpr std::int32_t kOnOffUsageEvent = 11512;

const FrameParameters& aelOnDialog();
const FrameParameters& silentShootingDialog();
std::span<const FrameParameters* const> onOffDialogs();

// The keys of the ON and OFF buttons' titles: the title key's "_TITLE"
// replaced by "_ON" and "_OFF" ("IDS_AELONVC_TITLE": "IDS_AELONVC_ON").
struct OnOffKeys {
    std::string on;
    std::string off;
};
OnOffKeys onOffKeys(const FrameParameters& p);

// The model value an on/off dialog shows: 1 on, 0 off, -1 unreadable.
std::int32_t onOffModelValue(const FrameParameters& p, const bridge::DeviceDetails& model);

} // namespace solvane::settingpane
