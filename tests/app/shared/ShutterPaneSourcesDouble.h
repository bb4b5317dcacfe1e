#pragma once

#include "app/panes/shutter/ShutterPaneView.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// What a shutter pane's view reads in tests: no camera, an empty information
// context, autofocus 0 and every key as its own text, unless the test gives
// its own answer.
struct ShutterPaneSourcesDouble : solvane::panes::ShutterPaneView::Sources {
    std::shared_ptr<solvane::panes::DeviceDetails> camera() override { return cameraIs ? cameraIs() : nullptr; }
    solvane::panes::InfoContext info() override { return infoIs ? infoIs() : solvane::panes::InfoContext {}; }
    int autofocus() override { return autofocusIs ? autofocusIs() : 0; }
    std::string localized(std::string_view key) override { return textOf ? textOf(key) : std::string(key); }

    std::function<std::shared_ptr<solvane::panes::DeviceDetails>()> cameraIs;
    std::function<solvane::panes::InfoContext()> infoIs;
    std::function<int()> autofocusIs;
    std::function<std::string(std::string_view key)> textOf;
};
