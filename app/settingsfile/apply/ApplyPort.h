#pragma once

#include "app/model/DeviceDetailsTypes.h"
#include "app/settings/RestoreModal.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the settings-file apply passes need of the application, as they call
// it from their own thread (never the main thread). Every call returns when
// its work is done: a write when the camera has answered (and, when it asks
// for it, the model shows what was read back), so the pass's order, and its
// pauses, hold at the camera. Nothing of it tells the screen: the pass's end
// posts "UpdateUINotif" once.
namespace solvane::settingsfile {

enum class WriteKind { enumIndex, boolean, unsignedInt, range };

struct CameraWrite {
    std::int32_t setting = 0;
    WriteKind kind = WriteKind::enumIndex;
    double value = 0; // index, 0/1, unsigned value, or the range's value
    // The value the camera kept is read back into the model at once, for a
    // later step that reads it; other writes reach the model only through
    // the pass's closing read of every capability.
    bool readBack = false;
    bool operator==(const CameraWrite&) const = default;
};

class ApplyPort {
public:
    virtual ~ApplyPort() = default;
    // A copy of the connected camera's model as it is now; null: no camera.
    virtual std::shared_ptr<const bridge::DeviceDetails> model() = 0;
    // Movie mode of the camera facade; false without one.
    virtual bool isMovieMode() = 0;
    // Photo mode of the camera facade; false without one too, so a value
    // kept for one mode is dropped when there is none.
    virtual bool isPhotoMode() = 0;
    // Writes in apply mode: no undo entry, the redo list untouched.
    virtual void write(const CameraWrite& w) = 0;
    virtual void writeSkinToneDataSet(const bridge::HVSkinToneBalanceDataSet& set) = 0;
    // Reads these settings' lists and current values again into the model.
    virtual void reload(const std::vector<std::int32_t>& settings) = 0;
    // Reads every capability of the camera again into the model.
    virtual void reloadAll() = 0;
    // What the camera allows now, asked of the module again: the PC-mode lock
    // changes which settings can be written, and the module's report of that
    // reaches the application only later, so the next write would be refused.
    virtual void readOperations() = 0;
    // Changes the model, or the restore record, on the main thread.
    virtual void editModel(const std::function<void(bridge::DeviceDetails&)>& change) = 0;
    virtual void editRestore(const std::function<void(settings::RestoreModal&)>& change) = 0;
    virtual void saveRestore() = 0;
    // The folder captured files go to: the facade's, the restore record's and the module's.
    virtual void setSaveFolder(const std::string& folder) = 0;
    // The facade's save folder with the movie-transfer flag, handed to the module again.
    virtual void resendSavePaths() = 0;
    // The save media reconciled with movie mode, as after any change of it.
    virtual void saveMediaChanged() = 0;
    virtual void pause(std::chrono::microseconds d) = 0;
    // The controls blocked while a file is applied, and shown again.
    virtual void blockControls(bool blocked) = 0;
    // The settings-file warning ("IDS_WARNING_LOAD_INVALID_SETTING").
    virtual void warnInvalidSetting() = 0;
    // "UpdateUINotif", after the controls are shown again.
    virtual void postUpdateUI() = 0;
    // What was skipped, and why.
    virtual void log(const std::string& line) = 0;
};

} // namespace solvane::settingsfile
