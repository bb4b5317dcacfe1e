/*
 * Tests the decisions behind the shutter pane: which controls are enabled, which status page and
 * information line to show, how shots and remaining time are counted, and whether a release, a
 * shortcut or a transfer may go ahead. Most tests start from the camera() helper, change the
 * fields that matter and compare the returned value, with a null pointer for a missing camera. Two
 * functions also write: the image counter stores the total it used, and the autofocus setter
 * stores or clears the choice in the camera. The transfer checks look at real folders, so their
 * tests create them under the temporary directory.
 */
#include "app/panes/shutter/ShutterPaneRules.h"
#include "IdleCamera.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <fstream>
#include <memory>
#include <unistd.h>

using namespace solvane::panes;
using solvane::bridge::KeyedList;
using solvane::bridge::TitleList;

namespace {

// A camera at 1/250 with nothing running.
std::shared_ptr<DeviceDetails> camera()
{
    // Returns a new model on each call, so a test or a table row can change any field without
    // disturbing the next one.
    auto d = idleCamera("Cam Z");
    // Bulb and time are recognised by their index, not by a text. 40 and 41 lie outside the
    // indexes 3 to 9 of the list below, so a lookup there can't find them by accident.
    d->exposure().isBulbFound = true;
    d->exposure().shutterBulbIndex = 40;
    d->exposure().isTimeFound = true;
    d->exposure().shutterTimeIndex = 41;
    // The values cover the forms the parser meets: a plain fraction, a fraction behind an "x ",
    // whole seconds, a decimal denominator, a fraction too small to register, and a decimal below
    // one second.
    d->exposure().shutterSettingsArray = std::make_shared<KeyedList>(KeyedList {
        {{"shutterIndexKey", "3"}, {"shuttervalueKey", "1/250"}},
        {{"shutterIndexKey", "4"}, {"shuttervalueKey", "x 1/200"}},
        {{"shutterIndexKey", "5"}, {"shuttervalueKey", "30"}},
        {{"shutterIndexKey", "6"}, {"shuttervalueKey", "1/1.6"}},
        {{"shutterIndexKey", "7"}, {"shuttervalueKey", "1/8000"}},
        {{"shutterIndexKey", "8"}, {"shuttervalueKey", "2"}},
        {{"shutterIndexKey", "9"}, {"shuttervalueKey", "0.5"}},
    });
    // Index 3 selects "M" here and index 1 selects "5.6" in the aperture list, which gives the "M"
    // and "F5.6" of the information line.
    d->exposure().exposureSettingsArray = std::make_shared<TitleList>(TitleList {"P", "S", "A", "M"});
    d->exposure().exposureSettingCurrentIndex = 3;
    d->exposure().apertureSettingsArray = std::make_shared<TitleList>(TitleList {"4", "5.6"});
    d->exposure().apertureSettingCurrentIndex = 1;
    d->exposure().isoSettingsArray = std::make_shared<TitleList>(TitleList {"100", "200", "Auto"});
    // 800 is in none of the ISO settings above, so a line that shows it must have read this array.
    d->exposure().iSOControlSensitivityCurrentValueArray = std::make_shared<TitleList>(TitleList {"800"});
    d->image().noOfRemainCountInMedia = 321;
    return d;
}

} // namespace

// The camera gone between the call and the pass: its fields test as none,
// so only the spot white balance disables; the AF button stays as it is.
TEST(ShutterPaneControls, ACameraGoneSinceTheCallTestsTheFieldsOfNone)
{
    for (const bool spotWB : {false, true}) {
        SCOPED_TRACE(spotWB);
        PaneContext ctx;
        ctx.liveViewSpotWBGoing = spotWB;
        for (const int autofocus : {0, 1}) {
            // The last argument is true although the pointer is null: that pair stands for a
            // camera that went away after the call. With false, as in the next test, everything is
            // disabled instead.
            const auto c = decideControls(nullptr, ctx, autofocus, true);
            EXPECT_TRUE(c.afKept);
            EXPECT_EQ(c.afOn, autofocus != 0);
            EXPECT_EQ(c.release.enabled, !spotWB);
            EXPECT_EQ(c.release.image, spotWB ? "Icon_Single_disable" : "Icon_Single_Shoot");
            EXPECT_EQ(c.movie.enabled, !spotWB);
            // The movie image stays empty even when spot white balance disables the button. With a
            // camera present the same condition names Icon_Video_Rec_disable, as the last row of
            // the table below expects.
            EXPECT_EQ(c.movie.image, "");
            EXPECT_EQ(c.windowTitle, "");
        }
    }
}

TEST(ShutterPaneControls, NoCameraDisablesAll)
{
    // Autofocus is passed as 1, yet afOn must come out false: without a camera from the start, the
    // choice is not carried over.
    const auto c = decideControls(nullptr, {}, 1, false);
    EXPECT_FALSE(c.af.enabled);
    EXPECT_EQ(c.af.image, "icon-shoot_area-AF-ON_Disable");
    EXPECT_FALSE(c.release.enabled);
    EXPECT_EQ(c.release.image, "Icon_Single_disable");
    EXPECT_FALSE(c.movie.enabled);
    EXPECT_FALSE(c.afOn);
    EXPECT_EQ(c.windowTitle, "");
}

