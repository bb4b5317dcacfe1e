/*
 * Turns one snapshot of the camera's settings and the application's flags into the texts and
 * visibilities of the format section. formatSummary takes one of three ways: without a camera it
 * blanks the section, in movie mode it fills row 1 and the frame size, and otherwise stillRows
 * fills one row or two. The detail helpers read a list and its current index from the camera's
 * record, and a missing or empty list gives an empty part. Nothing is kept between calls, so a
 * field left unset means that the control keeps what an earlier call gave it.
 */
#include "app/panes/connection/FormatSummaryRules.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/MovieDetails.h"

#include "app/shared/ValueLabels.h"
#include "app/shared/ValueTitles.h"
#include "app/utilities/NamingTypes.h"

#include <array>
#include <utility>

namespace solvane::connection {

namespace {

using bridge::DeviceDetails;
using Titles = HalvoUIManagerTitles;

// A null list and an empty one count alike, as a setting without choices; the callers test this
// before they use an index.
bool has(const std::shared_ptr<bridge::TitleList>& list) { return list && !list->empty(); }

// The label at the index; an index outside the list gives no label.
std::string labelAt(const std::shared_ptr<bridge::TitleList>& list, std::int32_t index)
{
    return DeviceDetails::titleAt(list, index);
}

// Joins size, bit depth and compression. Each part may be empty on its own, and the separators
// depend on which parts there are.
std::string rawDetails(const DeviceDetails& d)
{
    std::string size;
    if (has(d.image().rawImageSizeArray)) {
        constexpr std::array<const char*, 3> letters {"L", "M", "S"};
        // An index outside the three letters leaves the size empty, which leads to the form
        // without a comma below.
        if (d.image().rawImageSizeCurrentIndex >= 0 && d.image().rawImageSizeCurrentIndex < 3)
            size = letters[static_cast<std::size_t>(d.image().rawImageSizeCurrentIndex)];
    }
    std::string bits, compression;
    // The bit depth is looked at only together with a compression list. A bit mode other than 0 or
    // 1 leaves the depth empty while the compression is still named.
    if (has(d.image().compressRAWExArray)) {
        if (d.image().compressRAWBitMode == 0)
            bits = Titles::setImageSettingsBitTypeTitle(CompressRAWBitModeType::compressRAWBitMode_12bit);
        else if (d.image().compressRAWBitMode == 1)
            bits = Titles::setImageSettingsBitTypeTitle(CompressRAWBitModeType::compressRAWBitMode_14bit);
        compression = Titles::setImageSettingsCompressedMethodTypeTitle(
            labelAt(d.image().compressRAWExArray, d.image().compressRAWExIndex));
    }
    if (size.empty())
        return bits + " " + compression;
    // The comma goes before the first word there is; the blank stays where the pattern has it.
    if (!bits.empty())
        bits = ", " + bits;
    else if (!compression.empty())
        compression = ", " + compression;
    // With size "M", depth "B" and compression "C" this gives "M, B C"; without the depth it gives
    // "M , C", and with the size alone "M" and a trailing blank.
    return size + bits + " " + compression;
}

// Unlike the RAW size, no index leaves this blank once there is a list: everything but 0 and 1
// reads "S".
std::string jpegSize(const DeviceDetails& d)
{
    if (!has(d.image().imageSizeArray))
        return {};
    return d.image().imageSizeCurrentIndex == 0 ? "L" : d.image().imageSizeCurrentIndex == 1 ? "M" : "S";
}

std::string jpegDetails(const DeviceDetails& d)
{
    const std::string quality = has(d.image().fileTypeArray) ? Titles::setCompressionLevelTypeForMainControlTitle(
                                    labelAt(d.image().fileTypeArray, d.image().fileTypeCurrentIndex))
                                                             : std::string();
    return jpegSize(d) + ", " + quality;
}

// Needs a camera, which formatSummary has checked. The texts of row 2 are set only for RAW + JPEG;
// for a single file they stay unset, because the row is hidden and its old text can't be seen.
void stillRows(const FormatSummaryFacts& f, const Localized& localized, FormatSummaryLook& look)
{
    const DeviceDetails& d = *f.camera;
    using utilities::FileFormateType;
    // A number that names no format is treated as JPEG, so row 1 is filled in any case.
    const auto format = utilities::fileFormateFromRaw(f.fileFormat).value_or(FileFormateType::JPEG);
    // Row 1's destination for everything but JPEG alone. A save-media index outside 0 to 2 gives
    // no value, and the label then keeps its text.
    const auto destination = [&]() -> std::optional<std::string> {
        switch (d.image().saveMediaCurrentIndex) {
        case 0:
        case 1:
            return f.pcButtonTitle;
        // For example, with a RAW + JPEG quality and rawToComputer false, row 1 names the card
        // while row 2 shows the button's title.
        case 2:
            // RAW + JPEG to computer and card: the RAW files stay on the card unless the record sends them too.
            if (f.rawJpegQuality && !f.rawToComputer)
                return localized("IDS_PCSELECTIONVC_CARD");
            return f.pcButtonTitle;
        default:
            return std::nullopt;
        }
    };
    // Row 1: RAW for RAW + JPEG and RAW alone, else the one file there is.
    look.rawTitle = format == FileFormateType::TIFF ? "TIFF" : format == FileFormateType::JPEG ? "JPG" : "RAW";
    // JPEG alone takes the button's title without asking for the save-media index, so its
    // destination is set even where the index is unknown.
    look.rawDestination = format == FileFormateType::JPEG ? std::optional(f.pcButtonTitle) : destination();
    look.rawDetails = format == FileFormateType::TIFF ? jpegSize(d)
        : format == FileFormateType::JPEG             ? jpegDetails(d)
                                                      : rawDetails(d);
    if (format == FileFormateType::Both) {
        look.jpgTitle = "JPG";
        look.jpgDestination = f.pcButtonTitle;
        look.jpgDetails = jpegDetails(d);
    }
    // Written for both outcomes, so that a change from RAW + JPEG to a single format hides the
    // second row again.
    const bool second = format == FileFormateType::Both;
    look.jpgIconShown = look.jpgTitleShown = look.jpgDestinationShown = look.jpgDetailsShown = second;
    look.rawIconShown = true;
}

} // namespace

std::string videoFileTypeWord(const DeviceDetails* camera)
{
    if (!camera || !has(camera->movie().movieFileTypeArray))
        return {};
    using T = VideoSettingMovieFileType;
    static constexpr std::array<std::pair<std::string_view, const char*>, 8> kWords {{
        {T::mOV, "MOV"},
        {T::h265_8bit_MOV, "MOV"},
        {T::H265_10bit_MOV, "MOV"},
        {T::ProRes422HQ_10bit_MOV, "MOV"},
        {T::ProResRawHQ_12bit_MOV, "MOV"},
        {T::mP4, "MP4"},
        {T::h264_8bit_MP4, "MP4"},
        {T::HRaw_12bit_HVX, "HVX"},
    }};
    // An index outside the list gives no label, matches no row of the table and so ends at the
    // "MOV" below, as does a label the table doesn't hold.
    const std::string label = labelAt(camera->movie().movieFileTypeArray, camera->movie().movieFileTypeCurrentIndex);
    for (const auto& [text, word] : kWords)
        if (label == text)
            return word;
    return "MOV";
}

FormatSummaryLook formatSummary(const FormatSummaryFacts& f, const Localized& localized)
{
    FormatSummaryLook look;
    // Row 1's texts have no visibility of their own apart from the icon, so they must be emptied
    // to disappear. The frame size is only hidden; its old text stays in the label.
    if (!f.camera) {
        look.rawDetails = look.jpgDetails = look.rawTitle = look.rawDestination = look.jpgTitle = look.jpgDestination
            = std::string();
        look.jpgIconShown = look.rawIconShown = look.jpgTitleShown = look.movieSizeShown = look.jpgDestinationShown
            = false;
        return look;
    }
    const DeviceDetails& d = *f.camera;
    // Movie mode is decided before the still format is looked at, so fileFormat and the RAW flags
    // have no influence here.
    if (f.movieMode) {
        look.movieSizeShown = true;
        const std::string codec = has(d.movie().movieFileTypeArray) ? Titles::setVideoSettingsFilleTypeTitle(
                                      labelAt(d.movie().movieFileTypeArray, d.movie().movieFileTypeCurrentIndex))
                                                                    : std::string();
        look.movieSize = has(d.movie().movieScreenSizeArray) ? Titles::setMovieQualityTypeTitle(
                             labelAt(d.movie().movieScreenSizeArray, d.movie().movieScreenSizeCurrentIndex))
                                                             : std::string();
        look.rawTitle = videoFileTypeWord(&d);
        // A movie always names the card, with the computer when the record sends movies there too.
        look.rawDestination = localized(f.moviesToComputer ? "IDS_PCSELECTIONVC_PCCARD" : "IDS_PCSELECTIONVC_CARD");
        look.jpgDestination = std::string();
        look.jpgTitleShown = look.jpgDestinationShown = look.jpgIconShown = false;
        look.rawIconShown = true;
        look.rawDetails = codec;
        // Row 2's detail is emptied rather than hidden; stillRows sets both its text and its
        // visibility when the row is needed again.
        look.jpgDetails = std::string();
        return look;
    }
    look.movieSizeShown = false;
    stillRows(f, localized, look);
    return look;
}

} // namespace solvane::connection
