#pragma once

#include "app/settingsfile/apply/ApplyPort.h"

#include "app/camera/work/SettingsFileCamera.h"
#include "app/camera/CameraLink.h"

#include <atomic>
#include <functional>
#include <future>

// The apply passes' port over the application: list, boolean and unsigned
// writes go on the camera's write road in apply mode (its one serial queue,
// no undo entry, redo untouched, nothing posted) and the pass waits for each;
// range and skin-tone writes, which the road has no kind for, go on the road
// as camera work of the pass, in order with the writes. Only a write that
// asks for it is read back into the model. Model and restore record change only on the
// main thread. Every wait for the main thread is bounded.
namespace solvane::settingsfile {

// The application as an apply reaches it, always on the main thread. The
// settings-file controller's host is one of these too: the same answers
// serve its panels and its passes.
class ApplyHost {
public:
    // The connected camera's model, or null.
    virtual std::shared_ptr<bridge::DeviceDetails> connected() = 0;
    // The restore record, or null; and its save to "restore.json".
    virtual settings::RestoreModal* restore() = 0;
    virtual void saveRestore() = 0;
    // One setting read again (by its module capability), or all. `done` runs
    // on the main thread once the model has what was read.
    virtual void refreshOne(const std::shared_ptr<bridge::DeviceDetails>& d, std::uint32_t capability,
        std::function<void()> done)
        = 0;
    virtual void refreshAll(const std::shared_ptr<bridge::DeviceDetails>& d, std::function<void()> done) = 0;
    // The save media reconciled with movie mode.
    virtual void saveMediaChanged(std::function<void()> done) = 0;

protected:
    ~ApplyHost() = default;
};

// What a pass tells the one that runs it, on the main thread and only while
// that owner has not gone.
class ApplyOwner {
public:
    virtual void blockControls(bool blocked) = 0;
    virtual void warnInvalidSetting() = 0;

protected:
    ~ApplyOwner() = default;
};

struct RoadApplySetup {
    camera::SettingsFileCamera* controller = nullptr;
    std::chrono::milliseconds mainWait {60000};
    // Set by the owner when it goes: the pass then reaches nothing more, its
    // pauses end, and it runs out without touching the application.
    std::shared_ptr<std::atomic<bool>> stopped = std::make_shared<std::atomic<bool>>(false);
};

class RoadApplyPort final : public ApplyPort {
public:
    // Main-thread work goes to the main run loop; `app`, `camera` and `owner`
    // are reached there only, and only until `setup.stopped` is set. A write
    // goes down `camera`'s road as it stands; camera work the road's value
    // kinds do not carry goes as a step in order with the writes. Without a
    // road nothing is written, and the work runs on the pass's thread.
    RoadApplyPort(ApplyHost& app, camera::CameraLink& camera, ApplyOwner& owner, RoadApplySetup setup);

    std::shared_ptr<const bridge::DeviceDetails> model() override;
    bool isMovieMode() override;
    bool isPhotoMode() override;
    void write(const CameraWrite& w) override;
    void writeSkinToneDataSet(const bridge::HVSkinToneBalanceDataSet& set) override;
    void reload(const std::vector<std::int32_t>& settings) override;
    void reloadAll() override;
    void readOperations() override;
    void editModel(const std::function<void(bridge::DeviceDetails&)>& change) override;
    void editRestore(const std::function<void(settings::RestoreModal&)>& change) override;
    void saveRestore() override;
    void setSaveFolder(const std::string& folder) override;
    void resendSavePaths() override;
    void saveMediaChanged() override;
    void pause(std::chrono::microseconds d) override;
    void blockControls(bool blocked) override;
    void warnInvalidSetting() override;
    void postUpdateUI() override;
    void log(const std::string& line) override;

private:
    // Runs `task` on the main thread and returns when it has, or after the bound.
    void onMainAndWait(const std::function<void()>& task);
    // Runs `task` on the main thread and returns once it has called the
    // `done` it is given (on the main thread too), or after the bound.
    void onMainUntilDone(const std::function<void(std::function<void()> done)>& task);
    // A write (or a read alone) on the road, waited for until it is in the model.
    // False: no road took it (nothing was waited for).
    bool submitAndWait(camera::SettingWrite sw, const std::string& what);
    // A camera call as the write of `setting`, on the road and waited for;
    // it posts nothing and leaves the undo lists alone.
    void writeCall(std::int32_t setting, std::function<bool(camera::CameraWriter&)> call);
    bool waitFor(std::future<void>& done, const std::string& what);
    bool stopped() const { return s_.stopped->load(); }
    ApplyHost& app_;
    camera::CameraLink& camera_;
    ApplyOwner& owner_;
    RoadApplySetup s_;
};

} // namespace solvane::settingsfile
