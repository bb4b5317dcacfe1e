#pragma once

#include <cstdint>

namespace solvane::bridge {

// A shooting request of the interface.
struct ShootingInfo {
    std::int32_t shootingType = 1; // 3 interval, 5 bulb or time, 6 bulb interval, 7 focus shift, 8 pixel shift
    std::uint32_t bulbTime = 0;
    std::uint32_t numberOfShots = 1;
    std::uint32_t delay = 0;
    std::uint32_t interval = 0;
    bool flag = false;
};

} // namespace solvane::bridge
