#pragma once

#include "app/panes/shutter/ShutterPaneEvents.h"

// The shutter pane's stop button and its photo and movie selection.
namespace solvane::panes {

class PaneActions {
public:
    explicit PaneActions(PaneEventHost& host) : host_(host) { }

    // The stop button: cancels on a background queue, then clears the flags.
    void stop();
    // The photo (0) or movie (1) selection. A switch the camera refuses
    // changes nothing; an accepted one re-reads the new side's settings.
    void selectMode(std::int32_t index);

private:
    PaneEventHost& host_;
};

} // namespace solvane::panes
