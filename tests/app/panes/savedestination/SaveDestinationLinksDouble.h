#pragma once

#include "app/panes/savedestination/view/PCSelectionVC.h"

#include <cstdint>
#include <vector>

// The save-destination dialog's links as the tests give them: every value
// handed on after the camera read it back.
struct SaveDestinationLinksDouble : solvane::settingpane::SaveDestinationLinks {
    void stored(std::int32_t readBack) override { values.push_back(readBack); }

    std::vector<std::int32_t> values;
};
