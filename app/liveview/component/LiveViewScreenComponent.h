#pragma once

// A part of the live-view screen (focus, frames, overlays, rotation, toolbar,
// control state). It is made with the screen and the screen's context, fills
// the screen's named hooks it owns in its constructor, and hears the events
// every component shares below. Main thread only.
namespace solvane::liveview {

class LiveViewScreenComponent {
public:
    virtual ~LiveViewScreenComponent() = default;
    // A delivered frame is now on screen: the context's frame and header are it.
    virtual void frameShown() { }
    // Every refresh of the screen, after the control rules and the on or off look.
    virtual void refresh() { }
    // Live view stopped or went off: what belonged to the frames goes.
    virtual void liveViewStopped() { }
};

} // namespace solvane::liveview
