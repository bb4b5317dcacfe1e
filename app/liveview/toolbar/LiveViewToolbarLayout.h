#pragma once

#include "app/liveview/component/LiveViewScreenComponent.h"
#include "app/liveview/component/LiveViewScreenParts.h"
#include "app/liveview/toolbar/UpperBarWidthLayout.h"

// The upper bar's fit to the window on every "DragLiveView" (each resize and
// the end of each refresh): the overflow panel closes, the first toggles fold
// into the overflow menu by the room the window leaves, and folded or hidden
// controls stop taking the keyboard focus. The overflow menu's items follow
// their toggles' enabled state, so the menu sends only what the bar would.
namespace solvane::liveview {

class LiveViewScreenBase;
class LiveViewScreenContext;

class LiveViewToolbarLayout : public LiveViewScreenComponent, public ToolbarPart {
public:
    LiveViewToolbarLayout(LiveViewScreenBase& screen, LiveViewScreenContext& context);
    // The overflow arrow's place at set-up, by the window's width.
    void setDefaultForwardButtonState() override;

    // One pass at the bar's current size; every "DragLiveView" (each resize,
    // the end of each refresh).
    void dragLiveView() override;
    const toolbar::UpperBarLayout& layout() const { return layout_; }

private:
    void apply();
    LiveViewScreenBase& screen_;
    LiveViewScreenContext& context_;
    toolbar::UpperBarLayout layout_;
};

} // namespace solvane::liveview
