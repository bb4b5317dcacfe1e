// The movie settings dialog over a plain road to a logging camera: its rows
// filled and dimmed by the camera's permissions and the file type, what a
// pick writes and re-reads, its closing outside movie mode; drawn at 100 %
// and 150 %.
#include "../settingpane/DialogCameraDouble.h"
#include "app/panes/movie/view/VideoSettingVC.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/bridge/AppController.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/shared/Constants.h"
#include "app/utilities/UndoRedoStacks.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/FakeAppDelegate.h"
#include "../settingpane/DialogTestBench.h"
#include "../settingpane/LanguageTexts.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <set>

using namespace std::chrono_literals;
using namespace solvane::settingpane;
using namespace solvane::camera;
using solvane::bridge::TitleList;

namespace {

class MovieViews : public QtAppSuite, public settingpanetest::DialogTestBench {
protected:
    MovieViews()
    {
        movie = true;
        settingpanetest::fakeCamera(context).settable = [this](std::int64_t cap) { return !refused.count(cap); };
    }
    // A list setting in the model and the camera alike.
    void setList(std::int32_t setting, std::vector<std::string> names, std::int32_t current)
    {
        const ModelRead r = modelRead(setting);
        r.list(model->edit()) = std::make_shared<TitleList>(names);
        r.value(model->edit()) = current;
        camera.lists[setting] = std::move(names);
        camera.values[setting] = current;
    }
    void onH265()
    {
        setList(82, {"MOV", "H.265 10-bit (MOV)", "ProRes 422 HQ 10-bit (MOV)"}, 1);
        setList(83, {"3840\xC3\x97" "2160 30p", "1920\xC3\x97" "1080 60p"}, 0);
        setList(85, {"FX", "DX"}, 1);
        setList(91, {"SDR", "HLG", "N-Log"}, 0);
    }
    void refresh()
    {
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(5ms);
    }

    FakeAppDelegate appDelegateDouble;
    std::set<std::int64_t> refused;
};

TEST_F(MovieViews, RowsShowTheCamerasValuesAndATonePickWritesTheFileTypesToneMode)
{
    onH265();
    VideoSettingVC d("VideoSettingVC", context);
    d.load();
    d.show();
    EXPECT_EQ(d.titleLabel().text(), "IDS_VIDEOSETTINGVC_TITLE");
    EXPECT_EQ(d.rowTitleLabel(MovieRow::toneMode).text(), "IDS_VIDEOSETTINGVC_TONE_MODE");
    // File types and frame sizes by their titles; image areas and tone modes as the camera names them.
    EXPECT_EQ(d.popUpButton(MovieRow::fileType).itemTitle(1), "IDS_VIDEOSETTINGVC_MOVIEFILETYPE_H265_10MP4");
    EXPECT_EQ(d.popUpLabel(MovieRow::fileType).text(), "IDS_VIDEOSETTINGVC_MOVIEFILETYPE_H265_10MP4");
    EXPECT_EQ(d.popUpLabel(MovieRow::frameSize).text(), "IDS_VIDEOSETTINGVC_MOVIEQUALITY_3840X2160_30P");
    EXPECT_EQ(d.popUpLabel(MovieRow::imagingRange).text(), "DX");
    ASSERT_EQ(d.popUpButton(MovieRow::toneMode).numberOfItems(), 3);
    EXPECT_EQ(d.popUpLabel(MovieRow::toneMode).text(), "SDR");
    for (MovieRow r : kMovieRows) {
        EXPECT_TRUE(d.popUpButton(r).isEnabled());
        EXPECT_EQ(d.backgroundAlpha(r), 1.0);
    }

    d.popUpAction(movieRowTag(MovieRow::toneMode), 1);
    settleAfter(2);
    const auto calls = camera.log();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "enum 91=1");
    EXPECT_EQ(calls[1], "getEnum 91");
    EXPECT_EQ(d.popUpLabel(MovieRow::toneMode).text(), "HLG");
    auto entry = stacks.takeUndo();
    ASSERT_TRUE(entry && std::holds_alternative<solvane::utilities::ChangeRecord>(*entry));
    const auto record = std::get<solvane::utilities::ChangeRecord>(*entry);
    EXPECT_EQ(record.Cap, 91);
    EXPECT_EQ(std::any_cast<std::int32_t>(record.Value), 0);
    EXPECT_EQ(record.notificationName, "undoVideoSettingsNotif");

