#pragma once

#include "app/settingsfile/apply/ApplyPort.h"
#include "app/settingsfile/codec/HsfCodec.h"

// Applies a camera-settings file that was read whole to the connected
// camera, value by value in file order, on the caller's thread (never the
// main thread): the camera name and the photo or movie mode first, the
// PC-mode lock taken when the camera was not locked and given back at the end,
// every value checked against the camera's current lists before it is
// written, the camera's fixed pauses kept, the controls shown again and
// "UpdateUINotif" posted at the end. The caller blocked the controls.
namespace solvane::settingsfile {

enum class HsfOutcome { applied, otherCamera, otherMode };

HsfOutcome applyHsf(const HsfFile& file, ApplyPort& port);

// The save folder named in a file, used only when it is an absolute path,
// written without ".." and without a hidden component (also where a link
// leads), to an existing folder the user owns (or the system does) and can
// write and others cannot; otherwise the reason it is not.
std::optional<std::string> refuseSaveFolder(const std::string& folder);

// The camera's pauses: after the exposure mode, after the focus mode, and
// the two short ones of bracketing and the recording zone.
inline constexpr std::chrono::milliseconds kExposureModePause {2000};
inline constexpr std::chrono::milliseconds kFocusModePause {3000};

} // namespace solvane::settingsfile
