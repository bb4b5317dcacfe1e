#pragma once

#include "app/camera/CameraLink.h"
#include "app/menu/UndoTable.h"

#include "app/utilities/AppState.h"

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

// What Undo and Redo ask of the application. Every member but the last
// three is required: a host that leaves one out does not compile.
class UndoHost {
public:
    virtual ~UndoHost() = default;
    // The bridge's transfer location (without a bridge: nothing).
    virtual void setTransferLocation(std::optional<std::string> folder) = 0;
    // Rewrites "restore.json" from the record.
    virtual void saveRestoreJsonFile() = 0;
    // The movie save destination brought into line with a restored save
    // destination; runs on the main thread once the model holds what the
    // camera read back (the capability sync's step, which writes the camera).
    virtual void setSaveMediaInVideo() = 0;
    // The facade's movie mode; none without a facade.
    virtual std::optional<bool> movieMode() = 0;
    // The model's bracketing shot count rebuilt from its type lists (main thread).
    virtual void rebuildBracketingShots(const std::shared_ptr<bridge::DeviceDetails>& camera) = 0;
    // The module's save folders when no camera's road can take them: the
    // facade's SetSavePath is the module's, so it needs no camera (without a
    // facade: nothing).
    virtual void setSavePath(const std::string& imageFolder, const std::string& movieFolder, bool movieFolderUsed) = 0;
    // The default centre, the main run loop.
    virtual void post(std::string_view name, const void* object);
    virtual void onMain(std::function<void()> task);
};

class UndoRedo {
public:
    // `host` outlives the commands and the camera steps they queued.
    UndoRedo(utilities::AppState& app, UndoHost& host, camera::CameraLink& camera);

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
    utilities::AppState& app_;
    UndoHost& host_;
    camera::CameraLink& camera_;
};

} // namespace solvane::menu
