#pragma once

#include "app/utilities/AppState.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <utility>

namespace intervaltest {

// The newest undo entry's number and value as the menu reads it, taken off
// the list; every entry of the timer names its one notification.
inline std::pair<std::int32_t, std::int64_t> newestUndo(solvane::utilities::AppState& app)
{
    using solvane::utilities::ChangeRecord;
    auto e = app.undoRedo.takeUndo();
    if (!e || !std::holds_alternative<ChangeRecord>(*e))
        return {-1, -1};
    const auto& r = std::get<ChangeRecord>(*e);
    EXPECT_EQ(r.notificationName, "undointervalShootOnOffNotif");
    if (const auto* i = std::any_cast<std::int32_t>(&r.Value))
        return {r.Cap, *i};
    return {r.Cap, std::any_cast<std::int64_t>(r.Value)};
}

} // namespace intervaltest
