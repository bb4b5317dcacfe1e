#pragma once

#include "app/utilities/AppState.h"

#include <optional>

// Which look profile list applies, and which group of the look profile
// dropdown the current profile belongs to. `movieMode` is the facade's
// photo/movie state, absent while there is no facade.
namespace solvane::utilities {

// True when the HLG look profiles apply: in photo mode with tone mode 2, in
// movie mode when the selected file type's tone mode is "HLG".
bool showLookProfHLGToneModeAvalabile(const utilities::AppState& app, std::optional<bool> movieMode);

// Sets the connected model's dropdown group (0 default, 1 creative, 2 custom)
// from the first character of `device`'s current look profile, unless the
// user's choice for an unchanged profile stands.
void setLookProfileDefaultDropdown(utilities::AppState& app, std::optional<bool> movieMode,
    const bridge::DeviceDetails& device);

} // namespace solvane::utilities
