#pragma once

#include "app/liveview/component/LiveViewScreenComponent.h"

// The information line and the remaining-capacity indicator of the live-view
// screen, rebuilt at every refresh (not per frame) from the camera model.
namespace solvane::liveview {

class LiveViewScreenBase;
class LiveViewScreenContext;

class LiveViewInfoLine : public LiveViewScreenComponent {
public:
    LiveViewInfoLine(LiveViewScreenBase& screen, LiveViewScreenContext& context);
    void updateInfoLabel();

protected:
    void refresh() override { updateInfoLabel(); }

private:
    LiveViewScreenContext& context_;
};

} // namespace solvane::liveview
