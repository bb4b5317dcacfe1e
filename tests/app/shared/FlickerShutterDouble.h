#pragma once

#include "app/panes/shutteraperture/ShutterSpeed.h"
#include "app/shared/Constants.h"

#include <optional>
#include <string>

// The bridge's flicker-reduction speed as a test gives it: "1/0.0", a camera
// that offers none, until the test sets another text; none: no bridge.
struct FlickerShutterDouble : solvane::shutteraperture::FlickerShutterSource {
    std::optional<std::string> flickerShutter() override { return text; }
    std::optional<std::string> text = std::string(Constants::Flicker_Shutter_Error_Str);
};
