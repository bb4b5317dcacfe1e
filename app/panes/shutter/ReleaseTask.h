#pragma once

#include "app/camera/CameraWriter.h"
#include "app/camera/work/ShutterCamera.h"
#include "app/model/SettingNumbers.h"
#include "app/panes/shutter/ShutterPaneRules.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The release road of the shutter pane: the press of the release button on
// the main queue, then the release task on a background queue that picks the
// shooting kind, sets the start flags and counters, asks the camera to start
// and undoes a refused start. Everything outside this logic (the camera
// facade, the queues, the views) is reached through ReleaseHost, so the same
// road runs in the application and against a fake in tests.
namespace solvane::panes {

// The application's values of the running release (its one copy).
using ShootingSession = bridge::ShootingValues;

// The camera as the pane's work on a background queue reaches it. It keeps
// no pane: the camera may answer after the pane has ended.
class ShootingCamera {
public:
    virtual ~ShootingCamera() = default;
    virtual std::shared_ptr<DeviceDetails> connectedDeviceDetails() = 0;
    // The application's model as it stands now, from any thread; none once
    // the camera has gone.
    virtual std::shared_ptr<DeviceDetails> currentDeviceDetails() = 0;
    // -1 when the camera lacks the capability or there is no facade.
    virtual std::int32_t unsignedIntCapability(std::int32_t number) = 0;
    // False when the module refused the start or there is no facade.
    virtual bool startShooting(const bridge::ShootingInfo& request) = 0;
    virtual void countUsage(std::int32_t number) = 0;
    // Shots the module still has to take in the running series (0 without a facade).
    virtual std::int32_t remainingShootCount() = 0;
    // Non-zero when the camera focuses before it releases.
    virtual int autofocus() = 0;
    // Returns when the module has cancelled the running shooting (or at once without a facade).
    virtual void cancelShooting() = 0;
    // Writes the live-view selector (0 still, 1 movie) with `writer` and, when
    // the camera takes it, re-reads the facade's movie mode; false when
    // refused or without a writer.
    virtual bool setLiveViewSelector(camera::CameraWriter* writer, std::int32_t index) = 0;
    // The live-view selector's index (1: movie; -1 without it).
    virtual std::int32_t liveViewSelectorIndex() = 0;
    // The module's result (0 started; -1 without a facade).
    virtual std::int32_t startRecording() = 0;
    virtual void stopRecording() = 0;
};

class ReleaseHost {
public:
    virtual ~ReleaseHost() = default;
    virtual std::shared_ptr<DeviceDetails> connectedDeviceDetails() = 0;
    virtual ShootingSession& session() = 0;
    virtual bool movieMode() = 0;
    virtual void countUsage(std::int32_t number) = 0;
    virtual void postToMain(std::function<void()> task) = 0;
    virtual void postToBackground(std::function<void()> task) = 0;
    // For work that may outlive the pane: the camera, and the hand-off to
    // the main loop, whose posts run only while the pane lives.
    virtual std::shared_ptr<ShootingCamera> shootingCamera() = 0;
    virtual std::function<void(std::function<void()>)> mainHandOff() = 0;
    virtual void postTimerShooting() = 0;
    // Re-decides the AF, release and movie buttons from the model now (main thread).
    virtual void refreshControlsNow() = 0;
    // Whether a press waits for its run (main thread): others can see it.
    virtual void markReleaseQueued(bool queued) = 0;
    virtual void checkIntervalTimeShooting() = 0;
    // Stops the status image's animation and shows the normal page.
    virtual void showNormalStatus() = 0;
    // Shows the transfer page with the status image animated.
    virtual void showTransferStatus() = 0;
    // The interval-against-exposure warning; `confirm` runs when the user accepts it.
    virtual void showIntervalWarning(bool bulbInterval, std::function<void()> confirm) = 0;
    // A "Warning" alert with the text of a message key.
    virtual void showWarning(const std::string& messageKey) = 0;
    // Stores the bulb time's default in the restore record, when there is one.
    virtual void setRestoreBulbSecond(std::int64_t seconds) = 0;

    // The press's computer-side checks.
    virtual bool modalWindowOpen() = 0;
    virtual void postClosePopUp() = 0;
    // Where received files go, the Pictures folder when no location is set.
    virtual std::string transferFolder() = 0;
    // The location itself, empty when none is set: the presses measure only that.
    virtual std::string transferLocation() = 0;
    virtual std::string picturesDirectory() = 0;
    virtual std::string nextFileName() = 0;
    // Puts the folder back to Pictures when it is unusable; its answer is not used.
    virtual void checkFileTransferDestination() = 0;
    virtual std::uint64_t freeBytes() = 0;
};

class ReleaseTask {
public:
    explicit ReleaseTask(ReleaseHost& host) : host_(host) { }

    // What a release task keeps, taken on the main queue: nothing of the
    // pane, which may end while the camera answers.
    struct Run {
        std::shared_ptr<ShootingCamera> camera;
        std::function<void(std::function<void()>)> toMain;
        ShootingSession session; // as it stood when the task was queued
    };
    Run prepare();

    // The release button (main queue). True when the release task was queued.
    bool press();
    // The release task itself (background queue).
    void run(const Run& r);

    // Starters of the long-running kinds (background queue).
    void blubIntervalShooting(const Run& r);
    void intervalShooting(const Run& r);
    void pixelShiftShooting(const Run& r);
    void focusShotingShooting(const Run& r);

    static constexpr std::uint64_t kMinFreeBytes = 100000000;
    static constexpr std::size_t kMaxPathBytes = 1023;
    static constexpr std::uint32_t kUntilCancelShots = 9999;

private:
    enum class Kind { Single, Continuous, SelfTimer, Bulb, Interval, FocusShift, PixelShift };
    // Hands the start flags of `kind` to the main thread, which owns the model.
    void setFlags(const Run& r, Kind kind);
    void recover(const Run& r, Kind kind);
    // The bulb time to ask for; the default of 5 s is handed to the main thread.
    std::uint32_t bulbTimeDefault(const Run& r);
    // Hands a change of the session's counters to the main thread, which reads them.
    void toSession(const Run& r, std::function<void(ShootingSession&)> change);
    void startSeries(const Run& r, Kind kind, const std::function<void(const DeviceDetails&, bridge::ShootingInfo&)>& build);
    void warn(const Run& r, bool bulbInterval);
    void releaseMode(const Run& r, const DeviceDetails& d);
    std::uint32_t intervalShots(const DeviceDetails& d) const;

    ReleaseHost& host_;
    // A press whose run has not yet handed its flags to the main thread (main thread only).
    bool queued_ = false;
};

} // namespace solvane::panes
