#pragma once

#include "app/panes/lookrelease/view/LookProfileVC.h"

#include <functional>
#include <string>
#include <string_view>

// The look-profile dialog's host as the tests give it: the HLG mode the
// test sets, counts of the default-group and group-choice calls, and each
// label as its own title unless the test gives titles.
struct LookProfileHostDouble : solvane::settingpane::LookProfileHost {
    bool hlgMode() override { return hlg; }
    void setDefaultDropdown() override { ++defaultDropdowns; }
    void groupChosen() override { ++groupsChosen; }
    std::string titleOf(std::string_view label) override { return titles ? titles(label) : std::string(label); }

    bool hlg = false;
    int defaultDropdowns = 0;
    int groupsChosen = 0;
    std::function<std::string(std::string_view label)> titles;
};