    // The menu's undo has written and re-read by the time it posts: the
    // dialog only tells the others, once.
    int posts = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto counting = center.addObserver(
        std::string(Constants::updateUINotif), nullptr, [&posts](const platform::Notification&) { ++posts; });
    model->edit().movie().videoSettingCCDDataModeCurrentIndex = 0;
    center.post(std::string(Constants::undoVideoSettingsNotif));
    EXPECT_EQ(d.popUpLabel(MovieRow::imagingRange).text(), "DX") << "the rows are refilled by the queued refresh alone";
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(5ms);
    center.removeObserver(counting);
    EXPECT_EQ(d.popUpLabel(MovieRow::imagingRange).text(), "FX");
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(camera.log().size(), 2u);
}

// Each row shows its value once: the pop-up draws no title, the label
// naming the value lies over it.
TEST_F(MovieViews, EachValueShowsOnceOverItsPopUp)
{
    onH265();
    for (const char* layout : {"VideoSettingVC", "VideoSettingVC150"}) {
        VideoSettingVC d(layout, context);
        d.load();
        d.show();
        for (MovieRow r : kMovieRows) {
            EXPECT_FALSE(d.popUpButton(r).drawsTitle()) << layout << int(r);
            const QRect over(d.popUpLabel(r).mapTo(&d, QPoint(0, 0)), d.popUpLabel(r).size());
            const QRect popUp(d.popUpButton(r).mapTo(&d, QPoint(0, 0)), d.popUpButton(r).size());
            EXPECT_TRUE(popUp.contains(over)) << layout << int(r);
        }
    }
}

TEST_F(MovieViews, AFileTypeWriteReReadsTheFrameSizesAndARefusedOneKeepsTheOldValue)
{
    onH265();
    VideoSettingVC d("VideoSettingVC", context);
    d.load();
    d.show();
    // The new file type offers other frame sizes; the camera's lists say so.
    camera.lists[83] = {"1920\xC3\x97" "1080 30p"};
    camera.values[83] = 0;
    d.popUpAction(movieRowTag(MovieRow::fileType), 0);
    settleAfter(3);
    auto calls = camera.log();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "enum 82=0");
    EXPECT_EQ(calls[1], "getEnum 82");
    EXPECT_EQ(calls[2], "getEnum 83");
    EXPECT_EQ(d.popUpButton(MovieRow::frameSize).numberOfItems(), 1);
    // MOV has no tone mode: the row empties and dims.
    EXPECT_EQ(d.popUpButton(MovieRow::toneMode).numberOfItems(), 0);
    EXPECT_EQ(d.popUpLabel(MovieRow::toneMode).text(), "");
    EXPECT_FALSE(d.popUpButton(MovieRow::toneMode).isEnabled());
    EXPECT_EQ(d.backgroundAlpha(MovieRow::toneMode), 0.4);
    EXPECT_EQ(d.popUpAlpha(MovieRow::toneMode), 0.0);
    EXPECT_EQ(takeUndoValue(), 1);

    camera.accept = false;
    d.popUpAction(movieRowTag(MovieRow::imagingRange), 0);
    settleAfter(4);
    EXPECT_EQ(camera.log().size(), 4u); // no re-read after a refusal
    EXPECT_EQ(d.popUpLabel(MovieRow::imagingRange).text(), "DX");
    EXPECT_EQ(takeUndoValue(), 1); // the entry stays
}

