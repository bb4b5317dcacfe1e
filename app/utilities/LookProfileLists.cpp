/*
 * Decides whether the HLG look profiles apply and moves the look-profile dropdown to the group of
 * the current profile. Setting the dropdown first asks the HLG check, which answers for the camera
 * connected in the application state, while the profile list and the indexes compared come from
 * the device passed in. The writes then go to the connected model, and nothing here checks that it
 * is the same object as that device.
 */
#include "app/utilities/LookProfileLists.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/MovieDetails.h"

#include "app/shared/ValueLabels.h"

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
// The two H.265 types share one list and index. A file type that is not in this table gets false
// from the HLG check in movie mode, so a new type with tone modes needs a row.
const ToneModeOf kToneModes[] = {
    {VideoSettingMovieFileType::h265_8bit_MOV, bridge::fields::movieH265ToneModeArray,
        bridge::fields::movieH265ToneModeCurrentIndex},
    {VideoSettingMovieFileType::H265_10bit_MOV, bridge::fields::movieH265ToneModeArray,
        bridge::fields::movieH265ToneModeCurrentIndex},
    {VideoSettingMovieFileType::HRaw_12bit_HVX, bridge::fields::movieHRaw12bitToneModeArray,
        bridge::fields::movieHRaw12bitToneModeCurrentIndex},
    {VideoSettingMovieFileType::ProRes422HQ_10bit_MOV, bridge::fields::movieProResToneModeArray,
        bridge::fields::movieProResToneModeCurrentIndex},
    {VideoSettingMovieFileType::ProResRawHQ_12bit_MOV, bridge::fields::movieProResRawHq12bitToneModeArray,
        bridge::fields::movieProResRawHq12bitToneModeCurrentIndex},
};

// Just the first character counts: "2" and "3" share group 2, and titles starting with anything
// but 1, 2 or 3 fall into group 0.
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
    // Photo mode looks at the tone mode's index, not at its title as movie mode does.
    if (!*movieMode)
        return hasEntries(camera->colour().lookProfileHlgArray) && camera->movie().toneModeCurrentIndex == 2;
    if (!hasEntries(camera->colour().lookProfileHlgArray) || !hasEntries(camera->movie().movieFileTypeArray))
        return false;
    const std::string fileType
        = DeviceDetails::titleAt(camera->movie().movieFileTypeArray, camera->movie().movieFileTypeCurrentIndex);
    for (const ToneModeOf& tone : kToneModes)
        if (fileType == tone.fileType) {
            const auto& list = tone.list(*camera);
            return hasEntries(list)
                && DeviceDetails::titleAt(list, tone.index(*camera)) == MovieToneModeType::movieToneMode_HLG;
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
            camera->edit().colour().lookProfileDropDownIndex = group;
    };
    if (showLookProfHLGToneModeAvalabile(app, movieMode) || !hasEntries(device.colour().lookProfileArray)) {
        setDropDown(0);
        return;
    }
    // This test must come before the write below: when device is the connected model, that write
    // makes the two indexes equal.
    if (device.colour().lookProfilePerviousIndex == device.colour().lookProfileCurrentIndex && app.isLookProfileChanged)
        return;
    if (const auto camera = app.connectedDeviceDetails)
        camera->edit().colour().lookProfilePerviousIndex = camera->colour().lookProfileCurrentIndex;
    setDropDown(dropdownGroupOf(
        DeviceDetails::titleAt(device.colour().lookProfileArray, device.colour().lookProfileCurrentIndex)));
}

} // namespace solvane::utilities
