#pragma once

#include "composition/LiveViewScreenComponent.h"

// The information line and the remaining-capacity indicator of the live-view
// screen, rebuilt at every refresh (not per frame) from the camera model.
namespace solvane::liveview {

class LiveViewScreen;
class LiveViewScreenContext;

class LiveViewInfoLine : public LiveViewScreenComponent {
public:
    LiveViewInfoLine(LiveViewScreen& screen, LiveViewScreenContext& context);
    void updateInfoLabel();

protected:
    void refresh() override { updateInfoLabel(); }

private:
    LiveViewScreenContext& context_;
};

} // namespace solvane::liveview
