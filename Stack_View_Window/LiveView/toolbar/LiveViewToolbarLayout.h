#pragma once

#include "UpperBarWidthLayout.h"
#include "composition/LiveViewScreenComponent.h"

// The upper bar's fit to the window on every "DragLiveView" (each resize and
// the end of each refresh): the overflow panel closes, the first toggles fold
// into the overflow menu by the room the window leaves, and folded or hidden
// controls stop taking the keyboard focus. The overflow menu's items follow
// their toggles' enabled state, so the menu sends only what the bar would.
namespace solvane::liveview {

class LiveViewScreen;
class LiveViewScreenContext;

class LiveViewToolbarLayout : public LiveViewScreenComponent {
public:
    LiveViewToolbarLayout(LiveViewScreen& screen, LiveViewScreenContext& context);

    void refresh() override;
    // One pass at the bar's current size.
    void dragLiveView();
    const toolbar::UpperBarLayout& layout() const { return layout_; }

private:
    void apply();
    LiveViewScreen& screen_;
    LiveViewScreenContext& context_;
    toolbar::UpperBarLayout layout_;
};

} // namespace solvane::liveview
