#pragma once

#include "app/liveview/component/LiveViewScreenComponent.h"
#include "app/liveview/component/LiveViewScreenParts.h"

// Spot white balance on the live-view screen: the spot button switches the
// camera's mode off the main thread, and the screen's and the camera model's
// flags, the other panes and the measuring spot follow only what the camera
// took. Each frame's measurement state gives the outcome the spot shows.
// The mode never outlives what it needs: it goes off ahead of a live-view
// stop, once live view has stopped, when the button becomes disabled and when
// the screen ends without a stop.
namespace solvane::liveview {

class LiveViewScreenBase;
class LiveViewScreenContext;

class LiveViewSpotWhiteBalance : public LiveViewScreenComponent, public SpotWhiteBalancePart {
public:
    LiveViewSpotWhiteBalance(LiveViewScreenBase& screen, LiveViewScreenContext& context);
    // After each frame: the measurement's result from the frame's state.
    void drawSpotWBResult() override;
    ~LiveViewSpotWhiteBalance() override;

    void liveViewStopping() override;
    void liveViewStopped() override;

    void showSpotWBButtonAction() override;
    // True from a press until the camera's answer is applied.
    bool switching() const { return switching_ > 0; }

private:
    void applyAnswer(bool wasOn, bool written);
    // Asks for the switch-off unless one is on its way.
    void switchOff();
    LiveViewScreenBase& screen_;
    LiveViewScreenContext& context_;
    int switching_ = 0;
};

} // namespace solvane::liveview