TEST(ShutterPaneControls, TableOfConditions)
{
    // The three bools after spotWB are the expected enabled states, not inputs. An empty
    // movieImage expects decideControls to return an empty name for the movie button.
    struct Case {
        const char* name;
        void (*set)(DeviceDetails&);
        bool spotWB;
        bool af, release, movie;
        const char* movieImage;
    };
    // Bulb and a lensType of 0 disable AF alone, time disables the release alone, and
    // mirrorUpStatus disables nothing. A running release, interval or special mode disables both
    // AF and release but leaves the movie button enabled.
    const Case cases[] = {
        {"idle", [](DeviceDetails&) {}, false, true, true, true, ""},
        {"bulb", [](DeviceDetails& d) { d.exposure().shutterSettingCurrentIndex = 40; }, false, false, true, true, ""},
        {"time", [](DeviceDetails& d) { d.exposure().shutterSettingCurrentIndex = 41; }, false, true, false, true, ""},
        {"lens 0", [](DeviceDetails& d) { d.focus().lensType = 0; }, false, false, true, true, ""},
        {"mirror up release", [](DeviceDetails& d) { d.release().mirrorUpStatus = 1; }, false, true, true, true, ""},
        {"single running", [](DeviceDetails& d) { d.release().isSingleShootStart = 1; }, false, false, false, true, ""},
        {"interval", [](DeviceDetails& d) { d.interval().isIntervalShootingStart = 1; }, false, false, false, true, ""},
        {"special mode 2", [](DeviceDetails& d) { d.specialShooting().specialShootingModeCurrentIndex = 2; }, false,
            false, false, true, ""},
        {"recording with transfer",
            [](DeviceDetails& d) {
                // Recording together with its video transfer is the one camera state in this table
                // that disables the movie button too, and it names its own image, not the one used
                // for spot white balance.
                d.movie().isMovieRecordingStart = 1;
                d.movie().isMovieRecordingVideoTransferStart = 1;
            },
            false, false, false, false, "movieshutter_disable"},
        {"spot white balance", [](DeviceDetails&) {}, true, false, false, false, "Icon_Video_Rec_disable"},
    };
    for (const auto& c : cases) {
        auto d = camera();
        c.set(*d);
        PaneContext ctx;
        ctx.liveViewSpotWBGoing = c.spotWB;
        const auto out = decideControls(d.get(), ctx, 0, true);
        EXPECT_EQ(out.af.enabled, c.af) << c.name;
        EXPECT_EQ(out.release.enabled, c.release) << c.name;
        EXPECT_EQ(out.release.image, c.release ? "Icon_Single_Shoot" : "Icon_Single_disable") << c.name;
        EXPECT_EQ(out.movie.enabled, c.movie) << c.name;
        EXPECT_EQ(out.movie.image, c.movieImage) << c.name;
        // The image of an enabled AF button is not compared here, so a row that expects AF enabled
        // checks only the flag.
        if (!c.af) {
            EXPECT_EQ(out.af.image, "icon-shoot_area-AF-ON_Disable") << c.name;
        }
        EXPECT_EQ(out.windowTitle, "Cam Z");
    }
}

TEST(ShutterPaneStatus, BatteryLevels)
{
    // Both edges of each band are listed: 20 still gives icon 1 and 21 gives icon 2, and so on in
    // steps of 20. Of the values outside 0 to 100, -1 shows icon 5 like a full battery, while -2
    // and 101 fall to icon 0.
    const std::pair<int, const char*> rows[] = {{0, "icon_Battery_1"}, {10, "icon_Battery_1"}, {11, "icon_Battery_1"},
        {20, "icon_Battery_1"}, {21, "icon_Battery_2"}, {40, "icon_Battery_2"}, {41, "icon_Battery_3"},
        {60, "icon_Battery_3"}, {61, "icon_Battery_4"}, {80, "icon_Battery_4"}, {81, "icon_Battery_5"},
        {100, "icon_Battery_5"}, {-1, "icon_Battery_5"}, {101, "icon_Battery_0"}, {-2, "icon_Battery_0"}};
    for (auto [level, image] : rows) {
        auto d = camera();
        d->release().batteryLevelValue = level;
        const auto look = batteryLook(d.get());
        EXPECT_EQ(look.image, image) << level;
        // The warning has a narrower range than the first icon: 10 warns and 11 does not, though
        // both show icon_Battery_1. The lower bound keeps -1 from warning.
        EXPECT_EQ(look.warn, level >= 0 && level <= 10) << level;
    }
    EXPECT_EQ(batteryLook(nullptr).image, "icon_Battery_0");
}

