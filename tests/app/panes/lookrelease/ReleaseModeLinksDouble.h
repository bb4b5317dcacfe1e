#pragma once

#include "app/panes/lookrelease/view/ReleaseModeVC.h"

#include <cstdint>
#include <utility>
#include <vector>

// The release-mode dialog's links as the tests give them: the last values
// handed to the record, and what the record held at each rewrite of its file.
struct ReleaseModeLinksDouble : solvane::settingpane::ReleaseModeLinks {
    void storeRestore(std::int32_t shots, std::int32_t seconds) override { restore = {shots, seconds}; }
    void saveRestore() override { saved.push_back(restore); }

    std::pair<std::int32_t, std::int32_t> restore {-1, -1};
    std::vector<std::pair<std::int32_t, std::int32_t>> saved;
};
