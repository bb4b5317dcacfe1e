#pragma once

#include "app/panes/settingpane/SettingWriter.h"

#include "app/bridge/DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one road of every camera write of the interface: one serial queue per
// camera, so writes reach the camera in the order the user made them and a
// slow camera never holds up the main thread. On the queue: clear the redo
// list, register the undo entry, write, re-read, count usage; then on the main
// thread the values read are applied to the camera model (only the main
// thread writes it), the caller refreshes and "UpdateUINotif" is posted.
namespace solvane::settingpane {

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
    // The first read is the written setting's own: its model value before the
    // write is what undo restores.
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
    std::function<std::function<void(bridge::DeviceDetails&)>(SettingWriter&, const std::vector<ReadValue>&)>
        readAfter;
    // Runs on the main thread after the values are in the model and before
    // the post. Capture the dialog weakly: it may be gone by then.
    std::function<void()> refresh;
    // Camera work of its own made in place of the value's write, in the
    // write's turn (a menu step, a screen's write the three value kinds do
    // not carry); what it answers counts as the write's answer.
    std::function<bool(SettingWriter&)> write {};
    // Off for camera work whose caller refreshes by itself: no
    // "UpdateUINotif" after it.
    bool postUpdate = true;
};

// What a road asks of the application. Queued writes may hand back after
// the road has gone, so they share it.
class WriteRoadHost {
public:
    virtual ~WriteRoadHost() = default;
    // The connected camera's model, or null; main thread only.
    virtual std::shared_ptr<bridge::DeviceDetails> model() = 0;
    // The usage log's count-up (nothing while the log is closed); on the queue.
    virtual void countUsage(std::int32_t event) = 0;
    // Runs a task on the main thread (the main run loop in the application).
    virtual void onMain(std::function<void()> task) = 0;
    // Posts a notification by name (the default centre, no object, in the application).
    virtual void post(std::string_view name) = 0;
};

class WriteRoad {
public:
    // `writer`: the camera bridge; null: nothing is written or read (no
    // bridge). `undo`: null, no entries are kept. `cameraName` labels the
    // queue's thread.
    WriteRoad(
        SettingWriter* writer, UndoLists* undo, std::shared_ptr<WriteRoadHost> host, const std::string& cameraName);
    // Returns at once: queued writes still run, hand their values back, and
    // end the queue after the last of them.
    ~WriteRoad();
    WriteRoad(const WriteRoad&) = delete;
    WriteRoad& operator=(const WriteRoad&) = delete;

    // Main thread. Returns at once; the camera is not touched here.
    void submit(SettingWrite write);

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace solvane::settingpane
