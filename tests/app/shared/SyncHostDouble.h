#pragma once

#include "app/bridge/CapabilitySyncHooks.h"

#include <utility>
#include <vector>

// The capability sync's host for tests: it counts the restore-record writes
// and the clears of the disconnection mark, keeps the check marks asked for
// in order, and answers quitting while `terminating` is set.
struct SyncHostDouble : solvane::bridge::UIManagerHost {
    void saveRestoreRecord() override { ++restoreSaves; }
    void clearDisconnectedCalled() override { ++disconnectionClears; }
    bool isTerminating() override { return terminating; }
    void setMenuCheck(solvane::bridge::SyncMenuItem item, bool on) override { checks.emplace_back(item, on); }

    int restoreSaves = 0;
    int disconnectionClears = 0;
    bool terminating = false;
    std::vector<std::pair<solvane::bridge::SyncMenuItem, bool>> checks;
};