TEST(ShutterPaneStatus, PageChoice)
{
    // No camera: the refresh loads no page, and the information pass's error page stays.
    EXPECT_FALSE(refreshStatusPage(nullptr, true, false));
    auto d = camera();
    EXPECT_EQ(refreshStatusPage(d.get(), false, false), StatusPage::Normal);
    // A running single release is not enough for the transfer page. With destination 0, the card,
    // the page stays Normal; only destination 1 brings up Transfer.
    d->release().isSingleShootStart = 1;
    d->image().saveMediaCurrentIndex = 0;
    EXPECT_EQ(refreshStatusPage(d.get(), false, false), StatusPage::Normal);
    d->image().saveMediaCurrentIndex = 1;
    EXPECT_EQ(refreshStatusPage(d.get(), false, false), StatusPage::Transfer);
    // While that release is running with the computer as destination, the close button is disabled
    // too.
    EXPECT_FALSE(closeButtonEnabled(d.get()));
    // Cleared so that the movie flags alone decide the next two results.
    d->release().isSingleShootStart = 0;
    d->movie().isMovieRecordingStart = 1;
    d->movie().isMovieRecordingVideoTransferStart = 1;
    d->isDeviceFullSupported = true;
    EXPECT_EQ(refreshStatusPage(d.get(), true, false), StatusPage::Transfer);
    // Same camera as the line before; only the last argument differs, and it is enough to bring
    // the Normal page back.
    EXPECT_EQ(refreshStatusPage(d.get(), true, true), StatusPage::Normal);
    EXPECT_STREQ(statusPageName(StatusPage::Transfer), "TansferStatus");
}

TEST(ShutterPaneTimer, TimeStringAndSlots)
{
    // Fractions of a second are cut off, not rounded: 59.99 gives 59 s. 3725 splits into 3600 + 2
    // * 60 + 5. The hours don't wrap at 24, so 360000 gives a three-digit 100.
    EXPECT_EQ(timeString(0), "00h00m00s");
    EXPECT_EQ(timeString(59.99), "00h00m59s");
    EXPECT_EQ(timeString(3600), "01h00m00s");
    EXPECT_EQ(timeString(3725), "01h02m05s");
    EXPECT_EQ(timeString(86399), "23h59m59s");
    EXPECT_EQ(timeString(360000), "100h00m00s");
    // Several values share an icon: 0 and 2, and 3 and 7. The gaps between them, 1, 5 and 6, give
    // the blank icon like the 9 beyond them, so the choice is by listed value and not by range.
    const std::pair<int, const char*> slots[] = {{0, "LV_Still_Info_Count_0"}, {2, "LV_Still_Info_Count_0"},
        {3, "LV_Still_Info_Count_I"}, {7, "LV_Still_Info_Count_I"}, {8, "LV_Still_Info_Count_2"},
        {1, "LV_Still_Info_Count_Blank"}, {5, "LV_Still_Info_Count_Blank"}, {6, "LV_Still_Info_Count_Blank"},
        {9, "LV_Still_Info_Count_Blank"}};
    for (auto [v, image] : slots)
        EXPECT_EQ(slotIconName(v), image) << v;
}

TEST(ShutterPaneInterval, Outcomes)
{
    using C = IntervalStatus::Controls;
    using I = IntervalStatus::Icons;
    // A missing camera still gets definite answers, buttons and connection icons, not Unchanged,
    // so whatever an earlier shooting had put there is replaced.
    auto idle = intervalStatus(nullptr);
    EXPECT_EQ(idle.controls, C::Buttons);
    EXPECT_EQ(idle.icons, I::Connection);
    EXPECT_EQ(idle.specialTitleKey, "");

    // For an interval run the title comes in specialTitleKey and shootingTitleKey stays without a
    // value. The icons change and the controls do not.
    auto d = camera();
    d->interval().isIntervalShootingStart = 1;
    auto s = intervalStatus(d.get());
    EXPECT_EQ(s.controls, C::Unchanged);
    EXPECT_EQ(s.icons, I::Interval);
    EXPECT_FALSE(s.shootingTitleKey);
    EXPECT_EQ(s.specialTitleKey, "IDS_INTERVAL_TIMER_SHOOTING_TITLE");

    // Bulb and self-timer are both marked as running, and bulb wins the title. The icons stay
    // unchanged, the reverse of the interval run above.
    d = camera();
    d->release().isBlubShootStart = 1;
    d->release().isSelfTimeShootStart = 1;
    s = intervalStatus(d.get());
    EXPECT_EQ(s.controls, C::Progress);
    EXPECT_EQ(s.icons, I::Unchanged);
    EXPECT_EQ(s.shootingTitleKey, "IDS_BULB_SHOOTING_TITLE");
    EXPECT_EQ(s.specialTitleKey, "");

    // Pixel shift takes from both: a shooting title as for bulb, and the interval icons.
    d = camera();
    d->pixelShift().isPixelShiftShootingStart = 1;
    s = intervalStatus(d.get());
    EXPECT_EQ(s.shootingTitleKey, "IDS_PIXEL_SHIFT_SHOOTING_TITLE");
    EXPECT_EQ(s.icons, I::Interval);

    // The mode index alone switches the icons but gives no title. The focus shift title appears
    // only once isFocusShiftShootingStart is set as well.
    d = camera();
    d->specialShooting().specialShootingModeCurrentIndex = 2;
    s = intervalStatus(d.get());
    EXPECT_EQ(s.controls, C::Unchanged);
    EXPECT_EQ(s.icons, I::Interval);
    EXPECT_EQ(s.specialTitleKey, "");
    d->specialShooting().isFocusShiftShootingStart = 1;
    EXPECT_EQ(intervalStatus(d.get()).specialTitleKey, "IDS_FOCUS_SHIFT_SHOOTING_TITLE");
}

