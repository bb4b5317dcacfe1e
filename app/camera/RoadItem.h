#pragma once

#include "app/camera/FocusDrive.h"
#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// What a camera's road carries, each item saying what it is: a setting's
// write, a step (camera calls of their own whose result the main thread
// applies), a named piece of a window's camera work (a focus drive, a power
// zoom, an unlock, a hand-back behind the items queued) or the bridge's own
// camera work.
namespace solvane::camera {

class CameraWriter;

// rangeIndex: a range setting written and read back by its step index.
enum class ValueKind { boolean, unsignedInt, enumIndex, rangeIndex };

// One re-read of a setting and the model fields it lands in. For enumIndex
// the allowed-value names land in `list`, the current index in `value`; for
// rangeIndex the whole record lands in `range`.
struct ModelRead {
    std::int32_t setting = 0;
    ValueKind kind = ValueKind::boolean;
    bridge::IntMember value = nullptr;
    bridge::TitleListMember list = nullptr;
    bridge::RangeMember range = nullptr;
};

// What a write read back, as it reaches the main thread.
struct ReadValue {
    std::int32_t value = 0;
    std::shared_ptr<bridge::TitleList> list; // enumIndex only
    std::optional<bridge::HvTROVRange> range; // rangeIndex only
};

enum class ReReadWhen { always, afterAcceptedWrite };

// userChange clears redo and registers undo; apply (a settings file, the
// menu's replay) leaves both lists alone.
enum class WriteMode { userChange, apply };

struct SettingWrite {
    std::int32_t setting = 0;
    ValueKind kind = ValueKind::boolean;
    // 0 or 1, the unsigned value, or the camera index of an enumeration.
    std::int64_t value = 0;
    std::string undoNotification;
    // The read of the written setting (the first one when none is) gives
    // what undo restores: its model value before the write.
    std::vector<ModelRead> reads;
    ReReadWhen reRead = ReReadWhen::always;
    std::optional<std::int32_t> usageEvent;
    // The use is counted before the write rather than after it and its reads
    // (a step whose count stands whatever then happens to the write).
    bool countsBeforeWrite = false;
    WriteMode mode = WriteMode::userChange;
    // What undo restores when the model no longer holds the value before the
    // change (a slider that stored its position in the model as it moved);
    // none: the model's value at submit.
    std::optional<std::int32_t> undoValue;
    // The undo entry is kept only when the camera took the value (a refused
    // write leaves the undo list as it was).
    bool undoOnlyWhenAccepted = false;
    // Runs on the queue after the reads, with the values read; what it
    // returns lands in the model on the main thread with them (a read that
    // depends on the value just read back).
    std::function<std::function<void(bridge::DeviceDetails&)>(CameraWriter&, const std::vector<ReadValue>&)>
        readAfter;
    // Runs on the main thread after the values are in the model and before
    // the post. Capture the dialog weakly: it may be gone by then.
    std::function<void()> refresh;
    // A dialog's own camera call in place of the value's write, in the
    // write's turn; what it answers counts as the write's answer.
    std::function<bool(CameraWriter&)> write {};
    // Off for a dialog that refreshes by itself: no "UpdateUINotif" after it.
    bool postUpdate = true;
    // Writes back what the camera holds (a dialog's opening write-back): with
    // an earlier item of the setting still on its way, `value` is older than
    // the camera's, so the first read's value is taken in this write's turn.
    bool writesCameraValue = false;
    // The camera whose road takes it when the panes do not hold its model
    // yet (a camera just connected); read only as it is submitted. None: the
    // connected camera's road.
    const bridge::DeviceDetails* camera = nullptr;
};

// Camera calls of their own (Undo and Redo, the camera commands, the
// flicker-reduction steps, a settings file's records): no undo entry, no
// read of a setting after them. What `run` returns runs on the main thread,
// then "UpdateUINotif" is posted. `setting` labels the step on the road.
struct Step {
    std::int32_t setting = 0;
    std::function<std::function<void()>(CameraWriter&)> run;
};

// The bridge's own camera work on the road (the capability sync's passes
// that write, the quit's unlock): nothing runs on the main thread after it
// and nothing is posted. No window hands one: a window's camera work is one
// of the named items below.
struct Work {
    std::int32_t setting = 0;
    std::function<void()> run;
    // The camera whose road takes it when the panes do not hold its model
    // (a camera just connected); read only as it is submitted. None: the
    // connected camera's road.
    const bridge::DeviceDetails* camera = nullptr;
};

// The label of camera work that no setting's write follows (a save folder,
// a screen's focus drive).
constexpr std::int32_t kNoSetting = -1;

// What a focus drive met on the camera.
struct FocusDriven {
    // The AF start's answer (an AF start, a touch that starts AF).
    std::optional<AFStart> af;
    // The end of tracking taken.
    bool accepted = false;
    // The step range read back after a manual drive.
    bridge::HvTROVRange driveStep {};
    // What a touch sent.
    TouchSent touch;
};

// The live view's focus controls in the road's turn: AF, the end of
// subject tracking, a manual-focus drive, a touch's point (with AF or the
// spot white-balance measure as its plan says). It goes on once the screen
// has closed (a stop never before its start).
struct FocusDrive {
    enum class Kind { startAF, endTracking, manual, touch };
    Kind kind = Kind::startAF;
    double step = 0; // manual
    std::int32_t direction = 0;
    liveview::TouchPlan plan {}; // touch
    liveview::HvPoint point {};
    // On the road, once a touch's point is written (or found no camera to
    // take it), before AF.
    std::function<void()> pointWritten;
    // Main thread, with the camera's answers; none: no camera's road took it.
    std::function<void(std::optional<FocusDriven>)> done;
    // Labels it on the road (a write of the setting behind it takes its read).
    std::int32_t setting = kNoSetting;
};

// A power-zoom command in the road's turn, the focal length read after it.
struct PowerZoom {
    PowerZoomCommand drive;
    // Main thread, with the camera's answer; none: no camera's road took it.
    std::function<void(std::optional<PowerZoomSent>)> done;
};

// The camera's controls freed (its lock to the computer off) in the road's
// turn; with `letGo`, the camera is let go after, unless it stays locked.
struct Unlock {
    // Whether its controls are locked; not locked: nothing is written.
    bool locked = true;
    bool letGo = false;
    // On the queue right before the camera is let go (the image monitor's reset).
    std::function<void()> beforeLetGo;
    // Main thread: whether the controls were freed; none: no camera's road took it.
    std::function<void(std::optional<bool> unlocked)> done;
    // The camera whose road takes it when the panes do not hold its model (a
    // camera just connected, or one the chooser lets go). None: the
    // connected camera's road.
    const bridge::DeviceDetails* camera = nullptr;
};

// Reads again which operations the camera grants, in the road's turn (after
// the write that changed them).
struct ReadOperations {
    // Main thread: whether the camera was asked; false: no camera's road took it.
    std::function<void(bool reached)> done;
};

// Hands back on the main thread once every item queued before it has been
// handed back (a screen that ends behind its work); with no camera's road,
// at once.
struct AfterQueued {
    std::function<void()> done;
};

using RoadItem = std::variant<SettingWrite, Step, Work, FocusDrive, PowerZoom, Unlock, ReadOperations, AfterQueued>;

// The label an item has on the road.
std::int32_t settingOf(const RoadItem& item);

// A named item (a focus drive, a power zoom, an unlock, a read of the
// operations, a hand-back): its
// camera calls on `camera` in its turn (null: no camera, nothing is called)
// and what runs on the main thread after them. Empty for the other items,
// which the road runs itself.
std::function<void()> runNamed(RoadItem& item, CameraWriter* camera);

// The road's answer to a named item when no camera's road takes it: its
// hand-back, answered "no camera", posted to the main thread (a hand-back
// behind the queue runs at once). Nothing for the other items. Main thread.
void answerNoCamera(RoadItem item);

// The camera an item names for its road (a write's or a screen's work); null: the connected camera's.
const bridge::DeviceDetails* cameraOf(const RoadItem& item);

// A step of camera work that needs no writer of its own (it holds its
// camera), then `done` on the main thread.
Step stepThen(std::int32_t setting, std::function<void()> work, std::function<void()> done);

// A camera call of its own as the write of `setting` (a value no kind
// holds, or several calls in one turn): no undo entry, no read of the road's
// after it, nothing posted.
SettingWrite callAsWrite(std::int32_t setting, std::function<bool(CameraWriter&)> call);

// The same with `readBack` in its turn right after the call, whatever the
// camera answered: what the hand-back (`refresh`) shows of the camera, and
// a write that goes with it, read back too.
SettingWrite callAndReadBack(
    std::int32_t setting, std::function<bool(CameraWriter&)> call, std::function<void(CameraWriter&)> readBack);

// A value of its kind written to `setting`: no undo entry, nothing posted,
// and no read after it unless its caller adds one (else the camera's answer
// shows at a later read).
SettingWrite plainWrite(std::int32_t setting, ValueKind kind, std::int64_t value);

// The camera writes a window's own write, step or item makes, in its turn on
// the road: a window names what it writes, the writer's calls are made here.
// A value by its kind (0 or 1, the unsigned value, the camera index of an
// enumeration, a range's step index), as the road writes a SettingWrite's.
bool writeValue(CameraWriter& camera, std::int32_t setting, ValueKind kind, std::int64_t value);
// A range setting by a record's value rather than its step index.
bool writeRangeValue(CameraWriter& camera, std::int32_t setting, double value);
// The save folders: pictures, and movies when `movies`, into `folder`.
bool writeSaveFolder(CameraWriter& camera, const std::string& folder, bool movies);
bool writeSkinTone(CameraWriter& camera, const bridge::HVSkinToneBalanceDataSet& set);
// A text-step setting (the flicker-reduction shutter speed) moved by
// `steps` in `direction`.
bool writeStringStep(CameraWriter& camera, std::int32_t setting, double steps, std::uint32_t direction);

} // namespace solvane::camera
