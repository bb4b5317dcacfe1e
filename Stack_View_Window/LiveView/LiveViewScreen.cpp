/*
 * Drives live view between the camera bridge and the window. Starting and stopping run as
 * background tasks that record the camera's reported status, then return to the main thread for
 * the window's part. Frames arrive by notification: updateLV fetches the newest one and passes its
 * image on unless it was already shown.
 */
#include "LiveViewScreen.h"

#include "TrovNotifications.h"


namespace solvane::liveview {

LiveViewScreen::LiveViewScreen(LiveViewWindowController& window, std::function<bridge::AppController*()> controller,
    std::function<std::shared_ptr<bridge::DeviceDetails>()> camera)
    : window_(window)
    , controller_(std::move(controller))
    , camera_(std::move(camera))
{
    window_.liveViewZoomCurrentIndex = [this] {
        const auto d = camera_();
        return d ? d->liveViewZoomCurrentIndex : 0;
    };
    life_.observe(bridge::kLiveView, [this](const auto&) { updateLV(); });
    // The lambda reads close when the notification arrives, so a handler assigned after
    // construction is the one called.
    life_.observe("liveViewCloseNotify", [this](const auto&) { close(); });
    life_.observe("DisConnectDeviceNotif", [this](const auto&) {
        close();
        platform::NotificationCenter::defaultCenter().post("ShootingPopUp");
    });
}

void LiveViewScreen::startLV(bool lvButtonStatus)
{
    life_.onBackground([this, lvButtonStatus] {
        auto* c = controller_();
        if (c) {
            c->stopLiveView();
            c->startLiveView();
        }
        // The flag follows the camera's answer, not the request: without a controller, or after a
        // start that did not take, it becomes false.
        if (auto d = camera_())
            d->iSLiveViewStatusON = c && c->getLiveStatus();
        // The camera is checked again because it may have gone while the start was running.
        life_.onMain([this, lvButtonStatus] {
            if (camera_() && lvButtonStatus)
                window_.setLiveViewOn(true);
        });
    });
}

void LiveViewScreen::stopLV()
{
    life_.onBackground([this] {
        auto* c = controller_();
        if (c)
            c->stopLiveView();
        if (auto d = camera_())
            d->iSLiveViewStatusON = c && c->getLiveStatus();
        life_.onMain([this] {
            const bool on = window_.isLvButtonON;
            window_.setLiveViewOn(false);
            window_.isLvButtonON = on; // the switch keeps its place
            window_.hooks.removeFoucsAreaView();
            window_.hooks.removeZoomAreaView();
        });
    });
}

void LiveViewScreen::liveON_OFF()
{
    const auto d = camera_();
    if (!d)
        return;
    if (window_.isLvButtonON) {
        window_.setLiveViewOn(false);
        return;
    }
    window_.setLiveViewOn(true);
    if (!d->iSLiveViewStatusON)
        startLV(true);
}

bool LiveViewScreen::updateLV()
{
    auto* c = controller_();
    if (!c)
        return false;
    // The frame is held for the whole display, whatever the bridge receives meanwhile.
    const auto frame = c->hVLiveViewData();
    if (!frame || frame->image.empty())
        return false;
    // Announcements that queued up behind a slow paint all name the newest
    // frame: it is drawn once.
    if (frame == lastFrame_)
        return false;
    // Holding the pointer keeps the frame alive, so a later frame cannot reuse its address and
    // pass for a repeat.
    lastFrame_ = frame;
    ++shown_;
    return window_.updateLV(frame->image);
}

} // namespace solvane::liveview
