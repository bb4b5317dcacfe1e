// The image-quality dialog's decisions by table: what each pop-up section
// shows and may write, the image-size rows, the JPEG-only check box and the
// dialog's width.
#include "app/panes/imagequality/ImageQuality.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"

#include "../../utilities/AppServicesDouble.h"
#include "app/model/SettingNumbers.h"

#include <gtest/gtest.h>

using namespace imagequality;
using solvane::bridge::TitleList;
namespace s = solvane::bridge::setting;

namespace {

// Tests name a section by its tag, so the order of the table does not matter to them. The return
// is a reference and has no empty value, so an unknown tag throws and the running test fails at
// once.
const PopUpSection& section(std::int32_t tag)
{
    for (const PopUpSection& sec : popUpSections())
        if (sec.tag == tag)
            return sec;
    throw std::logic_error("no section");
}

// The language lookup of a test: the key itself.
const HalvoUIManagerTitles::Localizer key = [](std::string_view k) { return std::string(k); };

// Takes the titles by value and moves them into shared ownership, the form the model's list fields
// are assigned in. Where a test passes the raw pointer from get(), its own shared pointer must
// outlive the call.
std::shared_ptr<TitleList> list(TitleList t)
{
    return std::make_shared<TitleList>(std::move(t));
}

} // namespace

TEST(ImageQuality, EverySectionAndSizeRowWritesItsOwnSettingUnderOneUndoName)
{
    for (std::int32_t setting : {s::CompressionLevel, s::RawImageSize, s::ImageSize, s::CompressRAWEx,
             s::CompressRAWBitMode, s::CCDDataMode, s::ImageColorSpace, s::Slot2ImageSaveMode, s::Slot2JpegImageSize,
             s::RawJpegTransferStatus}) {
        const auto* row = writeRow(setting);
        // This must be an ASSERT: the lines below dereference the row, and a null one has to end
        // the test first. The streamed number tells which setting of the loop failed.
        ASSERT_NE(row, nullptr) << setting;
        EXPECT_EQ(row->setting, setting);
        EXPECT_EQ(row->undoNotification, "undoImageSettingsNotif");
        EXPECT_EQ(row->reRead, solvane::camera::ReReadWhen::afterAcceptedWrite);
    }
    // A setting that is not the dialog's own gets a null row, so callers can tell it from a
    // writable one.
    EXPECT_EQ(writeRow(s::MovieAttenuator), nullptr);
    // The bit depth is the camera's value, the others list indexes.
    EXPECT_EQ(writeRow(s::CompressRAWBitMode)->kind, solvane::camera::ValueKind::unsignedInt);
    EXPECT_EQ(writeRow(s::CCDDataMode)->kind, solvane::camera::ValueKind::enumIndex);
    EXPECT_TRUE(imageSettingDialog().closesInMovieMode);
    std::vector<std::int32_t> tags;
    for (const PopUpSection& sec : popUpSections())
        tags.push_back(sec.tag);
    // Comparing whole vectors checks the order as well as the tags: 105 stands right after 101,
    // not at the end. Adding or moving a section means changing this list too.
    EXPECT_EQ(tags, (std::vector<std::int32_t> {100, 101, 105, 102, 103, 104}));
}

TEST(ImageQuality, SectionsShowTheCamerasListsAndRefuseIndexesOutsideThem)
{
    DeviceDetails d;
    d.image().fileTypeArray = list({"JPEG Fine", "RAW", "RAW + JPEG Fine"});
    d.image().fileTypeCurrentIndex = 2;
    auto quality = sectionContent(section(100), d, key);
    EXPECT_EQ(quality.titles.size(), 3u);
    EXPECT_EQ(quality.selected->value, 2);
    // The test's lookup returns its key, so the label is compared as a language key and needs no
    // language file.
    EXPECT_EQ(quality.label, "IDS_IMAGESETTINGVC_IMAGEQUALITYMODE_RAW_JPEGFINE");

    // An index past the list selects nothing and empties the text.
    d.image().fileTypeCurrentIndex = 7;
    quality = sectionContent(section(100), d, key);
    EXPECT_FALSE(quality.selected);
    EXPECT_EQ(quality.label, "");

    // An empty image area keeps its text; an empty RAW compression clears it.
    EXPECT_FALSE(sectionContent(section(103), d, key).label);
    // The label is optional, and its two empty forms differ: no label leaves the shown text alone,
    // while a label holding an empty string clears it.
    EXPECT_EQ(sectionContent(section(101), d, key).label, "");
}

TEST(ImageQuality, BitDepthListsTwoValuesOnlyWithARawCompression)
{
    struct Case {
        bool compression;
        std::int32_t mode;
        std::size_t items;
        const char* label;
    } cases[] = {
        {true, 1, 2, "IDS_IMAGESETTINGVC_IMAGEQUALITY_BITDEPTH_14"},
        {true, 0, 2, "IDS_IMAGESETTINGVC_IMAGEQUALITY_BITDEPTH_12"},
        {true, 2, 0, ""},
        {true, -1, 0, ""},
        {false, 1, 0, ""},
    };
    for (const Case& c : cases) {
        DeviceDetails d;
        if (c.compression)
            d.image().compressRAWExArray = list({"Lossless", "Compressed"});
        // The mode is set in every case, so the last one shows that a valid mode 1 still lists
        // nothing when the compression list is missing.
        d.image().compressRAWBitMode = c.mode;
        const auto content = sectionContent(section(kBitDepthTag), d, key);
        EXPECT_EQ(content.titles.size(), c.items) << c.mode;
        EXPECT_EQ(content.label, c.label) << c.mode;
    }
}

