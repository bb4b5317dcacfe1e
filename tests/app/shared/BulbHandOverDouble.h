#pragma once

#include "app/panes/shutteraperture/ShutterSpeed.h"
#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A shutter-speed dialog's hand-over for tests: it keeps every bulb mark,
// the last duration and restore fields, the undo entries, the flicker moves
// and the counted features. A flicker move is answered by `flicker` when the
// test sets it (the camera's record after the move), then "UpdateUINotif" is
// posted as the road posts it; else never.
struct BulbHandOverDouble : solvane::shutteraperture::BulbHandOver {
    struct Undo {
        std::int32_t setting;
        std::int32_t seconds;
        std::string notification;
        friend bool operator==(const Undo&, const Undo&) = default;
    };
    void setBulbShoot(bool bulb) override
    {
        bulbs.push_back(bulb);
        isBulb = bulb;
    }
    bool isBulbShoot() const override { return isBulb; }
    void setBulbDuration(std::uint32_t s) override { seconds = s; }
    void storeRestore(std::int64_t minutes, std::int64_t s) override { restore = {minutes, s}; }
    void registerUndo(std::int32_t setting, std::int32_t s, const std::string& notification) override
    {
        undo.push_back({setting, s, notification});
    }
    void moveFlicker(solvane::shutteraperture::FlickerMove move,
        std::function<void(const solvane::bridge::HvTROVStringStep&)> readBack) override
    {
        moves.push_back(move);
        if (!flicker)
            return;
        readBack(flicker(move));
        // As the road's step does after its hand-back.
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    }
    void countUsage(std::int32_t feature) override { counted.push_back(feature); }

    std::function<solvane::bridge::HvTROVStringStep(solvane::shutteraperture::FlickerMove)> flicker;
    std::vector<bool> bulbs;
    // The application's bulb flag: the last mark, or what a test sets as another writer of it.
    bool isBulb = false;
    std::uint32_t seconds = 0;
    std::pair<std::int64_t, std::int64_t> restore {-1, -1};
    std::vector<Undo> undo;
    std::vector<solvane::shutteraperture::FlickerMove> moves;
    std::vector<std::int32_t> counted;
};
