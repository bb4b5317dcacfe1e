#pragma once

#include "AppController.h"
#include "CameraSyncState.h"
#include "CapabilityReads.h"
#include "CapabilitySyncHooks.h"
#include "PaneLife.h"

#include <functional>

#include <memory>
#include <string>

// The camera model kept in step with the camera: the full refresh after a
// connection, the refresh of one capability after a change, the default
// camera at launch and the device list. What belongs to the layers above
// (sounds, the look-profile dropdown, menus) it reaches through its hooks.
namespace solvane::bridge {

inline constexpr const char* kDeviceConnectionNotif = "deviceConnectionNotif";
inline constexpr const char* kUpdateMainUINotif = "updateMainUINotif";
inline constexpr const char* kShutterIndexKey = "shutterIndexKey";
inline constexpr const char* kShutterValueKey = "shuttervalueKey";
inline constexpr const char* kISONoFlashIndexKey = "iSOnoFlashIndexIndexKey";
inline constexpr const char* kISONoFlashValueKey = "iSOnoFlashvalueKey";
inline constexpr const char* kISOLowerAutoIndexKey = "iSOLowerAutoIndexKey";
inline constexpr const char* kISOLowerAutoValueKey = "iSOLowerAutovalueKey";

class HalvoUIManager {
public:
    HalvoUIManager(AppController& controller, CameraSyncState& app, CapabilitySyncHooks hooks = {});

    // Fills `device` from every setting the application shows; the caller
    // keeps the model to itself while this runs.
    void getEnumCapabilityForCurrentDevice(const std::shared_ptr<DeviceDetails>& device);
    // Reads again the one setting a capability-change event names.
    void getSingleEnumCapabilityForCurrentDevice(const std::shared_ptr<DeviceDetails>& device,
        std::uint32_t capability);
    // Re-reads the skin tone balance data of the current mode, then refreshes the panes.
    void UpdateSkinToneBalanceDataSet();
    // Lists the cameras again and drops those that cannot be chosen, keeping
    // the connected one; nothing while the application quits.
    // False when the module could not list the cameras now (it answers busy
    // while its command thread checks for events): the list is as it was.
    bool updateDeviceList();
    // Writes the restore record; unset: not written.
    std::function<void()> saveRestoreRecord;
    // A connection's refresh ends the disconnection under way (the delegate's mark); unset: none.
    std::function<void()> clearDisconnectedCalled;
    // True once the application has begun to quit; unset: never.
    std::function<bool()> isTerminating;
    // The settings that follow the camera's photo/movie selector, read again after it changed.
    void updatePhotoMovieSelector(const std::shared_ptr<DeviceDetails>& device);
    // The monitor-off and HDMI-recording items' check marks, set on the main
    // loop from the camera model as it is then.
    void setTurnOFFtheCameraImageMonitorButton();
    void setcontrolHDMIExternalRecordingButton();
    // Sets a menu item's check mark on the main thread; unset: no menu.
    std::function<void(SyncMenuItem item, bool on)> setMenuCheck;
    // The camera's monitor turned back on before the camera is let go;
    // without a camera only the monitor-off check mark is cleared.
    void resetCameraImageMonitorOnDisconnect();
    // In movie mode, the camera's save destination made one the camera can
    // record to, and the module told where movies go. Runs on the caller's
    // thread; the restore record is then written on the main loop.
    void setSaveMediaInVideo();
    void setVedioPath();
    // Connects the first available of the first five listed cameras, from the
    // fifth towards the first; true when one was connected and read. On
    // success the camera's controls are unlocked, the camera menu item is
    // checked, and the connection sound and icon notice follow.
    bool setDefaultCamera();

    // Whether one of the running programs' bundles declares the four-character
    // signature (each bundle's path is written to standard output as it is
    // looked at), or has exactly the bundle identifier; both case-sensitive.
    static bool isApplicationLaunchedForSignature(const std::string& appName);
    static bool checkHVAppIsRunning(const std::string& appName);

    // The display list of a title list without the excluded titles, each
    // entry the camera index (decimal text) and the title.
    static KeyedList displayList(const TitleList& titles, const std::string& indexKey,
        const std::string& valueKey, std::initializer_list<const char*> excluded);

private:
    // A check mark set on the main loop, unless this manager is gone by then.
    void postMenuCheck(SyncMenuItem item, bool on);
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
    void readLimit(const LimitFields& fields);
    void readIsoLimits(DeviceDetails& d);
    void applyRestoreValues(DeviceDetails& d);
    bool readEnum(std::int32_t number, OwnedField<std::int32_t>& index, std::shared_ptr<TitleList>& list);

    AppController& controller_;
    CameraSyncState& app_;
    CapabilityReads reads_;
    CapabilitySyncHooks hooks_;
    // Steps posted to the main loop run only while this manager lives.
    panes::PaneLife life_;
};

} // namespace solvane::bridge