TEST(ShutterPaneChecks, ShutterValuesAndValidation)
{
    auto d = camera();
    // "x 1/200" is read as 1/200, and 1/1.6 gives 0.625. 1/8000 is 0.000125 and comes out as 0,
    // and so does bulb at index 40, which has no entry in the list.
    const std::pair<int, double> values[] = {{3, 0.004}, {4, 0.005}, {5, 30}, {6, 0.625}, {7, 0}, {40, 0}};
    for (auto [index, seconds] : values) {
        d->exposure().shutterSettingCurrentIndex = index;
        EXPECT_DOUBLE_EQ(getshuttervalue(d.get()), seconds) << index;
    }
    // Exactly one slash with a number on each side is required. A whole number such as "30" is no
    // fraction, so the 30 in the table above has to be read in another way.
    EXPECT_FALSE(fractionValue("30"));
    EXPECT_FALSE(fractionValue("1/2/3"));
    EXPECT_FALSE(fractionValue("a/b"));
    // The interval, the last argument, may equal the exposure but not be shorter: with 30 s
    // selected, 10 fails and 30 passes.
    d->exposure().shutterSettingCurrentIndex = 5;
    EXPECT_FALSE(intervalShutterValidation(d.get(), 0, 10));
    EXPECT_TRUE(intervalShutterValidation(d.get(), 0, 30));
    // With bulb selected the middle argument is the exposure length that counts: 60 s fits an
    // interval of 60 but not one of 59.
    d->exposure().shutterSettingCurrentIndex = 40;
    EXPECT_FALSE(intervalShutterValidation(d.get(), 60, 59));
    EXPECT_TRUE(intervalShutterValidation(d.get(), 60, 60));
    // Time has no length to compare, so even an interval of 0 passes. A missing camera fails,
    // however long the interval.
    d->exposure().shutterSettingCurrentIndex = 41;
    EXPECT_TRUE(intervalShutterValidation(d.get(), 0, 0));
    EXPECT_FALSE(intervalShutterValidation(nullptr, 0, 100));

    // With isMirrorUp set, a running single release counts as no shooting for all three checks.
    d->release().isMirrorUp = 1;
    d->release().isSingleShootStart = 1;
    EXPECT_FALSE(shootingGoingOutsideMirrorUp(d.get()));
    EXPECT_FALSE(applicationShootingGoing(d.get()));
    EXPECT_FALSE(checkisTimerShootingGoing(d.get()));
    // Both flags go back to 0 so that the recording is the only thing running. It counts for
    // applicationShootingGoing but not for the timer check.
    d->release().isMirrorUp = 0;
    d->release().isSingleShootStart = 0;
    d->movie().isMovieRecordingStart = 1;
    EXPECT_TRUE(applicationShootingGoing(d.get()));
    EXPECT_FALSE(checkisTimerShootingGoing(d.get()));
}

TEST(ShutterPaneInfo, ExposureLine)
{
    auto d = camera();
    InfoContext ctx;
    auto line = buildInfoLine(d.get(), ctx);
    // The spacing is part of the expectation. The mode letter and four spaces fill five
    // characters, which is why the checks below read the shutter value from position 5.
    EXPECT_EQ(line.info, "M    1/250        F5.6     ISO 100   "); // the label adds the last gap
    EXPECT_EQ(line.remaining, "[321]");
    EXPECT_EQ(line.slotIcon, "LV_Still_Info_Count_I");
    EXPECT_TRUE(line.rewriteValues);
    EXPECT_TRUE(line.showNormalPage);
    EXPECT_TRUE(line.stopMovieTimer);
    EXPECT_FALSE(line.remainingHidden);

    // Seconds mark on whole numbers of one second or more only.
    const std::pair<int, const char*> marks[] = {{8, "2\"       "}, {9, "0.5      "}, {40, "Bulb     "}};
    for (auto [index, text] : marks) {
        d->exposure().shutterSettingCurrentIndex = index;
        EXPECT_EQ(buildInfoLine(d.get(), ctx).info.substr(5, 9), text) << index;
    }
    // A flicker shutter value replaces the camera's own: index 3 stands for 1/250, yet the line
    // shows 1/100.
    ctx.flickerShutter = "1/100";
    d->exposure().shutterSettingCurrentIndex = 3;
    EXPECT_EQ(buildInfoLine(d.get(), ctx).info.substr(5, 9), "1/100    ");

    // Movie mode outside M takes the control sensitivity; M keeps the ISO setting.
    ctx.pane.movieMode = true;
    // Index 0 is "P", so the line takes the 800 of the control sensitivity array. Back at index 3,
    // "M", it returns to the ISO setting of 100.
    d->exposure().exposureSettingCurrentIndex = 0;
    EXPECT_NE(buildInfoLine(d.get(), ctx).info.find("ISO 800"), std::string::npos);
    d->exposure().exposureSettingCurrentIndex = 3;
    EXPECT_NE(buildInfoLine(d.get(), ctx).info.find("ISO 100"), std::string::npos);
    EXPECT_EQ(buildInfoLine(d.get(), ctx).remaining, "[--]");
    // The exposure index still says "M", but a userModeValue of 19 decides the letter first and
    // gives "P".
    d->exposure().userModeValue = 19;
    EXPECT_EQ(buildInfoLine(d.get(), ctx).info.substr(0, 1), "P");
}

