#pragma once

#include "composition/LiveViewScreenComponent.h"

// Spot white balance on the live-view screen: the spot button switches the
// camera's mode off the main thread, and the screen's and the camera model's
// flags, the other panes and the measuring spot follow only what the camera
// took. Each frame's measurement state gives the outcome the spot shows.
// The mode never outlives what it needs: it goes off when live view stops,
// when the button becomes disabled and when the screen closes.
namespace solvane::liveview {

class LiveViewScreen;
class LiveViewScreenContext;

class LiveViewSpotWhiteBalance : public LiveViewScreenComponent {
public:
    LiveViewSpotWhiteBalance(LiveViewScreen& screen, LiveViewScreenContext& context);
    ~LiveViewSpotWhiteBalance() override;

    void frameShown() override;
    void liveViewStopped() override;

    void showSpotWBButtonAction();
    // True from a press until the camera's answer is applied.
    bool switching() const { return switching_ > 0; }

private:
    void applyAnswer(bool wasOn, bool written);
    // Asks for the switch-off unless one is on its way.
    void switchOff();
    LiveViewScreen& screen_;
    LiveViewScreenContext& context_;
    int switching_ = 0;
};

} // namespace solvane::liveview
