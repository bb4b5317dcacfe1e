#pragma once

#include "app/panes/shutter/ReleaseTask.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// The shutter pane's answers to the camera's capture events: a finished
// capture ends the shooting the pane started, a saved image is named,
// counted and announced, and a failed or interrupted shooting is reported
// and reset. All of it runs on the main thread but the launch that hands a
// named file on, which runs on a background queue.
namespace solvane::panes {

class PaneEventHost : public ReleaseHost {
public:
    // The options' notification-sound number (1 when unset).
    virtual int notificationSound() = 0;
    // Plays a sound of the application by file name (silent while muted).
    virtual void playSound(const std::string& file) = 0;
    virtual void postAfter(std::chrono::milliseconds delay, std::function<void()> task) = 0;
    virtual void postNotification(const std::string& name) = 0;
    // Names the received file under the options' rule; its new full path, or
    // empty. `isPathFound`: the name is in the transfer folder.
    virtual std::string saveImageOnPC(const std::string& moduleName, bool isPathFound) = 0;
    // The save-folder check with its recovery: false when the folder was
    // unusable and became the Pictures folder (with a warning).
    virtual bool transferDestinationOK() = 0;
    // Moves a received file to another folder under the same name; a failure is logged.
    virtual void moveReceivedFile(const std::string& fromFolder, const std::string& toFolder, const std::string& name) = 0;
    // The module's name marks one half of a RAW+JPEG pair; an empty name
    // answers the mark the last name left.
    virtual bool isPairHalf(const std::string& moduleName) = 0;
    virtual void setCameraImageName(const std::string& name) = 0;
    // Under the date naming rule, starts its day counter again on a new day.
    virtual void checkDateRule() = 0;
    virtual bool liveViewSpotWBGoing() = 0;
    // A "Warning" alert for a refused shooting; returns once it is closed.
    virtual void showShootingFailedAlert(const std::string& messageKey) = 0;
    virtual void updateInfoLabel() = 0;
    // Stops the status image's animation; the page stays.
    virtual void stopStatusAnimation() = 0;
    // The image counter's text for the running shooting (the pane's line).
    virtual void updateImageCounter() = 0;
    // Reads now, on the main thread, where the options send a named file (the
    // image browser or the chosen application) and answers the launch that
    // hands `path` on: it runs on a background queue and holds only what was
    // read. Empty when there is nothing to launch.
    virtual std::function<void()> handOff(const std::string& path) = 0;

    // Movie recording.
    virtual void setMovieButton(bool enabled, const std::string& image) = 0;
    // The movie button's images for the recording flag as it stands.
    virtual void refreshMovieButton() = 0;
    virtual void setInfoText(const std::string& text) = 0;
    virtual void stopMovieTimer() = 0;
    // The restore record's choice of movies going to the computer.
    virtual bool videoDataPCTransfer() = 0;
    // Puts the movie folder back to Pictures when it is unusable (with a
    // warning); false when it did.
    virtual bool checkVideoFileTransferDestination() = 0;
    // The storage-full sheet; `closed` runs when the user (or a newer sheet) ends it.
    virtual void showStorageFullAlert(std::function<void()> closed) = 0;
    virtual void closeStorageFullAlert() = 0;

    // Cancels the running shooting; returns when the module has done so (or
    // at once without a facade).
    virtual void cancelShooting() = 0;
    // Runs a camera write of the pane, labelled by its setting, as a setting
    // write on the connected camera's road behind the writes already on it,
    // with the road's writer (no camera's road: off the main thread with
    // null, nothing written). It answers whether the camera took it.
    virtual void postCameraWrite(std::int32_t setting, std::function<bool(camera::CameraWriter*)> write) = 0;
    // Re-reads into `camera` the settings that differ between the modes
    // (main thread); `then` runs once they are read, or not at all.
    virtual void refreshAfterModeSwitch(std::shared_ptr<DeviceDetails> camera, std::function<void()> then) = 0;
    // Runs `then` on the main queue, while the pane lives, once the refreshes
    // asked for before it that set the movie save destination and hand the
    // module its movie folder are done.
    virtual void afterMovieFolderSet(std::function<void()> then) = 0;
    virtual void setStopButtonEnabled(bool enabled) = 0;
    // The shooting buttons in place of the timed shooting's strip.
    virtual void showShootingButtons() = 0;
};

class ShutterPaneEvents {
public:
    explicit ShutterPaneEvents(PaneEventHost& host) : host_(host) { }

    void captureComplete(std::uint64_t datum);
    void firstCaptureComplete();
    void imageSaved(const std::string& moduleName);
    void shootingFailed(std::int32_t code);
    // The warning of a failed call, chosen with the shots the camera still had to take, then the reset.
    void warnFailedShooting(std::int32_t code, std::int32_t remaining);
    void openCaptureComplete(std::uint64_t datum);
    void addImageInCard();
    void endOfShootingReset();
    // The computer's storage is full: one warning sheet at a time, a newer
    // event replacing the one still up.
    void storageFull();
    bool storageFullAlertShown() const { return storageFullAlert_; }

    const std::string& lastFilePath() const { return lastFilePath_; }

    static constexpr std::int32_t kMirrorUpUsage = 13305;
    static constexpr std::int32_t kImageSavedUsage = 11201;
    static constexpr std::chrono::milliseconds kCameraReleaseCleanUp{1000};

private:
    void completionSequence(bool datumZero);
    void markCameraRelease();

    PaneEventHost& host_;
    std::string lastFilePath_;
    bool storageFullAlert_ = false;
};

} // namespace solvane::panes
