#pragma once

#include "app/liveview/window/CameraTasks.h"
#include "app/liveview/window/CompactLiveViewRules.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace solvane::utilities {
struct AppState;
}

// The live-view screens' own release: the bulb switch, the interval timer or
// the release mode picks one kind of shot, the status text says what starts,
// and a refused start raises the warning. Unlike the shutter pane's release
// it asks no modal window and no running shooting: a press during a shooting
// sends another request.
namespace solvane::liveview {

// What the release needs of the application: the shooting settings of the
// dialogs, the transfer counters and the warning alert. Main thread only.
class LiveViewReleaseHost {
public:
    virtual compact::ReleaseSettings releaseSettings() const = 0;
    // An absent count is left as it is.
    virtual void setTransferCounters(std::optional<std::int64_t> total, std::optional<std::int64_t> remaining,
        std::optional<std::int64_t> transferred)
        = 0;
    virtual void showWarning(const std::string& messageKey) = 0;

protected:
    ~LiveViewReleaseHost() = default;
};

// The screen the release runs for: its camera lane (whose hand-backs run
// only while the screen lives), its status text and the application state.
struct LiveViewReleaseScreen {
    const CameraTasks& tasks;
    LiveViewReleaseHost& host;
    std::function<void(const std::string&)> showInfo;
    utilities::AppState* app = nullptr;
    // The compact screen's road writes its trace lines and leaves the
    // focus-shift flag alone; the live-view screen's clears it first.
    bool compactScreen = false;
};

// The release button's action (main thread; the camera is asked in the background).
void shootOnLiveView(const LiveViewReleaseScreen& screen);
// With the images going to the computer, a transfer folder that is gone
// becomes the user's Pictures folder, and the status text says so.
void checkFileTransferDestination(const LiveViewReleaseScreen& screen);
// The application's icons take their interval look while interval shooting runs.
void checkIntervalTimeShooting(const bridge::DeviceDetails* camera);

} // namespace solvane::liveview
