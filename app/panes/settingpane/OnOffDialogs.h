#pragma once

#include "app/panes/settingpane/DialogFrame.h"

#include <span>
#include <string>
#include <string_view>

// The on/off dialogs as frame rows, one for each cell of the grid's table
// (GridCells.def) that opens an ON_OFF_DIALOG: class, title and setting come
// from the cell, capabilities, kind, read and undo notification from the
// setting's row. The layout gives ON the tag 100 and OFF the tag 101.
namespace solvane::settingpane {

inline constexpr std::int64_t kOnTag = 100;
inline constexpr std::int64_t kOffTag = 101;
// Counted on ON by every on/off dialog.
inline constexpr std::int32_t kOnOffUsageEvent = 11512;

// The row of an on/off dialog class, or null for a class of its own.
const FrameParameters* onOffDialog(std::string_view className);
std::span<const FrameParameters* const> onOffDialogs();
// AE lock ("AELONVC") and silent shooting ("SilentShootingVC"), which tests and benchmarks name.
const FrameParameters& aelOnDialog();
const FrameParameters& silentShootingDialog();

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
