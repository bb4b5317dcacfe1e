#pragma once

#include "AppState.h"
#include "CapabilitySyncHooks.h"

// The capability sync's hooks that the utilities answer: the connection
// sound, the look-profile dropdown's group and the RAW+JPEG check, each over
// the application state given, which must outlive the sync.
namespace solvane::utilities {

bridge::CapabilitySyncHooks capabilitySyncHooks(AppState& app);

} // namespace solvane::utilities