TEST(ImageQuality, SizeRowsSelectByTagAndSlotTwoTakesShortListsAsMediumAndSmall)
{
    const auto three = list({"L", "M", "S"});
    const auto two = list({"M", "S"});
    SizeRow r = sizeRow(three.get(), 1, true);
    EXPECT_EQ(r.on, (std::array {false, true, false}));
    // Index 3 is one past the last of three sizes. The result still holds a value, three buttons
    // off, unlike the missing value for a null list.
    EXPECT_EQ(sizeRow(three.get(), 3, true).on, (std::array {false, false, false}));
    EXPECT_EQ(sizeRow(nullptr, 1, false).on, std::nullopt) << "an empty list keeps the states";
    EXPECT_EQ(sizeRow(nullptr, 1, false).enabled, (std::array {false, false, false}));

    // Two names fill the last two of three buttons, so the index moves up by one: 0 lights button
    // 1 and 1 lights button 2. With three names index and button agree.
    r = slot2Row(two.get(), 0, true);
    EXPECT_EQ(r.on, (std::array {false, true, false})) << "index 0 of two is medium";
    EXPECT_EQ(r.enabled, (std::array {false, true, true}));
    EXPECT_EQ(slot2Row(two.get(), 1, true).on, (std::array {false, false, true}));
    r = slot2Row(three.get(), 0, true);
    EXPECT_EQ(r.on, (std::array {true, false, false}));
    EXPECT_EQ(r.enabled, (std::array {true, true, true}));

}

TEST(ImageQuality, JpegOnlyNeedsRawPlusJpegToComputerAndCard)
{
    struct Case {
        const char* quality;
        std::int32_t media;
        bool allowed;
        // The box shows the opposite of this record: true gives off, false gives on. That holds
        // only while the box is enabled; in the disabled rows a false record still shows off.
        bool rawToComputer;
        bool enabled, on;
    } cases[] = {
        {"RAW + JPEG Fine", 2, true, true, true, false},
        {"RAW + JPEG Basic*", 2, true, false, true, true},
        {"RAW + JPEG Fine", 0, true, false, false, false},
        // The computer only: no card copy keeps the RAW data, the box is off.
        {"RAW + JPEG Fine", 1, true, false, false, false},
        {"RAW", 2, true, false, false, false},
        {"JPEG Fine", 2, true, false, false, false},
        {"RAW + JPEG Fine", 2, false, false, false, false},
    };
    for (const Case& c : cases) {
        AppServicesDouble appServices;
        solvane::utilities::AppState app {appServices};
        app.connectedDeviceDetails = std::make_shared<DeviceDetails>();
        // The list holds just the quality under test and the current index keeps its default.
        app.connectedDeviceDetails->image().fileTypeArray = list({c.quality});
        app.connectedDeviceDetails->image().saveMediaCurrentIndex = c.media;
        // The record is optional and must exist before the next line writes through it.
        app.restoreSetting.emplace();
        app.restoreSetting->isPhotoSettingRAWDataPCtransfer = c.rawToComputer;
        const TransferLook look = transferLook(app, c.allowed);
        EXPECT_EQ(look.enabled, c.enabled) << c.quality << " " << c.media;
        EXPECT_EQ(look.on, c.on) << c.quality << " " << c.media;
    }
    AppServicesDouble noneServices;
    // With no camera connected the box is disabled even though the transfer is allowed.
    EXPECT_FALSE(transferLook(solvane::utilities::AppState {noneServices}, true).enabled);
}

TEST(ImageQuality, TheDialogWidensForLongCompressionAndBitDepthTexts)
{
    struct Case {
        double raw, bit;
        bool big;
        // The raw field never drops below 169, so a text of 100 still gets 169, while the
        // bit-depth field keeps its text's own width, 50 for 50.
        double dialog, rawField, bitField;
    } cases[] = {
        {200, 50, false, 433, 200, 50},
        {169, 50, false, 392, 169, 50},
        {100, 90, false, 404, 169, 90},
        {200, 90, false, 445, 200, 90},
        {330, 100, true, 624, 330, 100},
    };
    for (const Case& c : cases) {
        // At 100 % the dialog starts at 392. A raw text of 200 is 31 over its field and adds 41; a
        // bit-depth text of 90 is 12 over 78 and adds 12. Both together give 392 + 41 + 12 = 445.
        const DialogWidths w = dialogWidths(c.raw, c.bit, c.big);
        EXPECT_DOUBLE_EQ(w.dialog, c.dialog) << c.raw << " " << c.bit;
        EXPECT_DOUBLE_EQ(w.rawField, c.rawField);
        EXPECT_DOUBLE_EQ(w.bitField, c.bitField);
    }
}
