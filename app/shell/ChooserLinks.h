#pragma once

#include "AppDelegate.h"
#include "DeviceSelectionLinks.h"
#include "HalvoUIManager.h"

#include <functional>

// The camera chooser wired to the application: the shell hands it its
// delegate's services and the capability sync, so the chooser names neither.
namespace solvane::shell {

// The chooser's side of the capability sync.
chooser::CapabilitySync capabilitySyncOf(bridge::HalvoUIManager& manager);

// The links to the application's delegate (after its launch has made the
// camera facade); `closeLiveViewWindow` closes the live-view window when it shows.
chooser::DeviceSelectionLinks deviceSelectionLinks(AppDelegate& delegate, std::function<void()> closeLiveViewWindow);

} // namespace solvane::shell
