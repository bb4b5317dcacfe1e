#pragma once

#include <string_view>

// The live-view status indicators from a frame's header, without Qt: HDMI
// recording, temperature, and the shared live-view white-balance or view-mode
// icon. An indicator hides with the battery symbol.
namespace solvane::liveview::controlstate {

struct IndicatorLook {
    bool shown;
    std::string_view image; // empty: the image stays as it is
};

IndicatorLook hdmiRecLook(bool batteryHidden, int status);
IndicatorLook temperatureLook(bool batteryHidden, int status);
// `viewMode` applies while the camera can set its view mode outside movie mode;
// without a camera model the image stays.
IndicatorLook liveViewWBLook(bool batteryHidden, bool viewMode, int status, bool hasCamera, int viewModeIndex);

} // namespace solvane::liveview::controlstate
