#pragma once

#include "app/camera/CameraWriter.h"
#include "app/camera/RoadDoor.h"
#include "app/camera/work/CapabilityCheck.h"
#include "app/camera/work/ConnectionCamera.h"
#include "app/camera/work/LiveViewCamera.h"
#include "app/camera/work/MainWindowCamera.h"
#include "app/camera/work/SettingsFileCamera.h"
#include "app/camera/work/ShutterCamera.h"
#include "app/model/DeviceDetailsTypes.h"
#include "app/bridge/ExternalPrograms.h"
#include "app/bridge/HvManager.h"
#include "app/bridge/TrovNotifications.h"

#include "platform/notify/NotificationCenter.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The interface's one way to the camera: module life cycle, the camera list,
// connection, and capability access by the interface's setting numbers.
// Methods may be called from the main thread and from background queues; the
// device list and the capability list are guarded by one lock. It is the
// connected camera's road's writer itself, with no adapter between.
namespace solvane::bridge {

// Where the controller's usage events go: the usage log.
class UsageCounter {
public:
    virtual ~UsageCounter() = default;
    // Counts one event (number, key).
    virtual void countUp(std::int32_t event, const std::string& key) = 0;
};

class AppController final : public camera::CameraWriter,
                            public virtual camera::CapabilityCheck,
                            public camera::SettingsFileCamera,
                            public camera::ConnectionCamera,
                            public camera::ShutterCamera,
                            public camera::LiveViewCamera,
                            public camera::LiveViewCalls,
                            public camera::MainWindowCamera {
public:
    // Takes no more of the module's notifications (capability changes, frames):
    // the quit's first step.
    void stopObserving();
    AppController();
    ~AppController() override;
    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;

    // Module life cycle and cameras.
    bool loadHvModule();
    bool loadHvModule(const std::string& modulePath); // a module at a given absolute path
    void initializeAllReferences();
    bool setLoggingLevel(std::int32_t level);
    bool initializeSDK();
    bool enumDevices() override;
    void updateDuplicateDeviceList();
    HvCapInfo connectDevice(std::int32_t deviceId) override;
    bool checkCameraMode() override;
    void disConnectDevice() override;
    HvCapInfo enumCapabilities();
    bool freeSDK();
    bool getDeviceFullSupport();

    // The listed cameras. A camera listed before keeps its model; a new
    // listing of it reaches the model on the main thread (at once there,
    // posted from elsewhere), since only the main thread writes a model.
    std::vector<std::shared_ptr<DeviceDetails>> devices() const override;
    // Drops the listed cameras for which `keep` answers false, judged by the
    // last listing.
    void keepDevices(const std::function<bool(const ListedCamera&)>& keep) override;
    std::atomic<bool> isMovieMode{false};
    std::atomic<std::int32_t> conError{0};
    bool movieMode() const override { return isMovieMode; }
    void setMovieMode(bool movie) override { isMovieMode = movie; }
    void readOperations() override { enumCapabilities(); }
    std::int32_t connectionError() const override { return conError; }

    // Setting numbers.
    static std::int32_t mapCapValueFor(std::int32_t number, bool movieMode);
    std::int32_t mapCapValue(std::int32_t number) const override { return mapCapValueFor(number, isMovieMode); }
    static std::int32_t mapCapReverseValue(std::int64_t capability);
    static std::uint32_t getOperationValue(std::int32_t kind);
    bool CheckCapability(std::int64_t capability, std::uint32_t operation) const override;
    // The connected camera's capability list as held now (identifiers and operations).
    std::vector<tagHvTROVCapInfo> capabilityList() const;

    // Access by value kind.
    std::int32_t getEnumCapability(std::int32_t number, std::vector<std::string>* texts) override;
    bool setEnumCapability(std::int32_t number, std::int32_t index) override;
    bool setOperation(std::int32_t number) override;
    HvTROVRange getRangeCapability(std::int32_t number) override;
    bool setRangeCapability(std::int32_t number, double value) override;
    std::int32_t getIntegerCapability(std::int32_t number);
    std::int32_t getUnsignedIntCapability(std::int32_t number) override;
    std::int32_t getBoolCapability(std::int32_t number) override;
    bool setUnsignedIntCapability(std::int32_t number, std::uint32_t value) override;
    bool setBoolCapability(std::int32_t number, bool value) override;
    HvTROVStringStep getStringStepCapability(std::int32_t number) override;
    bool setStringStepCapability(std::int32_t number, double steps, std::uint32_t direction) override;
    std::int32_t getArrayCapability(std::int32_t number, std::vector<std::string>* texts);
    LiveViewZoomLists liveViewZoomLists() override;
    std::int32_t liveViewSelector() override;
    // The shutter capability is always there.
    bool getShutterCapability() const { return true; }
    bool setPointCapability(std::int32_t number, std::int32_t x, std::int32_t y) override;
    bool checkSetAFTrackingPointCapability(std::int32_t number) const override;
    bool setAFTrackingPointCapability(std::int32_t number, std::int32_t x, std::int32_t y, std::uint32_t mode) override;
    HVSkinToneBalanceDataSet getSkinToneBalanceDataSet(std::uint32_t mode) override;
    bool setSkinToneBalanceDataSet(const HVSkinToneBalanceDataSet& dataSet) override;
    bool setSetPowerZoomDrive(std::uint32_t command, std::uint32_t direction, std::uint32_t speed) override;
    HvTROVSpecialShootingInfo getSpecialShootingSettingInfo(std::int32_t ignored) override;
    std::string flickerReductionShuuterCurrentvalue() const override;

    // Shooting, live view, movies and the save folders.
    bool startShooting(const ShootingInfo& info, bool asynchronous) override;
    // The asynchronous form waits for the module's completion, at most `cancelWait`.
    bool cancelShooting(bool asynchronous) override;
    // The asynchronous cancel, waiting at most `limit`.
    bool cancelShootingWithin(std::chrono::milliseconds limit);
    bool startLiveView() override;
    bool stopLiveView() override;
    bool getLiveStatus() override;
    // Whether the module runs a shooting of stills: it reports a shooting
    // status only while one runs.
    bool moduleShooting();
    std::int32_t StartRecording() override;
    bool StopRecording() override;
    bool SetSavePath(const std::string& imageFolder, const std::string& movieFolder, bool movieFolderUsed) override;
    bool setImageVideoSavePath(const std::string& imageFolder, const std::string& movieFolder);
    // The same with folders that may be absent: the module is then handed no
    // text at all for them (the movie folder only while it is used).
    bool SetSavePath(const std::optional<std::string>& imageFolder, const std::optional<std::string>& movieFolder,
        bool movieFolderUsed);
    std::int32_t getRemaingShootCount() override;
    std::chrono::milliseconds cancelWait{HvManager::kCancelWait};

    // The folder the module writes captured files into; unset until chosen.
    std::optional<std::string> transferLocation() const override;
    void setTransferLocation(const std::string& folder) override;

    // The last live-view frame; a holder keeps its frame alive.
    std::shared_ptr<const LiveViewFrame> hVLiveViewData() const override;

    // Counts a usage event (number, key) in the usage log. The shell connects
    // the log once it is made, after the controller; a program made without
    // one (a test's delegate) counts nothing.
    void setUsageLog(std::shared_ptr<UsageCounter> log) { usageLog_.store(std::move(log)); }
    void usageCount(std::int32_t event, const std::string& key) override;
    // Waits between connection attempts; tests shorten it.
    std::chrono::milliseconds connectRetryDelay{500};

    HvManager& manager() { return manager_; }

    // Camera work off the main thread that needs the controller itself: it runs
    // on a background queue, and the controller's end waits for work already
    // running (a camera call ends within its own timeout) and drops the rest.
    void inBackground(std::function<void(AppController&)> work);
    void command(camera::LiveViewCommand command, std::function<bool()> wanted) override;
    void stopLiveViewInBackground() override
    {
        inBackground([](AppController& a) { a.stopLiveView(); });
    }
    // Camera work on the connected camera's road, behind every item already
    // on it, so that writes reach the camera in the order they were made;
    // `setting` labels it there. The bridge's own (the capability sync, the
    // quit), and a screen's, which the program's camera link hands here. The
    // controller's end waits for it as for inBackground's work. False, with
    // nothing queued, without a road (none installed, no camera connected,
    // or off the main thread).
    bool onRoad(std::int32_t setting, std::function<void(AppController&)> work);
    // The same on the road of a camera just connected, before the panes hold
    // its model (its first writes: the camera's controls freed).
    bool onRoadOf(const DeviceDetails& camera, std::int32_t setting, std::function<void(AppController&)> work);
    // The composition root's road of the connected camera; it outlives the
    // controller's use of it (cleared before it goes). Main thread.
    void setRoad(camera::RoadDoor* road) { road_ = road; }
    // Keeps the settings of an imported settings state and posts
    // "loadSHD2FileNotif" (no user information) before it returns; the
    // observer applies the kept settings. Main thread (from another thread
    // the notice is delivered on the main run loop).
    void loadSHD2File(const std::uint8_t* data, std::size_t length) override;
    const ImportedSettings& importedSettings() const override { return imported_; }

private:
    void appendListTexts(const std::vector<std::string>& list, std::vector<std::string>* texts);
    void rebuildDevices();
    // A cancel's answer, logged when refused.
    static bool cancelAnswered(std::int32_t result);
    // Each model takes its camera's listing on the main thread.
    void sendListings();
    void setUlixGlogs(std::int32_t number);
    void updateCapInfo(const platform::Notification& n);
    void updateLiveViewData(const platform::Notification& n);
    HvCapInfo capInfoFromList() const;

    HvManager manager_;
    mutable std::mutex mutex_;
    tagHvTROVEnumDevices* pDeviceList = nullptr;
    tagHvTROVEnumCapInfo* pCapInfo = nullptr;
    std::vector<std::shared_ptr<DeviceDetails>> devices_;
    // What the module listed for each of devices_, in the same order.
    std::vector<ListedCamera> listed_;
    std::shared_ptr<std::atomic<std::uint64_t>> listingGeneration_ = std::make_shared<std::atomic<std::uint64_t>>(0);
    std::optional<std::string> transferLocation_;
    std::string flickerValue_ = "1/0.0";
    std::shared_ptr<const LiveViewFrame> liveView_;
    std::vector<platform::NotificationCenter::ObserverId> observers_;
    struct InFlight;
    std::shared_ptr<InFlight> inFlight_;
    // Wraps work so that it runs only while the controller lives, counted as running.
    std::function<void()> guarded(std::function<void(AppController&)> work);
    camera::RoadDoor* road_ = nullptr;
    // Connected on the main thread, counted into from any.
    std::atomic<std::shared_ptr<UsageCounter>> usageLog_;
    ImportedSettings imported_;
};

} // namespace solvane::bridge
