#pragma once

#include "app/model/DeviceDetailsTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The connection pane's lower section: what the camera records and where it
// goes, as up to two rows (icon, type word, destination, detail) and the
// movie frame size. Plain functions; every call works out the whole section.
namespace solvane::connection {

struct FormatSummaryFacts {
    const bridge::DeviceDetails* camera = nullptr;
    bool movieMode = false;        // a controller in movie mode
    bool rawToComputer = false;    // the restore record: RAW files of RAW + JPEG go to the computer too
    bool moviesToComputer = false; // the restore record: movie files go to the computer too
    int fileFormat = 3;            // utilities::FileFormateType of the camera's quality
    bool rawJpegQuality = false;   // the quality is one of the RAW + JPEG ones
    std::string pcButtonTitle;     // the destination button's current title
};

// What each control takes: an absent text or visibility stays as it was.
struct FormatSummaryLook {
    std::optional<std::string> rawTitle, rawDestination, rawDetails;
    std::optional<std::string> jpgTitle, jpgDestination, jpgDetails;
    std::optional<std::string> movieSize;
    std::optional<bool> rawIconShown, jpgIconShown, jpgTitleShown, jpgDestinationShown, jpgDetailsShown;
    std::optional<bool> movieSizeShown;
};

using Localized = std::function<std::string(std::string_view key)>;

FormatSummaryLook formatSummary(const FormatSummaryFacts& f, const Localized& localized);
// "MOV", "MP4" or "HVX" by the movie file type; empty without a camera or a list.
std::string videoFileTypeWord(const bridge::DeviceDetails* camera);

} // namespace solvane::connection