TEST(ShutterPaneInfo, NoCameraCountsAndProgress)
{
    // The padding before "--" depends on the device count: nine spaces with the default context,
    // eight once deviceCount is 1.
    InfoContext ctx;
    auto line = buildInfoLine(nullptr, ctx);
    EXPECT_EQ(line.info.substr(0, 11), std::string(9, ' ') + "--");
    EXPECT_TRUE(line.showErrorPage);
    EXPECT_TRUE(line.remainingHidden);
    ctx.deviceCount = 1;
    EXPECT_EQ(buildInfoLine(nullptr, ctx).info.substr(0, 10), std::string(8, ' ') + "--");
    // The error page needs a controller as well as a missing camera, so taking the controller away
    // suppresses it.
    ctx.hasController = false;
    EXPECT_FALSE(buildInfoLine(nullptr, ctx).showErrorPage);

    // From 1000 on the count is cut to one decimal, not rounded: 1999 gives 1.9k and not 2.0k, and
    // 12345 gives 12.3k.
    const std::pair<int, const char*> counts[] = {{999, "[999]"}, {1000, "[1.0k]"}, {1999, "[1.9k]"}, {12345, "[12.3k]"}};
    for (auto [n, text] : counts)
        EXPECT_EQ(formatNumberTOThousandPoints(n), text);

    auto d = camera();
    // The slot value alone turns the count into "[-E-]"; the 321 remaining shots that camera() set
    // are ignored.
    d->image().selectedSlotValue = 2;
    EXPECT_EQ(buildInfoLine(d.get(), {}).remaining, "[-E-]");
    EXPECT_EQ(buildInfoLine(d.get(), {}).slotIcon, "LV_Still_Info_Count_0");

    // The position shown fits the shot number minus the count plus one: 3 - 2 + 1 = 2, hence 2/3.
    // The counter test below agrees, with 5 - 4 + 1 = 2.
    d->bracketing().enableBracketing = 1;
    d->bracketing().bracketingCount = 2;
    d->bracketing().bracketingNumberofShots = 3;
    d->bracketing().bracketingVaryArray = std::make_shared<TitleList>(TitleList {"AE", "White Balance"});
    EXPECT_EQ(buildInfoLine(d.get(), {}).progress, "    BKT 2/3");
    // Index 1 selects "White Balance", which shows the full number at once, 3/3, whatever the
    // count says, and hides the remaining shots.
    d->bracketing().bracketingVaryCurrentIndex = 1;
    line = buildInfoLine(d.get(), {});
    EXPECT_EQ(line.progress, "    BKT 3/3");
    EXPECT_TRUE(line.remainingHidden);

    // Bracketing is switched off first, so that the running release alone decides. During a burst
    // the values are left alone and the image counter is called; a single release still rewrites
    // the values.
    d->bracketing().enableBracketing = 0;
    d->release().isContinousShootingStart = 1;
    line = buildInfoLine(d.get(), {});
    EXPECT_FALSE(line.rewriteValues);
    EXPECT_TRUE(line.callImageCounter);
    d->release().isContinousShootingStart = 0;
    d->release().isSingleShootStart = 1;
    EXPECT_TRUE(buildInfoLine(d.get(), {}).rewriteValues);
    d->release().isSingleShootStart = 0;
    d->movie().isMovieRecordingStart = 1;
    line = buildInfoLine(d.get(), {});
    EXPECT_TRUE(line.startMovieTimer);
    EXPECT_FALSE(line.stopMovieTimer);
}

