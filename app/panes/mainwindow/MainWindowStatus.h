#pragma once

#include "AppState.h"
#include "PaneLife.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "Constants.h"

// The main window's answers to the camera's movie-recording events and to
// the few application-wide changes that concern the window as a whole: the
// recording flags follow the events at once, and every view change or
// application notification is queued onto the main loop, one block per event.
namespace solvane::panes {

class MainWindowStatus {
public:
    struct Hooks {
        std::function<void(std::function<void()>)> onMain = [](auto task) { task(); };
        // The capability refresh runs here, never on the main loop.
        std::function<void(std::function<void()>)> onBackground = [](auto task) { task(); };
        std::function<void(const std::string& name)> post = [](const std::string&) { };
        // The shooting-failure alert: "Warning", critical, no Cancel button.
        std::function<void(const std::string& messageKey)> warn = [](const std::string&) { };
        // Ends the tracking of an open application menu.
        std::function<void()> cancelAppMenuList = [] { };
        std::function<bool()> isDisconnectedCalled = [] { return false; };
        std::function<std::size_t()> deviceCount = [] { return std::size_t(0); };
        // Schedules the re-read of one capability into the camera record.
        std::function<void(std::shared_ptr<bridge::DeviceDetails>, std::int32_t capability)> refreshCapability
            = [](auto, auto) { };
        std::function<void()> updateSkinToneBalance = [] { };
        std::function<bool()> isModalWindowOpen = [] { return false; };
        // The bottom bar while a modal window is open: focus moved off it, no focus ring.
        std::function<void(bool modal)> setBottomBarFocus = [](bool) { };
        std::function<bool()> cardSlotEmpty = [] { return false; };
    };
    MainWindowStatus(utilities::AppState& app, Hooks hooks) : app_(app), hooks_(std::move(hooks)) { }

    // Registers the handlers for as long as `life` lasts.
    void observe(PaneLife& life);

    void startMovieRecording();
    void movieRecordingComplete(std::int64_t code);
    void movieVideoTransfer();
    void movieRecordingInterrupted(std::int64_t code);
    // A capability changed: the panes refresh, and the one capability is re-read.
    void capabilityChanged(std::optional<std::int64_t> capability);
    void skinToneBalanceChanged() { hooks_.updateSkinToneBalance(); }
    void modalWindowChanged();

    static constexpr const char* kRecordingInterruptedMessage = "IDS_WARNING_VIDEO_RECORDING_INTERRUPTED_MID53";
    static constexpr const char* kTransferFailedMessage = "IDS_WARNING_TRANSFER_FILE_FAILED";

private:
    void postAll(std::initializer_list<std::string_view> names);
    utilities::AppState& app_;
    Hooks hooks_;
};

} // namespace solvane::panes
