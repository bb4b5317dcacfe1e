#pragma once

#include "app/shared/PaneLife.h"
#include "app/utilities/AppState.h"

#include "app/shared/Constants.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The main window's answers to the camera's movie-recording events and to
// the few application-wide changes that concern the window as a whole: the
// recording flags follow the events at once, and every view change or
// application notification is queued onto the main loop, one block per event.
namespace solvane::panes {

class MainWindowStatus {
public:
    // What the handlers ask of the window and the application. Every member
    // is required: a host that leaves one out does not compile.
    class Host {
    public:
        virtual ~Host() = default;
        virtual void onMain(std::function<void()> task) = 0;
        // The capability refresh runs here, never on the main loop.
        virtual void onBackground(std::function<void()> task) = 0;
        virtual void post(const std::string& name) = 0;
        // The shooting-failure alert: "Warning", critical, no Cancel button.
        virtual void warn(const std::string& messageKey) = 0;
        // Ends the tracking of an open application menu.
        virtual void cancelAppMenuList() = 0;
        virtual bool isDisconnectedCalled() = 0;
        virtual std::size_t deviceCount() = 0;
        // Schedules the re-read of one capability into the camera record.
        virtual void refreshCapability(std::shared_ptr<bridge::DeviceDetails> camera, std::int32_t capability) = 0;
        virtual void updateSkinToneBalance() = 0;
        virtual bool modalWindowOpen() = 0;
        // The bottom bar while a modal window is open: focus moved off it, no focus ring.
        virtual void setBottomBarFocus(bool modal) = 0;
        virtual bool cardSlotEmpty() = 0;
    };
    MainWindowStatus(utilities::AppState& app, Host& host) : app_(app), host_(host) { }

    // Registers the window's handlers for as long as `life` observes.
    void observe(PaneLife& life);
    // The recording events, which keep the camera record's movie flags: the
    // quit still waits on those once the window has closed.
    void observeRecording(PaneLife& life);

    void startMovieRecording();
    void movieRecordingComplete(std::int64_t code);
    void movieVideoTransfer();
    void movieRecordingInterrupted(std::int64_t code);
    // A capability changed: the panes refresh, and the one capability is re-read.
    void capabilityChanged(std::optional<std::int64_t> capability);
    void skinToneBalanceChanged() { host_.updateSkinToneBalance(); }
    void modalWindowChanged();

    static constexpr const char* kRecordingInterruptedMessage = "IDS_WARNING_VIDEO_RECORDING_INTERRUPTED_MID53";
    static constexpr const char* kTransferFailedMessage = "IDS_WARNING_TRANSFER_FILE_FAILED";

private:
    void postAll(std::initializer_list<std::string_view> names);
    utilities::AppState& app_;
    Host& host_;
};

} // namespace solvane::panes
