#pragma once

#include "CameraRoad.h"
#include "UndoTable.h"

#include "AppState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Undo and Redo of setting changes over the undo table. Each command takes
// the newest entry of its list, captures the setting's present value onto
// the other list, and re-applies the entry: camera settings down the
// camera's write road (after every write already on it), the application's
// own values on the main thread. The undo notification, then
// "UpdateUINotif", reach the panes on the main thread once the values read
// back are in the model.
namespace solvane::menu {

struct UndoHost {
    utilities::AppState& app;
    // The connected camera's road, or null.
    std::function<CameraRoad*()> road {};
    // The bridge's transfer location; unset: no facade.
    std::function<void(std::optional<std::string>)> setTransferLocation {};
    // The bulb time in seconds as last set; unset: from the model's counters.
    std::function<std::uint32_t()> bulbShootDurations {};
    // Rewrites "restore.json" from the record.
    std::function<void()> saveRestoreJsonFile {};
    // The movie save destination brought into line with a restored save
    // destination; runs on the main thread once the model holds what the
    // camera read back (the capability sync's step, which writes the camera).
    std::function<void()> setSaveMediaInVideo {};
    // The facade's movie mode; unset or none: no facade.
    std::function<std::optional<bool>()> movieMode {};
    // The model's bracketing shot count rebuilt from its type lists (main thread).
    std::function<void(const std::shared_ptr<bridge::DeviceDetails>&)> rebuildBracketingShots {};
    // Unset: the default centre, the main run loop.
    std::function<void(std::string_view name, const void* object)> post {};
    std::function<void(std::function<void()>)> onMain {};
};

class UndoRedo {
public:
    explicit UndoRedo(UndoHost host);

    // Main thread; nothing happens on an empty list.
    void undo();
    void redo();

    // What the capture registers for `setting` now; none without a row.
    std::optional<std::any> presentValue(std::int32_t setting) const;

private:
    enum class Target { undoList, redoList };
    void command(std::optional<utilities::UndoEntry> entry, Target capturedTo);
    void capture(const utilities::ChangeRecord& entry, Target to);
    void reapply(const utilities::ChangeRecord& entry);
    void reapplyOnMain(const UndoRow& row, const utilities::ChangeRecord& entry);
    void reapplyOnRoad(const UndoRow& row, const utilities::ChangeRecord& entry);
    // Shared with the steps on the road, which may run after a command returns.
    std::shared_ptr<UndoHost> host_;
};

} // namespace solvane::menu