TEST_F(MovieViews, ARefusedRowDimsAloneAndTheDialogClosesOutsideMovieMode)
{
    onH265();
    refused.insert(kHvTROVCapability_MovieScreenSize);
    // Not a single setting of it may be set: still open while in movie mode.
    VideoSettingVC d("VideoSettingVC", context);
    d.load();
    d.show();
    refresh();
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.popUpButton(MovieRow::frameSize).isEnabled());
    EXPECT_EQ(d.backgroundAlpha(MovieRow::frameSize), 0.4);
    EXPECT_EQ(d.popUpAlpha(MovieRow::frameSize), 0.0);
    EXPECT_TRUE(d.popUpButton(MovieRow::fileType).isEnabled());
    EXPECT_TRUE(d.popUpButton(MovieRow::imagingRange).isEnabled());
    EXPECT_TRUE(d.popUpButton(MovieRow::toneMode).isEnabled());

    movie = false;
    refresh();
    EXPECT_FALSE(d.isVisible());
}

TEST_F(MovieViews, WithoutACameraThePopUpsAreEmptyAndOffAndTheLabelsKeepTheirText)
{
    onH265();
    VideoSettingVC d("VideoSettingVC", context);
    d.load();
    d.show();
    model.reset();
    refresh();
    EXPECT_TRUE(d.isVisible());
    for (MovieRow r : kMovieRows) {
        EXPECT_EQ(d.popUpButton(r).numberOfItems(), 0);
        EXPECT_FALSE(d.popUpButton(r).isEnabled());
        EXPECT_EQ(d.backgroundAlpha(r), 1.0);
    }
    EXPECT_EQ(d.popUpLabel(MovieRow::imagingRange).text(), "DX");
    // A pick still goes on its way with its undo entry of 0 (the camera
    // bridge refuses it); the tone mode has no file type to follow.
    d.popUpAction(movieRowTag(MovieRow::fileType), 0);
    settleAfter(1);
    EXPECT_EQ(takeUndoValue(), 0);
    d.popUpAction(movieRowTag(MovieRow::toneMode), 0);
    refresh();
    EXPECT_EQ(stacks.undoCount(), 0u);
}

// A pick from a pop-up filled before the camera's list shrank is written as
// it stands: the camera answers for it.
TEST_F(MovieViews, APickPastAShrunkListIsWrittenAsItStands)
{
    onH265();
    VideoSettingVC d("VideoSettingVC", context);
    d.load();
    d.show();
    model->edit().movie().videoSettingCCDDataModeArray = std::make_shared<TitleList>(std::vector<std::string> {"FX"});
    model->edit().movie().movieH265ToneModeArray = std::make_shared<TitleList>(std::vector<std::string> {"SDR"});
    d.popUpAction(movieRowTag(MovieRow::imagingRange), 1);
    d.popUpAction(movieRowTag(MovieRow::toneMode), 2);
    settleAfter(4);
    const auto calls = camera.log();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "enum 85=1"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "enum 91=2"), 1);
}

TEST_F(MovieViews, AtBothSizes)
{
    settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    onH265();
    for (bool big : {false, true}) {
        auto d = makeVideoSettingDialog(videoSettingDialog(), layoutName(videoSettingDialog(), big), context);
        d->show();
        d->adjustSize();
        auto& dialog = static_cast<VideoSettingVC&>(*d);
        EXPECT_EQ(dialog.popUpButton(MovieRow::fileType).font().pointSizeF(), big ? 22 : 16);
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
    // MOV has no tone mode, and the frame size may not be set: two rows dimmed.
    setList(82, {"MOV", "H.265 10-bit (MOV)"}, 0);
    refused.insert(kHvTROVCapability_MovieScreenSize);
    auto d = makeVideoSettingDialog(videoSettingDialog(), "VideoSettingVC", context);
    d->show();
    d->adjustSize();
    EXPECT_TRUE(screens::save(*d, "VideoSettingVC-dimmed"));
}

} // namespace