// The image counter's rows, first match deciding, with the counters of the
// running release; bracketing shows its burst position in every row.
TEST(ShutterPaneImageCounter, RowsOfTheRunningShooting)
{
    using Values = solvane::bridge::ShootingValues;
    // The text is empty when the counter has nothing to show. totalAfter checks what
    // imageCounterText leaves in the shooting values, since it can store a total there. The setter
    // is a std::function because some rows capture the counts helper below, which a plain function
    // pointer couldn't do.
    struct Case {
        const char* name;
        std::function<void(DeviceDetails&, Values&)> set;
        std::optional<std::string> text;
        std::int64_t totalAfter;
    };
    // Returns a setter that must copy done and total: both are parameters and would be gone by the
    // time the row runs it.
    const auto counts = [](std::int64_t done, std::int64_t total) {
        return [=](DeviceDetails&, Values& v) {
            v.numberofImagesTransfered = done;
            v.totalImageShouldTransfer = total;
        };
    };
    const Case cases[] = {
        {"nothing runs", [](DeviceDetails&, Values&) { }, std::nullopt, 0},
        {"burst to the computer",
            [](DeviceDetails& d, Values& v) {
                // The burst row shows the files still to come between the caller's two texts,
                // after three spaces where the other rows have four.
                d.release().isContinousShootingStart = 1;
                v.remaningContinousImageTransfer = 3;
            },
            "   Transferred 3 remaining", 0},
        {"burst to the card",
            [](DeviceDetails& d, Values&) {
                d.release().isContinousShootingStart = 1;
                // The same burst with the card as destination gives no text at all.
                d.image().saveMediaCurrentIndex = 0;
            },
            std::nullopt, 0},
        {"focus shift 3 of 10",
            [&](DeviceDetails& d, Values& v) {
                d.specialShooting().isFocusShiftShootingStart = 1;
                counts(3, 10)(d, v);
            },
            "    3/10", 10},
        {"focus shift takes the camera's shot count",
            [](DeviceDetails& d, Values& v) {
                // The total of 25 comes from the camera's special shooting settings, not from the
                // values, which start at 0. It is then stored, so totalAfter is 25.
                d.specialShooting().specialShootingModeCurrentIndex = 2;
                d.specialShooting().specialShootingSettingInfo.ulNumShorts = 25;
                v.numberofImagesTransfered = 1;
            },
            "    1/25", 25},
        {"pixel shift 4 of 16 counted",
            [&](DeviceDetails& d, Values& v) {
                // Pixel shift counts down: 16 expected minus 4 done shows 12/16. The card
                // destination doesn't suppress it as it does the burst.
                d.pixelShift().isPixelShiftShootingStart = 1;
                d.pixelShift().numberOfPixelShiftShoots = 16;
                d.image().saveMediaCurrentIndex = 0;
                counts(4, 16)(d, v);
            },
            "    12/16", 16},
        {"interval until cancel",
            [](DeviceDetails& d, Values& v) {
                // A run without an end has no total, so the line shows the bare count and no
                // remaining time.
                d.interval().isIntervalShootingStart = 1;
                d.interval().isIntervalShootingUntilCancel = 1;
                v.numberofImagesTransfered = 7;
            },
            "    7", 0},
        {"interval 2 of 10 every 30 s",
            [&](DeviceDetails& d, Values& v) {
                // The time left is the remaining shots times the interval: (10 - 2) * 30 = 240 s,
                // shown as 00:04:00.
                d.interval().isIntervalShootingStart = 1;
                v.intervalShootDuration = 30;
                counts(2, 10)(d, v);
            },
            "    2/10    00:04:00", 10},
        {"interval of bulb exposures longer than the interval",
            [&](DeviceDetails& d, Values& v) {
                // The longer of exposure and interval sets the pace. The bulb exposure of 40 s
                // beats the 30 s interval, so 3 * 40 = 120 s remain.
                d.interval().isIntervalShootingStart = 1;
                d.exposure().shutterSettingCurrentIndex = 40;
                v.intervalShootDuration = 30;
                v.isBulbShoot = true;
                v.bulbShootDuration = 40;
                counts(0, 3)(d, v);
            },
            "    0/3    00:02:00", 3},
        {"interval shorter than a 30 s exposure",
            [&](DeviceDetails& d, Values& v) {
                // The same rule with a listed shutter value: index 5 is 30 s and beats the
                // interval of 10, so (3 - 1) * 30 = 60 s remain.
                d.interval().isIntervalShootingStart = 1;
                d.exposure().shutterSettingCurrentIndex = 5;
                v.intervalShootDuration = 10;
                counts(1, 3)(d, v);
            },
            "    1/3    00:01:00", 3},
        {"a hundred hours to go",
            [&](DeviceDetails& d, Values& v) {
                // 100 * 3600 = 360000 s; the hours grow to three digits and don't wrap at a day.
                d.interval().isIntervalShootingStart = 1;
                v.intervalShootDuration = 3600;
                counts(0, 100)(d, v);
            },
            "    0/100    100:00:00", 100},
        {"white-balance bracketing of 3",
            [](DeviceDetails& d, Values&) {
                // A burst to the computer would show its own text; bracketing takes its place.
                d.release().isContinousShootingStart = 1;
                d.bracketing().enableBracketing = 1;
                d.bracketing().bracketingNumberofShots = 3;
                d.bracketing().bracketingVaryArray = std::make_shared<TitleList>(TitleList {"White Balance"});
            },
            "    BKT 3/3", 0},
        {"exposure bracketing of 5 at count 4, the focus-shift total kept",
            [](DeviceDetails& d, Values&) {
                // Bracketing decides the text before focus shift gets to store its total, so the
                // total stays 0 and doesn't become 9.
                d.specialShooting().isFocusShiftShootingStart = 1;
                d.specialShooting().specialShootingSettingInfo.ulNumShorts = 9;
                d.bracketing().enableBracketing = 1;
                d.bracketing().bracketingCount = 4;
                d.bracketing().bracketingNumberofShots = 5;
                d.bracketing().bracketingVaryArray = std::make_shared<TitleList>(TitleList {"AE"});
            },
            "    BKT 2/5", 0},
    };
    for (const auto& c : cases) {
        auto d = camera();
        // The computer is the default destination and has to be set before the row's setter, which
        // may switch to the card.
        d->image().saveMediaCurrentIndex = 1;
        Values v;
        c.set(*d, v);
        EXPECT_EQ(imageCounterText(*d, v, "Transferred ", " remaining"), c.text) << c.name;
        EXPECT_EQ(v.totalImageShouldTransfer, c.totalAfter) << c.name;
    }
}

