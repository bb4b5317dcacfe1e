/*
 * Turns camera and application notifications into changes of the connected camera's movie flags
 * and into further notifications for the panes. Recording handlers write the flags first, then
 * queue their posts through the host's `onMain`, so whoever reacts to a post finds the flags
 * already updated. A capability change takes a longer path: a post on the main loop, a refresh in
 * the background, then a second post. The registered handlers capture `this`, so this object must
 * live as long as the `PaneLife` that observes for it.
 */
#include "app/mainwindow/MainWindowStatus.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/MovieDetails.h"

#include "app/bridge/TrovNotifications.h"
#include "app/shared/Constants.h"
#include "app/utilities/Sounds.h"

namespace solvane::panes {
namespace {


// Events without a usable datum read as code 0.
std::optional<std::int64_t> datum(const platform::Notification& n)
{
    // The datum is looked up under one key by type, and the first type that matches wins; all are
    // widened to a signed 64-bit value.
    if (const auto* v = n.find<std::uint64_t>(bridge::kDataKey))
        return static_cast<std::int64_t>(*v);
    // The bridge's capability identifiers are 32-bit.
    if (const auto* v = n.find<std::uint32_t>(bridge::kDataKey))
        return *v;
    if (const auto* v = n.find<std::int32_t>(bridge::kDataKey))
        return *v;
    if (const auto* v = n.find<std::int64_t>(bridge::kDataKey))
        return *v;
    // The recording events turn this into code 0, while `capabilityChanged` keeps it apart from 0
    // and skips the re-read.
    return std::nullopt;
}

} // namespace

void MainWindowStatus::observeRecording(PaneLife& life)
{
    life.observe(std::string(Constants::startMovieRecordNotif), [this](const auto&) { startMovieRecording(); });
    life.observe(std::string(Constants::movieRecordCompleteEvent),
        [this](const auto& n) { movieRecordingComplete(datum(n).value_or(0)); });
    life.observe(std::string(Constants::movieRecordVideoTransferEvent), [this](const auto&) { movieVideoTransfer(); });
    life.observe(std::string(Constants::movieRecordingInterruptedNotif),
        [this](const auto& n) { movieRecordingInterrupted(datum(n).value_or(0)); });
}

void MainWindowStatus::observe(PaneLife& life)
{
    for (std::string_view name : {Constants::capChangeValueOnlyEvent, Constants::updateSingleCapabilitiesNotif})
        life.observe(std::string(name), [this](const auto& n) { capabilityChanged(datum(n)); });
    // The bridge posts this for the module's own event, which is not observed here as well.
    life.observe(std::string(Constants::skinToneChangedNotif), [this](const auto&) { skinToneBalanceChanged(); });
    life.observe(std::string(Constants::about_option_DisplayNotif), [this](const auto&) { modalWindowChanged(); });
}

void MainWindowStatus::postAll(std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names)
        host_.post(std::string(name));
}

void MainWindowStatus::startMovieRecording()
{
    auto d = app_.connectedDeviceDetails;
    if (!d)
        return;
    d->edit().movie().isMovieRecordingStart = 1;
    host_.onMain([this] {
        postAll({Constants::closePopUpNotify, Constants::timerShootingNotif, Constants::update_ShutterPaneUIMovieRecordingNotif, Constants::updateUINotif, Constants::iconIntervalNotif});
        host_.cancelAppMenuList();
        // A recording runs: the windows that would interfere with it close.
        postAll({Constants::close_NSOpenSavePanel_DisplayNotif, Constants::close_optionView_DisplayNotif,
            Constants::about_option_DisplayCloseNotif});
    });
}

void MainWindowStatus::movieRecordingComplete(std::int64_t code)
{
    auto d = app_.connectedDeviceDetails;
    if (!d)
        return;
    d->edit().movie().isMovieRecordingStart = 0;
    d->edit().movie().isMovieRecordingVideoTransferStart = 0;
    // `d` is captured so that the block judges the camera that finished recording, even if another
    // is connected by then. The restore setting and the card slot are read when the block runs.
    host_.onMain([this, d, code] {
        postAll({Constants::timerShootingNotif, Constants::update_ShutterPaneUIMovieRecordingNotif});
        // Code 1: the movie went to an external recorder only, nothing comes over.
        const bool transfer = app_.restoreSetting && app_.restoreSetting->isVideoSettingVideoDataPCtransfer
            && d->isDeviceFullSupported && !host_.cardSlotEmpty() && code != 1;
        // The result decides only the sound; the posts below go out either way. An event without a
        // datum arrives as code 0 and so passes the code test.
        if (transfer)
            utilities::playSound(app_, utilities::soundFileName(app_, Constants::imageTransferSound.data()));
        postAll({Constants::updateUINotif, Constants::iconConnectionNotif});
    });
}

void MainWindowStatus::movieVideoTransfer()
{
    auto d = app_.connectedDeviceDetails;
    if (!d)
        return;
    // The recording flag is left as it is; completion or interruption clears both.
    d->edit().movie().isMovieRecordingVideoTransferStart = 1;
    host_.onMain([this] { postAll({Constants::timerShootingNotif, Constants::update_ShutterPaneUIMovieRecordingNotif, Constants::updateUINotif, Constants::iconConnectionNotif}); });
}

void MainWindowStatus::movieRecordingInterrupted(std::int64_t code)
{
    // Without a camera there are no flags to clear, but the warning below is still queued.
    if (auto d = app_.connectedDeviceDetails) {
        d->edit().movie().isMovieRecordingStart = 0;
        d->edit().movie().isMovieRecordingVideoTransferStart = 0;
        host_.onMain([this] { postAll({Constants::timerShootingNotif, Constants::update_ShutterPaneUIMovieRecordingNotif, Constants::updateUINotif, Constants::iconConnectionNotif}); });
    }
    // Code 0, also used when the event has no datum, warns of an interrupted recording and 1 of a
    // failed transfer; 2, for example, shows no alert.
    const char* message = code == 0 ? kRecordingInterruptedMessage : code == 1 ? kTransferFailedMessage : nullptr;
    if (message)
        host_.onMain([this, message] { host_.warn(message); });
}

void MainWindowStatus::capabilityChanged(std::optional<std::int64_t> capability)
{
    // Queued before the checks, so the panes refresh even when no capability can be re-read.
    host_.onMain([this] { host_.post(std::string(Constants::updateUINotif)); });
    auto d = app_.connectedDeviceDetails;
    if (!capability || host_.isDisconnectedCalled() || !d || host_.deviceCount() == 0)
        return;
    // Narrowing restores the 32-bit identifier: an unsigned 4294967295 was widened unchanged and
    // becomes -1 here.
    const auto id = static_cast<std::int32_t>(*capability);
    host_.onBackground([this, d, id] {
        host_.refreshCapability(d, id);
        host_.onMain([this] { host_.post(std::string(Constants::updateUINotif)); });
    });
}

void MainWindowStatus::modalWindowChanged()
{
    // The modal state is read when the block runs, so a window closed in the meantime counts as
    // closed.
    host_.onMain([this] { host_.setBottomBarFocus(host_.modalWindowOpen()); });
}

} // namespace solvane::panes
