#pragma once

#include "app/panes/bracketing/Bracketing.h"

#include <cstdint>
#include <functional>

// The bracketing refresh's facts as the tests give them: a setting is
// settable when `settable` says so (none when unset), shooting as `going` says.
struct BracketingFactsDouble : solvane::settingpane::BracketingFacts {
    bool canSet(std::int32_t setting) override { return settable && settable(setting); }
    bool shootingGoing() override { return going; }

    std::function<bool(std::int32_t setting)> settable;
    bool going = false;
};
