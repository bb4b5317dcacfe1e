#pragma once

#include "app/camera/CameraRoad.h"

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

// Keyed lists as a read brings them back: the camera's titles without its
// special entries, each with its camera index. Every write that reads a
// keyed setting back rebuilds its list from here.
namespace solvane::settingpane {

// The camera's titles as a keyed list without its special titles, each entry
// its camera index (decimal text) under `indexKey` and its title under `valueKey`.
std::shared_ptr<bridge::KeyedList> keyedTitles(const bridge::TitleList& titles, std::string_view indexKey,
    std::string_view valueKey, std::initializer_list<std::string_view> leftOut);
// Whether a special title is in the camera's list and where (0 when it is not).
struct SpecialEntry {
    bool found = false;
    std::int32_t index = 0;
};
SpecialEntry specialEntry(const bridge::TitleList& titles, std::string_view title);
// The shutter list read back with a write: the keyed list and where "Bulb"
// and "Time" stand, from the first read's titles (a failed read leaves an
// empty list).
std::function<void(bridge::DeviceDetails&)> shutterListReadAfter(
    camera::CameraWriter&, const std::vector<camera::ReadValue>& values);

} // namespace solvane::settingpane
