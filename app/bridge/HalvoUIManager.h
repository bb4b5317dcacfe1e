#pragma once

#include "app/bridge/AppController.h"
#include "app/bridge/CameraAnswers.h"
#include "app/bridge/CameraSyncState.h"
#include "app/bridge/CapabilityReads.h"
#include "app/bridge/CapabilitySyncHooks.h"
#include "app/shared/PaneLife.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// The camera model kept in step with the camera: the full refresh after a
// connection, the refresh of one capability after a change, the default
// camera at launch and the device list. What belongs to the layers above
// (sounds, the look-profile dropdown, menus) it reaches through its hooks,
// what belongs to the delegate through its host; both outlive it.
//
// Each refresh is a pass: its camera reads (and the writes that belong to
// them) run on a background queue, one pass at a time in the order they were
// asked for, and record the camera's answers; the main thread then runs the
// refresh's decisions over those answers, writes the model and the state, and
// posts the notifications. So the main thread never waits for the camera. A
// pass whose model is no longer the connected one when it comes back is
// dropped (a connection's full refresh is what makes its model the connected
// one, so it is kept while nothing else was connected meanwhile). What was
// written while a pass read stands over the pass's older reads: the camera's
// mode is set as the pass reads it unless another reader set it meanwhile,
// and a save destination chosen after the pass began is kept. Every refresh
// may take `done`, run on the main thread after the pass was applied (true)
// or dropped (false); none runs once the manager is gone.
namespace solvane::bridge {

inline constexpr const char* kShutterIndexKey = "shutterIndexKey";
inline constexpr const char* kShutterValueKey = "shuttervalueKey";
inline constexpr const char* kISONoFlashIndexKey = "iSOnoFlashIndexIndexKey";
inline constexpr const char* kISONoFlashValueKey = "iSOnoFlashvalueKey";
inline constexpr const char* kISOLowerAutoIndexKey = "iSOLowerAutoIndexKey";
inline constexpr const char* kISOLowerAutoValueKey = "iSOLowerAutovalueKey";

class HalvoUIManager {
public:
    HalvoUIManager(AppController& controller, CameraSyncState& app, CapabilitySyncHooks& hooks, UIManagerHost& host);

    using Done = std::function<void(bool applied)>;

    // Fills `device` from every setting the application shows and makes it
    // the connected camera.
    void getEnumCapabilityForCurrentDevice(const std::shared_ptr<DeviceDetails>& device, Done done = {});
    // Reads again the one setting a capability-change event names.
    void getSingleEnumCapabilityForCurrentDevice(const std::shared_ptr<DeviceDetails>& device,
        std::uint32_t capability, Done done = {});
    // Re-reads the skin tone balance data of the current mode, then refreshes the panes.
    void UpdateSkinToneBalanceDataSet(Done done = {});
    // Runs `then` on the main thread once every refresh asked for so far was
    // applied or dropped.
    void whenCaughtUp(std::function<void()> then);
    // Runs `then` on the main thread once the last pass that writes to the
    // camera asked for so far (the movie side's save destination and the
    // module's movie folder are theirs) was applied or dropped; at once when
    // none is left. The refreshes asked for after it are not waited for.
    void whenMovieFolderSet(std::function<void()> then);
    // The quit's wait: the pass under way ends, the ones still waiting are
    // dropped (they would only refresh windows that are closing).
    void whenRunningPassEnds(std::function<void()> then);
    // Lists the cameras again and drops those that cannot be chosen, keeping
    // the connected one; nothing while the application quits.
    // False when the module could not list the cameras now (it answers busy
    // while its command thread checks for events): the list as it was is
    // filtered.
    bool updateDeviceList();
    // The same off the main thread (the module's listing waits on the
    // cameras); `done` runs on the main thread, told whether it listed them.
    void updateDeviceListInBackground(std::function<void(bool listed)> done);
    // The settings that follow the photo/movie selector, read again on the
    // side the facade's mode names (the selector's switch has set it).
    void updatePhotoMovieSelector(const std::shared_ptr<DeviceDetails>& device, Done done = {});
    // The monitor-off and HDMI-recording items' check marks, set on the main
    // loop from the camera model as it is then.
    void setTurnOFFtheCameraImageMonitorButton();
    void setcontrolHDMIExternalRecordingButton();
    // The camera's monitor turned back on before the camera is let go;
    // without a camera only the monitor-off check mark is cleared. Called in
    // the release's work on the camera's road, never on the main thread.
    void resetCameraImageMonitorOnDisconnect();
    // In movie mode, the camera's save destination made one the camera can
    // record to, and the module told where movies go; the restore record is
    // then written on the main loop. Main thread, as the other refreshes.
    void setSaveMediaInVideo(Done done = {});
    void setVedioPath(Done done = {});
    // Connects the first available of the first five cameras listed now
    // (it does not list them again), from the fifth towards the first, off
    // the main thread; `done` is told on the main thread, true once one was connected
    // and read. On success the camera's controls are unlocked (on its road,
    // before it is read), the camera menu item is checked, and the connection
    // sound and icon notice follow.
    void setDefaultCamera(std::function<void(bool connected)> done = {});

    // Whether one of the running programs' bundles declares the four-character
    // signature (each bundle's path is written to standard output as it is
    // looked at), or has exactly the bundle identifier; both case-sensitive.
    static bool isApplicationLaunchedForSignature(const std::string& appName);
    static bool checkHVAppIsRunning(const std::string& appName);

