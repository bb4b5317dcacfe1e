/*
 * Translates between list positions and camera indexes through one vector, refusing whatever it
 * does not hold.
 */
#include "app/panes/settingpane/SettingTypes.h"

#include <algorithm>

namespace solvane::settingpane {

DisplayList DisplayList::whole(std::int32_t count)
{
    std::vector<CameraIndex> indexes;
    // A zero or negative count gives an empty list.
    for (std::int32_t i = 0; i < count; ++i)
        indexes.push_back(CameraIndex {i});
    return DisplayList(std::move(indexes));
}

std::optional<CameraIndex> DisplayList::cameraIndexAt(ListPosition p) const
{
    if (p.value < 0 || p.value >= count())
        return std::nullopt;
    return indexes_[static_cast<std::size_t>(p.value)];
}

std::optional<ListPosition> DisplayList::positionOf(CameraIndex i) const
{
    // The search runs from the front, so a repeated camera index answers with its first position.
    const auto it = std::find(indexes_.begin(), indexes_.end(), i);
    if (it == indexes_.end())
        return std::nullopt;
    return ListPosition {static_cast<std::int32_t>(it - indexes_.begin())};
}

} // namespace solvane::settingpane
