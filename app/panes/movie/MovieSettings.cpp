/*
 * Static tables pair the movie dialog's four rows with the FrameParameters that write them, and
 * small functions choose among those tables from a row, a tag or the camera model. Three rows have
 * a fixed write; the tone mode's depends on the current file type, so currentFileType feeds
 * toneModeWriteFor, and rowWrite joins the two. movieChoiceWrite decides what a choice writes and
 * movieRowSettable whether the row is usable, both through that path. Nothing here changes after
 * start-up, so returned references and pointers stay valid while the program runs.
 */
#include "app/panes/movie/MovieSettings.h"
#include "app/model/areas/MovieDetails.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/shared/Constants.h"
#include "app/shared/ValueLabels.h"

#include <array>

namespace solvane::settingpane {

namespace {

using bridge::setting::MovieCCDDataMode;
using bridge::setting::MovieFileType;
using bridge::setting::MovieScreenSize;

// The file type has to stay first: listSize and the dialog's fill take a row's list from
// reads.front(), so with the order swapped the file type pop-up would show frame sizes.
constexpr std::array kFileTypeReads {modelRead(MovieFileType), modelRead(MovieScreenSize)};
constexpr std::array kFrameSizeReads {modelRead(MovieScreenSize)};
constexpr std::array kImagingRangeReads {modelRead(MovieCCDDataMode)};
constexpr std::array kH265Reads {modelRead(bridge::setting::MovieH265ToneMode)};
constexpr std::array kHRawReads {modelRead(bridge::setting::MovieHRaw12bitToneMode)};
constexpr std::array kProResReads {modelRead(bridge::setting::MovieProResToneMode)};
constexpr std::array kProResRawReads {modelRead(bridge::setting::MovieProResRawHq12bitToneMode)};

// The reads arrive as a span, so the arrays above live at namespace scope rather than inside a
// function.
FrameParameters movieRow(std::span<const camera::ModelRead> reads, std::string_view titleKey)
{
    FrameParameters p = listDialogRow("VideoSettingVC", reads, titleKey, Constants::undoVideoSettingsNotif);
    // Movie settings alone: the dialog goes when movie mode ends, and has no
    // transfer box, which outside movie mode it would never be open to show.
    p.closesOnlyOutsideMovieMode = true;
    return p;
}

const FrameParameters kDialog = movieRow(kFileTypeReads, "IDS_VIDEOSETTINGVC_TITLE");
const FrameParameters kFrameSize = movieRow(kFrameSizeReads, "IDS_VIDEOSETTINGVC_FRAMERATE_TITLE");
const FrameParameters kImagingRange = movieRow(kImagingRangeReads, "IDS_VIDEOSETTINGVC_IMAGERANGE_TITLE");

// The file type is matched by its whole label, the same text the camera model lists.
struct ToneModeRow {
    std::string_view fileType;
    FrameParameters write;
};
// Only these file types have a tone mode of their own; "H.265 8-bit (MOV)" has none.
const ToneModeRow kToneModes[] = {
    {VideoSettingMovieFileType::H265_10bit_MOV, movieRow(kH265Reads, "IDS_VIDEOSETTINGVC_TONE_MODE")},
    {VideoSettingMovieFileType::HRaw_12bit_HVX, movieRow(kHRawReads, "IDS_VIDEOSETTINGVC_TONE_MODE")},
    {VideoSettingMovieFileType::ProRes422HQ_10bit_MOV, movieRow(kProResReads, "IDS_VIDEOSETTINGVC_TONE_MODE")},
    {VideoSettingMovieFileType::ProResRawHQ_12bit_MOV, movieRow(kProResRawReads, "IDS_VIDEOSETTINGVC_TONE_MODE")},
};

// A list that is null counts as 0, the same as an empty one.
std::int32_t listSize(const bridge::DeviceDetails& m, const FrameParameters& p)
{
    const auto& list = p.reads.front().list(m);
    return list ? static_cast<std::int32_t>(list->size()) : 0;
}

// Null comes back for the tone mode alone, when there is no valid current file type or that type
// has no entry in kToneModes.
const FrameParameters* rowWrite(const bridge::DeviceDetails& m, MovieRow row)
{
    if (row != MovieRow::toneMode)
        return &movieRowWrite(row);
    const auto type = currentFileType(m);
    return type ? toneModeWriteFor(*type) : nullptr;
}

} // namespace

const FrameParameters& videoSettingDialog()
{
    return kDialog;
}

// The number follows the order of MovieRow, so toneMode, the fourth, gives 100 + 3 = 103.
// Reordering the enum moves the tags.
std::int64_t movieRowTag(MovieRow row)
{
    return 100 + static_cast<std::int64_t>(row);
}

// The file type has a key of its own because kDialog's titleKey is the title of the whole dialog.
// The tone mode's key is fixed here since its write, and so its titleKey, may be null.
std::string_view movieRowTitleKey(MovieRow row)
{
    switch (row) {
    case MovieRow::fileType:
        return "IDS_VIDEOSETTINGVC_RECORDINGFORMAT_TITLE";
    case MovieRow::frameSize:
        return kFrameSize.titleKey;
    case MovieRow::imagingRange:
        return kImagingRange.titleKey;
    case MovieRow::toneMode:
        break;
    }
    return "IDS_VIDEOSETTINGVC_TONE_MODE";
}

// The tone mode would land in the default and get the file type's write, so callers deal with that
// row first, as rowWrite and movieChoiceWrite do.
const FrameParameters& movieRowWrite(MovieRow row)
{
    switch (row) {
    case MovieRow::frameSize:
        return kFrameSize;
    case MovieRow::imagingRange:
        return kImagingRange;
    default:
        return kDialog;
    }
}

const FrameParameters* toneModeWriteFor(std::string_view fileType)
{
    for (const ToneModeRow& r : kToneModes)
        if (r.fileType == fileType)
            return &r.write;
    return nullptr;
}

// With three entries, an index of 3 or -1 gives none. The label is returned as a copy and does not
// depend on the model afterwards.
std::optional<std::string> currentFileType(const bridge::DeviceDetails& m)
{
    const auto& list = m.movie().movieFileTypeArray;
    const std::int32_t i = m.movie().movieFileTypeCurrentIndex;
    if (!list || i < 0 || i >= static_cast<std::int32_t>(list->size()))
        return std::nullopt;
    return (*list)[static_cast<std::size_t>(i)];
}

// Tag 102 gives the image area's write even when m is null; tag 103 needs a camera, and with
// "H.265 8-bit (MOV)" current it gives null.
const FrameParameters* movieChoiceWrite(const bridge::DeviceDetails* m, std::int64_t tag)
{
    for (MovieRow row : kMovieRows) {
        if (movieRowTag(row) != tag)
            continue;
        if (row != MovieRow::toneMode)
            return &movieRowWrite(row);
        const FrameParameters* w = m ? rowWrite(*m, row) : nullptr;
        // w can be set only when m is, so the short circuit keeps *m from being reached without a
        // camera.
        return w && listSize(*m, *w) > 0 ? w : nullptr;
    }
    return nullptr;
}

// canSet is asked about the write found, so for the tone mode the answer concerns the setting of
// the current file type.
bool movieRowSettable(const bridge::DeviceDetails& m, MovieRow row, const std::function<bool(std::int32_t)>& canSet)
{
    const FrameParameters* w = rowWrite(m, row);
    if (!w)
        return false;
    // An empty tone-mode list dims its row without asking the camera.
    if (row == MovieRow::toneMode && listSize(m, *w) == 0)
        return false;
    return canSet(w->setting);
}

MovieRowLook movieRowLook(bool settable)
{
    // The struct's defaults are the dimmed look: pop-up off, background at 0.4, pop-up at 0.
    if (!settable)
        return {};
    return {true, 1.0, 1.0};
}

} // namespace solvane::settingpane