    // The display list of a title list without the excluded titles, each
    // entry the camera index (decimal text) and the title.
    static KeyedList displayList(const TitleList& titles, const std::string& indexKey,
        const std::string& valueKey, std::initializer_list<const char*> excluded);
    // Whether a special title is in the list, and where: the last of equal
    // entries, 0 when it is not there.
    static void markSpecial(const TitleList& titles, const char* title, OwnedField<bool>& found,
        OwnedField<std::int32_t>& position);

private:
    // The default camera connected (or none): its controls freed, then read.
    void readDefaultCamera(const std::shared_ptr<DeviceDetails>& d, std::function<void(bool connected)> done);
    // One refresh: `prepare` runs on the main thread as the pass starts (after
    // every earlier pass was applied) and returns the background part, which
    // reads through the recording answers; `apply` runs on the main thread
    // over them, replayed.
    using Read = std::function<void(AppController& camera, CameraAnswers& answers)>;
    struct Pass {
        std::shared_ptr<DeviceDetails> device;
        bool connects = false;
        // The pass writes to the camera (the movie-side save destination and
        // folder): it takes the connected camera's road, in turn with the
        // other writes, when there is one.
        bool writes = false;
        std::function<Read()> prepare;
        std::function<void()> apply;
        Done done;
        std::shared_ptr<DeviceDetails> connectedAtStart;
        // The connected camera's save destination as the pass started.
        std::int32_t mediaAtStart = 0;
        std::uint64_t number = 0; // in the order asked for
    };
    void queuePass(Pass pass);
    void startNextPass();
    void finishPass(CameraAnswers& answers);
    // The answers of the pass being applied.
    CameraAnswers& camera() { return *answers_; }
    // The main-thread parts of the refreshes.
    void applyFullRefresh(const std::shared_ptr<DeviceDetails>& device);
    // `modeBefore`: the application's mode before the pass read the camera's.
    void applySingleRefresh(const std::shared_ptr<DeviceDetails>& device, std::int32_t number, bool modeBefore);
    // The settings that follow the photo/movie selector.
    void applySelectorReads(const std::shared_ptr<DeviceDetails>& device);
    void applySkinToneBalance();
    // `startedFrom`: the save destination the pass decided from.
    void applySaveMediaInVideo(std::int32_t startedFrom);
    void applyVideoPath();
    // What a pass that may write the movie save destination starts from.
    Read movieSaveRead() const;

    // A check mark set on the main loop, unless this manager is gone by then.
    void postMenuCheck(SyncMenuItem item, bool on);
    // Drops the listed cameras that cannot be chosen, keeping the connected
    // one; nothing while the application quits.
    void filterDeviceList();
    // A check mark decided on the main loop from the connected camera then.
    using MenuStep = void (*)(const CameraSyncState&, const std::function<void(bool on)>&);
    void postMenuStep(SyncMenuItem item, MenuStep step);
    // One setting number re-read into the model; false for a number without a read.
    bool refreshNumber(DeviceDetails& d, std::int32_t number);
    void readShutter(DeviceDetails& d);
    // The fields of one ISO limit: its list without one special value.
    struct LimitFields {
        std::int32_t number;
        OwnedField<std::int32_t>& currentIndex;
        OwnedField<bool>& excludedFound;
        OwnedField<std::int32_t>& excludedIndex;
        OwnedField<std::shared_ptr<KeyedList>>& list;
        OwnedField<std::int32_t>& previousIndex;
        const char* indexKey;
        const char* valueKey;
        const char* excluded;
    };
    static LimitFields flashLimit(DeviceDetails& d);
    static LimitFields lowerLimit(DeviceDetails& d);
    void readLimit(const LimitFields& fields);
    // Both limits as a connection reads them: a previous index of 1 or more stays.
    void readIsoLimits(DeviceDetails& d);
    // A previous flash limit past the list's end becomes 0.
    static void fitFlashLimitPrevious(DeviceDetails& d);
    // The sensitivity and its three limits.
    void readIso(DeviceDetails& d);
    // Both look profile lists and the photo one beside them; the dropdown follows.
    void readLookProfile(DeviceDetails& d);
    void readPresetNames(DeviceDetails& d);
    // The user mode behind the exposure mode, into userModeValue.
    void readUserMode(DeviceDetails& d);
    // The skin tone data of the model's mode, when it has one above 0.
    void readSkinToneData(DeviceDetails& d);
    // The special shooting record, on a camera that shoots focus shifts;
    // `unlessStarted`: only while the connected camera has not started one.
    void readSpecialShootingInfo(DeviceDetails& d, bool unlessStarted);
    void applyRestoreValues(DeviceDetails& d);
    bool readEnum(std::int32_t number, OwnedField<std::int32_t>& index, std::shared_ptr<TitleList>& list);

    AppController& controller_;
    CameraSyncState& app_;
    // Outside a pass nothing is asked of the camera: every read answers "cannot be read".
    CameraAnswers noAnswers_;
    CameraAnswers* answers_ = &noAnswers_;
    std::deque<Pass> passes_;
    std::optional<Pass> running_;
    // Passes end in the order asked for: a waiter waits for the last writing
    // one asked for before it.
    void passEnded(std::uint64_t number);
    std::uint64_t passesAsked_ = 0, passesEnded_ = 0, lastWriting_ = 0;
    std::deque<std::pair<std::uint64_t, std::function<void()>>> folderWaiters_;
    CapabilityReads reads_;
    CapabilitySyncHooks& hooks_;
    UIManagerHost& host_;
    // Steps posted to the main loop run only while this manager lives.
    panes::PaneLife life_;
};

} // namespace solvane::bridge
