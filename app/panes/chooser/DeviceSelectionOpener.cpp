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

void DeviceSelectionOpener::cameraButtonAction(
    DeviceSelectionProtocol* delegate, platform::ui::Point sender, bool keepPosition, std::function<void()> shown)
{
    if (showing()) {
        pane_.popWindow()->close();
        return;
    }
    // Each press makes its chooser; the lists come back in turn and each
    // shows the oldest chooser still waiting.
    pending_.push_back(std::make_unique<DeviceSelectionVC>(deviceSelectionLayout(view150_), host_, camera_));
    pending_.back()->deviceSelectionDelegate = delegate;
    host_.updateDeviceList([this, alive = life_.watch(), sender, keepPosition, shown = std::move(shown)] {
        if (!alive() || pending_.empty())
            return;
        std::unique_ptr<DeviceSelectionVC> chooser = std::move(pending_.front());
        pending_.pop_front();
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateDeviceListUINotif));
        pane_.addPopWindow(std::move(chooser), panes::DialogKind::Connection, sender, keepPosition);
        if (shown)
            shown();
    });
}

} // namespace solvane::chooser
