#pragma once

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <optional>
#include <string>

// The live-view screen's information line (exposure mode, shutter, aperture,
// ISO in space-padded columns) and the remaining-capacity indicator beside it
// (card-slot icon and stills or movie time left), without Qt.
namespace solvane::liveview::controlstate {

struct InfoLineFacts {
    bool hasController = false;
    bool movieMode = false;                    // the controller is in movie mode
    std::optional<std::string> flickerShutter; // the controller's flicker-reduction speed, when it has one
    std::string aperturePrefix = "F";
    std::string isoPrefix = "ISO";
};

// Dashes in the same columns without a camera.
std::string liveViewInfoLine(const bridge::DeviceDetails* d, const InfoLineFacts& f);

struct RemainingLook {
    std::string icon; // empty: the indicator shows nothing
    std::string text; // shown after the icon and a space
    double fontSize = 18;
    // The movie time left as shown, which the model keeps for the shutter pane.
    std::optional<std::string> movieRemainText;
};

// `movieRemainMSec` is the camera's last live-view data's value (0 before its first frame).
RemainingLook remainingIndicator(const bridge::DeviceDetails* d, const InfoLineFacts& f, bool view150,
    std::uint32_t movieRemainMSec);

} // namespace solvane::liveview::controlstate