TEST(ShutterPaneChecks, AutofocusChoice)
{
    auto d = camera();
    // The button's state, not a flip of the choice: the same state twice keeps it.
    for (bool on : {true, true, false, false}) {
        // The result tells whether the choice could be set, not what it now is: switching off also
        // returns true.
        EXPECT_TRUE(setAutofocusFromButton(d.get(), on));
        EXPECT_EQ(getAutofocus(d.get()), on ? 1 : 0);
    }
    // The choice is put back to 1 first; otherwise the check that the lens clears it would pass
    // without anything being cleared.
    d->focus().iSAutoFoucsEnabled = 1;
    d->focus().lensType = 0; // a lens that cannot focus clears the choice
    EXPECT_FALSE(setAutofocusFromButton(d.get(), true));
    EXPECT_EQ(getAutofocus(d.get()), 0);
    EXPECT_EQ(d->focus().iSAutoFoucsEnabled, 0);
    // With the lens usable again, only the running burst can be the reason for the next refusal.
    d->focus().lensType = 1;
    d->release().isContinousShootingStart = 1;
    EXPECT_FALSE(setAutofocusFromButton(d.get(), true));
    EXPECT_EQ(getIntervalAutofocus(nullptr), 0);
    EXPECT_FALSE(setAutofocusFromButton(nullptr, true));
}

TEST(ShutterPaneChecks, TransferDestination)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "transfer-check";
    fs::create_directories(dir);
    auto d = camera();
    d->image().saveMediaCurrentIndex = 0;
    // The folder and the name as their getters give them, counting their reads.
    int folderReads = 0, nameReads = 0;
    // Wraps the function of the same name, hence the qualified call inside. Each getter raises its
    // counter and then returns the text, so a test can tell whether the folder or the name was
    // asked for at all.
    const auto transferDestinationProblem = [&](const DeviceDetails* camera, const std::string& folder,
                                                const std::string& name) {
        return solvane::panes::transferDestinationProblem(
            camera, [&] { return ++folderReads, folder; }, [&] { return ++nameReads, name; });
    };
    EXPECT_FALSE(transferDestinationProblem(d.get(), "/no/such/folder", "a")); // card only: not looked at
    EXPECT_FALSE(transferDestinationProblem(nullptr, "", "a"));
    EXPECT_EQ(folderReads + nameReads, 0) << "no camera or the card only: nothing read";
    d->image().saveMediaCurrentIndex = 1;
    EXPECT_FALSE(transferDestinationProblem(d.get(), dir.string(), "DSC_0001"));
    // A missing folder and an empty folder name give the same warning key.
    EXPECT_EQ(transferDestinationProblem(d.get(), (dir / "gone").string(), "a"), "IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC");
    EXPECT_EQ(transferDestinationProblem(d.get(), "", "a"), "IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC");
    EXPECT_EQ(nameReads, 1) << "a missing folder never reaches the length test";
    // A regular file in the folder's place.
    const fs::path file = dir / "not-a-folder";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the check looks at it.
    std::ofstream(file) << "x";
    EXPECT_EQ(transferDestinationProblem(d.get(), file.string(), "a"), "IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC");
    EXPECT_EQ(videoTransferDestinationProblem(d.get(), true, file.string()), "IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC");
    // Folder, slash and name add up to exactly 1015 bytes, which still passes; one more "n" makes
    // 1016 and is too long. With a folder of 19 bytes the name has 995. No such file is created,
    // as only the length matters.
    const std::string name(1015 - dir.string().size() - 1, 'n');
    EXPECT_FALSE(transferDestinationProblem(d.get(), dir.string(), name));
    EXPECT_EQ(transferDestinationProblem(d.get(), dir.string(), name + "n"), "IDS_WARNING_FILE_TRANSFER_PATH_TOO_LONG_MAC");
    // The kernel's settings tree takes no new entry from anyone, root included.
    EXPECT_EQ(transferDestinationProblem(d.get(), "/proc/sys", "a"), "IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC");
    EXPECT_EQ(videoTransferDestinationProblem(d.get(), true, "/proc/sys"), "IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC");
    if (geteuid() != 0) { // root writes anywhere else
        // Without the owner's write permission the folder exists but takes no file, and that gives
        // the not-found warning too. The permission is restored afterwards, because the folder
        // stays behind and the next run writes into it again.
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_EQ(transferDestinationProblem(d.get(), dir.string(), "a"), "IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC");
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
    }
}

