#pragma once

#include "app/panes/common/DetachedWindowController.h"

#include "app/model/DeviceDetails.h"

#include <memory>

// A detached window's host as the tests give it: the main window and the
// camera model the test holds (none by default), and no focus-shift pop-up
// unless the test shows one.
struct DetachedWindowHostDouble : solvane::panes::DetachedWindowHost {
    QWidget* mainWindow() override { return main; }
    std::shared_ptr<solvane::bridge::DeviceDetails> camera() override { return model ? model() : nullptr; }
    bool focusShiftPopUpShowing() override { return focusShiftPopUp; }

    QWidget* main = nullptr;
    // Read at each use, as the application's connected model is.
    std::function<std::shared_ptr<solvane::bridge::DeviceDetails>()> model;
    bool focusShiftPopUp = false;
};
