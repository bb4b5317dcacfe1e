#pragma once

#include "app/liveview/component/LiveViewScreenComponent.h"
#include "app/liveview/component/LiveViewScreenParts.h"

// The shot counter of multi-shot captures in the live-view screen's time
// field, after every shown frame and every refresh, outside movie mode.
namespace solvane::liveview {

class LiveViewScreenBase;
class LiveViewScreenContext;

class LiveViewImageCounter : public LiveViewScreenComponent, public ImageCounterPart {
public:
    LiveViewImageCounter(LiveViewScreenBase& screen, LiveViewScreenContext& context);

    void refresh() override;
    void updateImageCounter() override;

private:
    LiveViewScreenBase& screen_;
    LiveViewScreenContext& context_;
};

} // namespace solvane::liveview
