#pragma once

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
// applies) or a screen's camera work.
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

// A screen's camera work (the connection pane's, the live view's, the
// capability sync's): nothing runs on the main thread after it and nothing
// is posted; the screen hands its own results back.
struct Work {
    std::int32_t setting = 0;
    std::function<void()> run;
    // The camera whose road takes it when the panes do not hold its model
    // (a camera just connected, or one the chooser lets go); read only as it
    // is submitted. None: the connected camera's road.
    const bridge::DeviceDetails* camera = nullptr;
};

// The label of camera work that no setting's write follows (a save folder,
// a screen's focus drive).
constexpr std::int32_t kNoSetting = -1;

using RoadItem = std::variant<SettingWrite, Step, Work>;

// The camera an item names for its road (a write's or a screen's work); null: the connected camera's.
const bridge::DeviceDetails* cameraOf(const RoadItem& item);

// A step of camera work that needs no writer of its own (it holds its
// camera), then `done` on the main thread.
Step stepThen(std::int32_t setting, std::function<void()> work, std::function<void()> done);

// A camera call of its own as the write of `setting` (a value no kind
// holds, or several calls in one turn): no undo entry, no read after it,
// nothing posted.
SettingWrite callAsWrite(std::int32_t setting, std::function<bool(CameraWriter&)> call);

} // namespace solvane::camera
