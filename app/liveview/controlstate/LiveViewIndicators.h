#pragma once

#include "app/liveview/component/LiveViewScreenComponent.h"
#include "app/liveview/component/LiveViewScreenParts.h"

// The live-view screen's status indicators, set from each shown frame's
// header snapshot: the microphone levels (kept in the camera model for the
// other panes, which hear "Live_View_DataToMainUINotif"), HDMI recording,
// temperature, and the live-view white-balance or view-mode icon.
namespace solvane::liveview {

class LiveViewScreenBase;
class LiveViewScreenContext;

class LiveViewIndicators : public LiveViewScreenComponent, public IndicatorsPart {
public:
    LiveViewIndicators(LiveViewScreenBase& screen, LiveViewScreenContext& context);

    void setIndicators() override;
    void liveViewStopped() override;
    void setAudioMicLevel(int left, int leftPeak, int right, int rightPeak);
    void setHDMIRecStatus(int status) override;
    void setLiveTemperatureStatus(int status) override;
    void zeroMicrophoneMeter() override;
    void setLVWB(int status) override;

private:
    bool viewModeApplies() const;
    LiveViewScreenContext& context_;
};

} // namespace solvane::liveview
