#include "LookProfileLists.h"
#include "DeviceDetails.h"

#include "ValueLabels.h"

namespace solvane::utilities {

namespace {

using bridge::DeviceDetails;

bool hasEntries(const std::shared_ptr<bridge::TitleList>& list) { return list && !list->empty(); }

// The tone-mode list and index that belong to a movie file type; none for a
// type without tone modes.
struct ToneModeOf {
    std::string_view fileType;
    bridge::TitleListMember list;
    bridge::IntMember index;
};
const ToneModeOf kToneModes[] = {
    {VideoSettingMovieFileType::h265_8bit_MOV, &DeviceDetails::movieH265ToneModeArray,
        &DeviceDetails::movieH265ToneModeCurrentIndex},
    {VideoSettingMovieFileType::H265_10bit_MOV, &DeviceDetails::movieH265ToneModeArray,
        &DeviceDetails::movieH265ToneModeCurrentIndex},
    {VideoSettingMovieFileType::HRaw_12bit_HVX, &DeviceDetails::movieHRaw12bitToneModeArray,
        &DeviceDetails::movieHRaw12bitToneModeCurrentIndex},
    {VideoSettingMovieFileType::ProRes422HQ_10bit_MOV, &DeviceDetails::movieProResToneModeArray,
        &DeviceDetails::movieProResToneModeCurrentIndex},
    {VideoSettingMovieFileType::ProResRawHQ_12bit_MOV, &DeviceDetails::movieProResRawHq12bitToneModeArray,
        &DeviceDetails::movieProResRawHq12bitToneModeCurrentIndex},
};

std::int32_t dropdownGroupOf(const std::string& title)
{
    if (title.empty())
        return 0;
    switch (title.front()) {
    case '1': return 1;
    case '2':
    case '3': return 2;
    default: return 0;
    }
}

} // namespace

bool showLookProfHLGToneModeAvalabile(const utilities::AppState& app, std::optional<bool> movieMode)
{
    const auto camera = app.connectedDeviceDetails;
    if (!camera || !movieMode)
        return false;
    if (!*movieMode)
        return hasEntries(camera->lookProfileHlgArray) && camera->toneModeCurrentIndex == 2;
    if (!hasEntries(camera->lookProfileHlgArray) || !hasEntries(camera->movieFileTypeArray))
        return false;
    const std::string fileType = DeviceDetails::titleAt(camera->movieFileTypeArray, camera->movieFileTypeCurrentIndex);
    for (const ToneModeOf& tone : kToneModes)
        if (fileType == tone.fileType) {
            const auto& list = (*camera).*tone.list;
            return hasEntries(list) && DeviceDetails::titleAt(list, (*camera).*tone.index) == MovieToneModeType::movieToneMode_HLG;
        }
    return false;
}

void setLookProfileDefaultDropdown(utilities::AppState& app, std::optional<bool> movieMode, const DeviceDetails& device)
{
    if (!movieMode)
        return;
    // Each write goes to the model connected at that moment, if any.
    auto setDropDown = [&app](std::int32_t group) {
        if (const auto camera = app.connectedDeviceDetails)
            camera->edit().lookProfileDropDownIndex = group;
    };
    if (showLookProfHLGToneModeAvalabile(app, movieMode) || !hasEntries(device.lookProfileArray)) {
        setDropDown(0);
        return;
    }
    if (device.lookProfilePerviousIndex == device.lookProfileCurrentIndex && app.isLookProfileChanged)
        return;
    if (const auto camera = app.connectedDeviceDetails)
        camera->edit().lookProfilePerviousIndex = camera->lookProfileCurrentIndex;
    setDropDown(dropdownGroupOf(DeviceDetails::titleAt(device.lookProfileArray, device.lookProfileCurrentIndex)));
}

} // namespace solvane::utilities
