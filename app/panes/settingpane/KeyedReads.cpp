#include "app/panes/settingpane/KeyedReads.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"

#include "app/shared/Constants.h"

#include <algorithm>

namespace solvane::settingpane {

std::shared_ptr<bridge::KeyedList> keyedTitles(const bridge::TitleList& titles, std::string_view indexKey,
    std::string_view valueKey, std::initializer_list<std::string_view> leftOut)
{
    auto out = std::make_shared<bridge::KeyedList>();
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (std::find(leftOut.begin(), leftOut.end(), titles[i]) == leftOut.end())
            out->push_back({{std::string(indexKey), std::to_string(i)}, {std::string(valueKey), titles[i]}});
    return out;
}

SpecialEntry specialEntry(const bridge::TitleList& titles, std::string_view title)
{
    SpecialEntry e;
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == title)
            e = {true, static_cast<std::int32_t>(i)};
    return e;
}

std::function<void(bridge::DeviceDetails&)> shutterListReadAfter(
    camera::CameraWriter&, const std::vector<camera::ReadValue>& values)
{
    const auto titles = !values.empty() && values.front().list ? values.front().list
                                                               : std::make_shared<bridge::TitleList>();
    return [titles](bridge::DeviceDetails& d) {
        const SpecialEntry bulb = specialEntry(*titles, "Bulb");
        const SpecialEntry time = specialEntry(*titles, "Time");
        auto& e = d.edit().exposure();
        e.isBulbFound = bulb.found;
        e.shutterBulbIndex = bulb.index;
        e.isTimeFound = time.found;
        e.shutterTimeIndex = time.index;
        e.shutterSettingsArray = keyedTitles(*titles, Constants::shutterIndexKey, Constants::shuttervalueKey, {"Bulb", "Time"});
    };
}

} // namespace solvane::settingpane
