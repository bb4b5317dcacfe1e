#pragma once

#include "composition/LiveViewScreenComponent.h"

// The shot counter of multi-shot captures in the live-view screen's time
// field, after every shown frame and every refresh, outside movie mode.
namespace solvane::liveview {

class LiveViewScreen;
class LiveViewScreenContext;

class LiveViewImageCounter : public LiveViewScreenComponent {
public:
    LiveViewImageCounter(LiveViewScreen& screen, LiveViewScreenContext& context);

    void refresh() override { updateImageCounter(); }
    void updateImageCounter();

private:
    LiveViewScreen& screen_;
    LiveViewScreenContext& context_;
};

} // namespace solvane::liveview
