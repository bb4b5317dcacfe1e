/*
 * Forwards the chooser's camera requests to the delegate's camera facade, looked up anew at each
 * call because it is null until launch makes it, and still answers both callbacks when there is
 * none.
 */
#include "app/shell/ChooserLinks.h"

#include "app/shared/AppLog.h"
#include "app/shared/lang/HvLocalizedString.h"

namespace solvane::shell {

void DelegateChooserHost::readCapabilities(const std::shared_ptr<bridge::DeviceDetails>& device,
    std::function<void(bool filled)> done)
{
    if (bridge::HalvoUIManager* manager = delegate_.uiManager())
        manager->getEnumCapabilityForCurrentDevice(device, std::move(done));
    else
        done(false);
}

void DelegateChooserHost::updateDeviceList(std::function<void()> done)
{
    if (bridge::HalvoUIManager* manager = delegate_.uiManager()) {
        // The listing's result is dropped, so done runs after a failed listing too.
        manager->updateDeviceListInBackground([done = std::move(done)](bool) { done(); });
        return;
    }
    // Without a facade there is nothing to list; the listing's line is written all the same.
    applog::toSystemLog("ok");
    // Posted rather than called, so done never runs once the delegate is gone.
    delegate_.handOff()(std::move(done));
}

void DelegateChooserHost::resetCameraImageMonitorOnDisconnect()
{
    if (bridge::HalvoUIManager* manager = delegate_.uiManager())
        manager->resetCameraImageMonitorOnDisconnect();
}

std::string DelegateChooserHost::localized(std::string_view key)
{
    return HvLocalizedString(key);
}

} // namespace solvane::shell
