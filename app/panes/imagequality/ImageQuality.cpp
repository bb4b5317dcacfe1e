/*
 * Works out what the image-quality dialog shows and writes, as plain values without widgets.
 * Constant tables hold the dialog's frame row, a write row for each setting and the pop-up
 * sections; a section's setting number leads to its write row through writeRow. The content
 * functions read the model afresh and keep nothing between calls, so the view can call them at
 * every refresh and apply the result.
 */
#include "app/panes/imagequality/ImageQuality.h"
#include "app/model/areas/ImageDetails.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/model/SettingNumbers.h"
#include "app/shared/Constants.h"
#include "app/shared/ValueTitles.h"
#include "app/utilities/NamingTypes.h"
#include "app/utilities/Utilities.h"

#include <algorithm>
#include <array>

namespace imagequality {

namespace s = solvane::bridge::setting;
using solvane::bridge::TitleList;
using solvane::settingpane::FrameParameters;
using solvane::camera::ModelRead;
using solvane::settingpane::modelRead;

namespace {

// Each setting gets its own one-element array with static storage, so it stays valid however long
// a row refers to it.
template <std::int32_t Setting> constexpr std::array<ModelRead, 1> kReads {modelRead(Setting)};

// A setting of the dialog: re-read only when the camera took the value, its
// undo entries observed while the dialog shows.
template <std::int32_t Setting> FrameParameters row()
{
    return solvane::settingpane::listDialogRow(
        "ImageSettingVC", kReads<Setting>, "IDS_IMAGESETTINGVC_STILLIMAGE_TITLE", Constants::undoImageSettingsNotif);
}

FrameParameters dialogRow()
{
    // This is a separate copy of the compression-level row: the two flags set below do not reach
    // the entry in kRows that its writes use.
    FrameParameters p = row<s::CompressionLevel>();
    p.closesInMovieMode = true;
    // Its loading queues a refresh whose first pass may close it.
    p.loadQueuesUpdate = true;
    return p;
}

const FrameParameters kDialog = dialogRow();
const std::array kRows {row<s::CompressionLevel>(), row<s::RawImageSize>(), row<s::ImageSize>(),
    row<s::CompressRAWEx>(), row<s::CompressRAWBitMode>(), row<s::CCDDataMode>(), row<s::ImageColorSpace>(),
    row<s::Slot2ImageSaveMode>(), row<s::Slot2JpegImageSize>(), row<s::RawJpegTransferStatus>()};

using Titles = HalvoUIManagerTitles;
// The view addresses sections by position as well as by tag: it lays out indexes 0 to 5 and puts
// index 2, the bit depth, beside index 1. Moving or adding an entry means changing the view's
// layout too.
const PopUpSection kSections[] = {
    {100, s::CompressionLevel, "IDS_IMAGESETTINGVC_IMAGEQUALITYMODE_TITLE", solvane::bridge::fields::fileTypeArray,
        solvane::bridge::fields::fileTypeCurrentIndex, &Titles::setCompressionLevelTypeTitle},
    {101, s::CompressRAWEx, "IDS_IMAGESETTINGVC_IMAGEQUALITY_TITLE", solvane::bridge::fields::compressRAWExArray,
        solvane::bridge::fields::compressRAWExIndex, &Titles::setImageSettingsCompressedMethodTypeTitle},
    {kBitDepthTag, s::CompressRAWBitMode, "", nullptr, solvane::bridge::fields::compressRAWBitMode,
        &Titles::setImageSettingsBitTypeTitle},
    {102, s::Slot2ImageSaveMode, "IDS_IMAGESETTINGVC_RECORDING_METHOD_TITLE",
        solvane::bridge::fields::recordingMethodslot2ImageSaveModeArray,
        solvane::bridge::fields::recordingMethodslot2ImageSaveModeCurrentIndex,
        &Titles::setImageSettingsRecordingMethodSlot2TypeTitle},
    {103, s::CCDDataMode, "IDS_IMAGESETTINGVC_IMAGERANGE_TITLE", solvane::bridge::fields::imageSettingCCDDataModeArray,
        solvane::bridge::fields::imageSettingCCDDataModeCurrentIndex,
        &Titles::setImageSettingsImageAreaCCDDataModeTypeTitle},
    {104, s::ImageColorSpace, "IDS_IMAGESETTINGVC_COLORSPACE", solvane::bridge::fields::imageColorSpaceArray,
        solvane::bridge::fields::imageColorSpaceCurrentIndex, &Titles::setImageSettingsColorSpaceTypeTitle},
};

// The bit depth's choices: the camera's values 0 and 1, in this order.
const TitleList kBitDepths {"12-bit", "14-bit"};

std::int32_t countOf(const TitleList* list)
{
    return list ? static_cast<std::int32_t>(list->size()) : 0;
}

SizeRow sizeStates(SizeRow r, const TitleList* list, std::int32_t current)
{
    // A null and an empty list both count as zero and leave the states unset, so the buttons keep
    // what they show.
    if (countOf(list) == 0)
        return r;
    std::array<bool, 3> on {};
    // The current value is compared with the tags, not the positions: with tags {2, 0, 1} and
    // current 0 the second button, medium, is on. A value that matches no tag turns all three off.
    for (std::size_t i = 0; i < 3; ++i)
        on[i] = r.tags[i] == current;
    r.on = on;
    return r;
}

} // namespace

const FrameParameters& imageSettingDialog()
{
    return kDialog;
}

const FrameParameters* writeRow(std::int32_t setting)
{
    for (const FrameParameters& p : kRows)
        if (p.setting == setting)
            return &p;
    return nullptr;
}

const FrameParameters& transferRow()
{
    // Dereferenced unchecked, so kRows must keep its RawJpegTransferStatus entry.
    return *writeRow(s::RawJpegTransferStatus);
}

std::span<const PopUpSection> popUpSections()
{
    return kSections;
}

solvane::settingpane::PopUpRowContent sectionContent(
    const PopUpSection& sec, const DeviceDetails& d, const HalvoUIManagerTitles::Localizer& localized)
{
    const auto title = [&sec, &localized](const std::string& label) { return sec.title(label, localized); };
    // Must come before sec.list is used, because the bit-depth section has no list member. Its
    // value serves directly as the index into kBitDepths, so 1 selects "14-bit" and anything but 0
    // or 1 is not offered.
    if (sec.tag == kBitDepthTag) {
        const bool offered = countOf(d.image().compressRAWExArray.get()) > 0
            && (d.image().compressRAWBitMode == 0 || d.image().compressRAWBitMode == 1);
        if (!offered)
            return {{}, std::nullopt, std::string()};
        return solvane::settingpane::popUpRow(&kBitDepths, {d.image().compressRAWBitMode}, title);
    }
    const TitleList* list = (sec.list(d)).get();
    // Without a RAW compression its text is emptied; other empty lists keep theirs.
    if (sec.setting == s::CompressRAWEx && countOf(list) == 0)
        return {{}, std::nullopt, std::string()};
    return solvane::settingpane::popUpRow(list, {sec.index(d)}, title);
}

SizeRow sizeRow(const TitleList* list, std::int32_t current, bool allowed)
{
    SizeRow r;
    r.enabled = {allowed, allowed, allowed};
    return sizeStates(r, list, current);
}

SizeRow slot2Row(const TitleList* list, std::int32_t current, bool allowed)
{
    SizeRow r;
    // A two-entry list starts at medium, so medium sends 0 and small 1, while large gets the
    // leftover tag 2 and stays disabled. An empty or null list takes this branch too. Longer lists
    // keep the default tags 0, 1, 2.
    if (countOf(list) <= 2) {
        r.tags = {2, 0, 1};
        r.enabled = {false, allowed, allowed};
    } else {
        r.enabled = {allowed, allowed, allowed};
    }
    return sizeStates(r, list, current);
}

TransferLook transferLook(const solvane::utilities::AppState& app, bool allowed)
{
    using solvane::utilities::FileFormateType;
    using solvane::utilities::SaveMediaTag;
    TransferLook look;
    const auto& d = app.connectedDeviceDetails;
    // The device is tested first because the later conditions read through it. Any failed
    // condition returns the default look, disabled and off.
    if (!d || !allowed || d->image().saveMediaCurrentIndex != static_cast<std::int32_t>(SaveMediaTag::PC_Card)
        || solvane::utilities::Utilities::checkCompressionLevelFileTypeFormate(app)
            != static_cast<int>(FileFormateType::Both))
        return look;
    look.enabled = true;
    // The record stores the opposite of the box: RAW transfer true means unchecked. With no record
    // at all the box is checked.
    look.on = !(app.restoreSetting && app.restoreSetting->isPhotoSettingRAWDataPCtransfer);
    return look;
}

DialogWidths dialogWidths(double rawText, double bitText, bool view150)
{
    const double base = view150 ? 583 : 392;
    const double rawField = view150 ? 299 : 169;
    const double bitField = view150 ? 119 : 78;
    DialogWidths w;
    double running = base;
    // Only a text wider than its field widens the dialog, with 10 added. At the smaller size a raw
    // text of 200.6 gives 392 + 31.6 + 10 = 433.6, and running drops the fraction to 433.
    if (rawText > rawField) {
        w.rawField = rawText;
        w.dialog = base + (rawText - rawField) + 10;
        running = static_cast<double>(static_cast<long long>(w.dialog));
    } else {
        w.rawField = rawField;
        w.dialog = running;
    }
    if (bitText > bitField) {
        w.bitField = bitText;
        // The bit-depth excess is added to the truncated width, so the maximum keeps a tiny excess
        // from narrowing the dialog: 78.4 gives 433.4 against 433.6, and 433.6 stays. A text of 90
        // gives 433 + 12 = 445.
        w.dialog = std::max(w.dialog, running + (bitText - bitField));
    } else {
        w.dialog = running;
        w.bitField = bitText;
    }
    return w;
}

} // namespace imagequality
