#pragma once

#include "composition/LiveViewScreenComponent.h"

// The live-view screen's status indicators, set from each shown frame's
// header snapshot: the microphone levels (kept in the camera model for the
// other panes, which hear "Live_View_DataToMainUINotif"), HDMI recording,
// temperature, and the live-view white-balance or view-mode icon.
namespace solvane::liveview {

class LiveViewScreen;
class LiveViewScreenContext;

class LiveViewIndicators : public LiveViewScreenComponent {
public:
    LiveViewIndicators(LiveViewScreen& screen, LiveViewScreenContext& context);

    void setIndicators();
    void setAudioMicLevel(int left, int leftPeak, int right, int rightPeak);
    void setHDMIRecStatus(int status);
    void setLiveTemperatureStatus(int status);
    void setLVWB(int status);

private:
    bool viewModeApplies() const;
    LiveViewScreenContext& context_;
};

} // namespace solvane::liveview