TEST(ShutterPaneChecks, MovieTransferDestination)
{
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / "movie-dest";
    // Removes what an interrupted run may have left.
    fs::remove_all(base);
    // A folder of exactly 958 bytes: nested, since one name holds at most 255.
    fs::path dir = base;
    // Each step adds 201 bytes, a slash and 200 letters, and the loop ends between 756 and 956
    // bytes. That leaves 1 to 201 letters for the last name, never none and never above the 255
    // limit. From a base of 15 bytes it stops at 819, and 138 letters follow.
    while (dir.string().size() < 958 - 202)
        dir /= std::string(200, 'd');
    dir /= std::string(958 - dir.string().size() - 1, 'e');
    ASSERT_EQ(dir.string().size(), 958u);
    fs::create_directories(dir);
    // Appending to the string, not with a slash, makes a sibling folder of 959 bytes and not a
    // child of the first.
    const fs::path longer = dir.string() + "f";
    fs::create_directories(longer);

    auto d = camera();
    d->image().saveMediaCurrentIndex = 0; // the camera's destination does not gate movies
    EXPECT_FALSE(videoTransferDestinationProblem(d.get(), true, dir.string()));
    // 958 bytes is the longest folder accepted for movies; this one is a single byte over.
    EXPECT_EQ(videoTransferDestinationProblem(d.get(), true, longer.string()), "IDS_WARNING_FILE_TRANSFER_PATH_TOO_LONG_MAC");
    // The still check lets the 959-byte folder pass its folder-alone test.
    d->image().saveMediaCurrentIndex = 1;
    // The full path has 959 + 1 + 1 = 961 bytes, well under the 1015 that the still check accepts.
    EXPECT_FALSE(transferDestinationProblem(d.get(), [&] { return longer.string(); }, [] { return "a"; }));
    EXPECT_EQ(videoTransferDestinationProblem(d.get(), true, ""), "IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC");
    EXPECT_EQ(videoTransferDestinationProblem(d.get(), true, (base / "gone").string()),
        "IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC");
    // Not checked: option off, a recording running, no camera.
    EXPECT_FALSE(videoTransferDestinationProblem(d.get(), false, ""));
    // The folder is empty and the option is on, which gave the warning above, but a running
    // recording skips the check.
    d->movie().isMovieRecordingStart = 1;
    EXPECT_FALSE(videoTransferDestinationProblem(d.get(), true, ""));
    EXPECT_FALSE(videoTransferDestinationProblem(nullptr, true, ""));
    fs::remove_all(base);
}

TEST(ShutterPaneShortcuts, ReleaseAndAFEntries)
{
    using O = ShortcutOutcome;
    struct Case {
        const char* name;
        void (*set)(DeviceDetails&, ShortcutState&);
        O release; // the release shortcut
        O af;      // the AF shortcut
    };
    // The failed-capture alert blocks the release shortcut alone. Time is the opposite of bulb for
    // the release: bulb may be released from the shortcut, time is ignored.
    const Case cases[] = {
        {"Idle", [](DeviceDetails&, ShortcutState&) {}, O::Release, O::Release},
        {"Modal window", [](DeviceDetails&, ShortcutState& s) { s.modalWindowOpen = true; }, O::Beep, O::Beep},
        {"Failed-capture alert", [](DeviceDetails&, ShortcutState& s) { s.failedCaptureAlertShowing = true; }, O::Beep,
            O::Release},
        {"Movie mode", [](DeviceDetails&, ShortcutState& s) { s.movieMode = true; }, O::Beep, O::Beep},
        {"AF button disabled", [](DeviceDetails&, ShortcutState& s) { s.afButtonEnabled = false; }, O::Release,
            O::Ignore},
        {"No lens", [](DeviceDetails& d, ShortcutState&) { d.focus().lensType = 0; }, O::Release, O::Ignore},
        {"Bulb", [](DeviceDetails& d, ShortcutState&) { d.exposure().shutterSettingCurrentIndex = 40; }, O::Release,
            O::Ignore},
        {"Time", [](DeviceDetails& d, ShortcutState&) { d.exposure().shutterSettingCurrentIndex = 41; }, O::Ignore,
            O::Ignore},
        {"Self-timer, switch off", [](DeviceDetails& d, ShortcutState&) { d.release().isSelfTimeShootStart = 1; },
            O::Stop, O::Stop},
        {"Interval series, switch on",
            [](DeviceDetails& d, ShortcutState&) {
                // A running series ignores both shortcuts while intervalShootOnOffValue is 1. The
                // self-timer row leaves that value alone and gets Stop from both.
                d.interval().isIntervalShootingStart = 1;
                d.interval().intervalShootOnOffValue = 1;
            },
            O::Ignore, O::Ignore},
        {"Continuous running", [](DeviceDetails& d, ShortcutState&) { d.release().isContinousShootingStart = 1; },
            O::Ignore, O::Ignore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = camera();
        ShortcutState s;
        // Set before the row's setter, so that the "AF button disabled" row can take it back.
        s.afButtonEnabled = true;
        c.set(*d, s);
        EXPECT_EQ(decideShortcutRelease(false, d.get(), s), c.release);
        EXPECT_EQ(decideShortcutRelease(true, d.get(), s), c.af);
    }
    // Without a camera: the modal and movie beeps still come first for the AF entry.
    EXPECT_EQ(decideShortcutRelease(false, nullptr, {}), O::Ignore);
    EXPECT_EQ(decideShortcutRelease(true, nullptr, {.movieMode = true}), O::Beep);
    // The release entry looks for the camera before the movie mode, so the same state that beeps
    // for AF is ignored here.
    EXPECT_EQ(decideShortcutRelease(false, nullptr, {.movieMode = true}), O::Ignore);
}
