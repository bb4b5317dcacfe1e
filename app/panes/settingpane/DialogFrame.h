#pragma once

#include "app/camera/CameraRoad.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a setting dialog states about itself, as one row: the frame's ten
// parameters. The frame's steps read the row; no dialog repeats them.
namespace solvane::settingpane {

// A value control of the layout: its tag and the value it writes.
struct ValueControl {
    std::int64_t tag = 0;
    std::int64_t value = 0;
};

enum class ObserverPlace { viewDidLoad, addNotifications };

struct UsageEvent {
    std::int32_t event = 0;
    // Counted only on a write of this value; none: on every write.
    std::optional<std::int64_t> onValue;
    // Counted before the write, whatever the camera answers; otherwise after it.
    bool beforeWrite = false;
};

// What a row reads after its reads, on the road: given the values just
// read (in the row's order), it answers what lands in the model with them.
using RowReadAfter = std::function<void(bridge::DeviceDetails&)> (*)(
    camera::CameraWriter&, const std::vector<camera::ReadValue>&);

struct FrameParameters {
    // 1. Class; the layouts are its name and its name followed by "150".
    std::string_view className {};
    // 2. The value controls beyond box, closeButton and titleLabel.
    std::span<const ValueControl> controls {};
    // 3. The setting number and the module capability on each side.
    std::int32_t setting = 0;
    std::uint32_t photoCapability = 0;
    std::uint32_t movieCapability = 0;
    // 4. How the value is written and read back into the model.
    camera::ValueKind kind = camera::ValueKind::boolean;
    std::span<const camera::ModelRead> reads {};
    camera::ReReadWhen reRead = camera::ReReadWhen::always;
    // 5. The undo notification and where its observer is added.
    std::string_view undoNotification {};
    ObserverPlace undoObserverAt = ObserverPlace::addNotifications;
    // A second undo notification the dialog answers the same way (a setting
    // it writes beside its own), observed with the first.
    std::string_view otherUndoNotification {};
    // 6. The usage-log event.
    std::optional<UsageEvent> usage {};
    // 7. The title's key (setLocatization); the controls' keys, images and
    // colours belong to the dialog's view.
    std::string_view titleKey {};
    // 8. Besides a setting that can no longer be set, the refresh closes the
    // dialog while the bridge is in movie mode.
    bool closesInMovieMode = false;
    // The same outside movie mode: a dialog of a movie setting.
    bool closesInStillMode = false;
    // False: a setting that can no longer be set does not close the dialog
    // (the mode rules above still do).
    bool closesWhenNotSettable = true;
    // Instead: the refresh closes the dialog only outside movie mode, whatever
    // the camera lets it set (a dialog of movie settings alone).
    bool closesOnlyOutsideMovieMode = false;
    // Another setting the dialog sets: the refresh keeps the dialog open
    // while either of the two can be set.
    std::optional<std::int32_t> alsoSets {};
    // 9 and 10: the dialog's own setup order lives in its view; the departures
    // the frame must know of are these.
    bool removesObserversOnDisappear = true;
    // False: the dialog has no refresh on "UpdateUINotif"; it shows the state
    // it was loaded with, repainted only by its undo handler.
    bool observesUpdate = true;
    // After its undo redraw the dialog posts "UpdateUINotif" for the others;
    // false: it only redraws (the menu's replay posts it anyway).
    bool undoPostsUpdate = true;
    // The undo handler is queued on the main thread even when the undo is
    // posted there, so it runs after the "UpdateUINotif" the menu posts next;
    // false: it runs at once on the main thread.
    bool queuesUndo = false;
    // The loading ends by queueing a refresh (updateUI) whose first pass
    // may close the dialog, as a later refresh would.
    bool loadQueuesUpdate = false;
    // Reads after the row's reads, on the road (a keyed list rebuilt from
    // the titles just read); none: the reads land as they are.
    RowReadAfter readAfter = nullptr;
};

// A row over a setting of the table: class, title, the reads (the written
// setting's at writtenAt, the first unless said), and the setting's number,
// kind and capabilities as its table row gives them. The rest is the
// dialog's to set.
FrameParameters settingRow(std::string_view className, std::span<const camera::ModelRead> reads, std::string_view titleKey,
    std::size_t writtenAt = 0);

// The row of a list dialog: a settingRow that re-reads only what the camera
// took, observes its undo while it shows and counts nothing.
FrameParameters listDialogRow(std::string_view className, std::span<const camera::ModelRead> reads,
    std::string_view titleKey, std::string_view undoNotification, std::size_t writtenAt = 0);

std::string layoutName(const FrameParameters& p, bool isView150);

std::optional<std::int64_t> valueForTag(const FrameParameters& p, std::int64_t tag);

// The refresh's closing check. Without a camera model nothing closes.
struct RefreshFacts {
    bool hasModel = false;
    bool canSet = false; // Utilities.checkSetCapability of the mapped capability
    bool movieMode = false;
};
bool closesOnRefresh(const FrameParameters& p, const RefreshFacts& facts);

// The write of `value` as the frame does it for a user's choice.
camera::SettingWrite userWrite(const FrameParameters& p, std::int64_t value, std::function<void()> refresh);

} // namespace solvane::settingpane
