#include "app/panes/chooser/DeviceSelectionOpener.h"

#include "app/shared/Constants.h"
#include "platform/notify/NotificationCenter.h"

namespace solvane::chooser {

DeviceSelectionOpener::DeviceSelectionOpener(
    panes::BaseViewController& pane, DeviceSelectionHost& host, camera::CameraLink& camera, bool view150)
    : pane_(pane)
    , host_(host)
    , camera_(camera)
    , view150_(view150)
{
}

DeviceSelectionOpener::~DeviceSelectionOpener() = default;

DeviceSelectionVC* DeviceSelectionOpener::showing() const
{
    panes::DetachedWindowController* window = pane_.popWindow();
    if (!window || !window->isVisible())
        return nullptr;
    return dynamic_cast<DeviceSelectionVC*>(window->content());
}

void DeviceSelectionOpener::cameraButtonAction(DeviceSelectionProtocol* delegate, platform::ui::Point sender)
{
    if (showing()) {
        pane_.popWindow()->close();
        return;
    }
    // A dialog still held beside the main window keeps a window the user
    // moved where it is; otherwise the chooser opens as if never moved.
    const panes::DetachedWindowController* window = pane_.popWindow();
    const bool keepPosition = window && window->hasContent();
    if (!keepPosition)
        pane_.clearDetachWindowMoved();
    // One chooser at a time: a second press while the first is on its way does nothing.
    if (pending_)
        return;
    pending_ = std::make_unique<DeviceSelectionVC>(deviceSelectionLayout(view150_), host_, camera_);
    pending_->deviceSelectionDelegate = delegate;
    host_.updateDeviceList([this, alive = life_.watch(), sender, keepPosition] {
        if (!alive() || !pending_)
            return;
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateDeviceListUINotif));
        pane_.addPopWindow(std::move(pending_), panes::DialogKind::Connection, sender, keepPosition);
    });
}

} // namespace solvane::chooser
